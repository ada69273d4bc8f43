#pragma once
// A value between minValue and maxValue set by dragging along the slider's rectangle, left to
// right. Pressing the track jumps the value to the finger; pressing the handle keeps the grip,
// so the handle does not jump. The slider places its parts when it is enabled, when its value
// changes and each frame: the child "Handle" is anchored at the value's fraction of the width,
// an optional child "Fill" spans from the left to it.
//
// A change of value runs the onValueChanged bindings with the new value as their float argument
// (a binding with an argument of its own in the scene file gets that one), then the C++
// listeners.
#include <functional>
#include <vector>

#include "platform/operation_call.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_layout.h"

namespace playtown {

class Slider : public Component {
 public:
  static void describe(TypeBuilder<Slider>& t);

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  std::vector<OperationCall> onValueChanged;

  // Clamped to the range; a change notifies.
  void setValue(float newValue);
  void setValueWithoutNotify(float newValue);
  // 0..1 across the range.
  float normalizedValue() const;

  void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

 protected:
  void onEnable() override { placeParts(); }
  void update() override { placeParts(); }

 private:
  friend class UiSystem;
  void placeParts();
  // The value under a screen point, the grip being how far right of the point the value's place
  // on the track was held (in the slider's reference pixels).
  float valueAt(const UiLayout& layout, Vec2 screen, float grip) const;
  // How far right of the point the value's place on the track is, for a press on the handle.
  float gripAt(const UiLayout& layout, Vec2 screen) const;
  // Is this object the child "Handle" or below it?
  bool isHandle(const SceneObject& object) const;
  void notify();

  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace playtown
