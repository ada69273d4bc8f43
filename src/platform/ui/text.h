#pragma once
// A label: one or more lines drawn in the game's font, centred vertically in its rectangle and
// aligned left, centre or right in it. fontSize is the height of a line in reference pixels.
// Text takes no pointer hits unless raycastTarget is set.
#include <array>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace playtown {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<std::string_view, 3> names = {"Left", "Center", "Right"};
};

class Text : public Graphic {
 public:
  static void describe(TypeBuilder<Text>& t);
  Text();

  std::string text;
  float fontSize = 32;
  TextAlignment alignment = TextAlignment::Center;

  void drawUi(RenderContext& context, const UiLayout& layout) override;
};

}  // namespace playtown
