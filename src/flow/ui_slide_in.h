#pragma once
// A screen panel that slides in from one screen away each time it is shown, covering a fixed
// eased fraction of the remaining way every frame, so it glides in and slows near its rest. The
// resting position is taken once, when the component is created. CloseWindow moves the rest above
// the screen, which only a vertical panel follows (a horizontal one animates x alone).
#include <array>
#include <string_view>

#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class RectTransform;

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

template <>
struct EnumNames<SlideType> {
  static constexpr std::array<std::string_view, 4> names = {"FromBottom", "FromTop", "FromLeft", "FromRight"};
};

class UI_SlideIn : public Component {
 public:
  static void describe(TypeBuilder<UI_SlideIn>& t);

  SlideType slideType = SlideType::FromBottom;
  Ref<RectTransform> rectObject;
  Vec2 anchoredPosition{};
  Vec2 startingPosition{};
  float smooth = 0.1f;

  void OpenWindow();
  void CloseWindow();

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
};

}  // namespace playtown
