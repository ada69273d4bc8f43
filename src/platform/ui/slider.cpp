/*
 * Converts between a slider's value and places on its track. Every change passes through
 * setValueWithoutNotify, which clamps the value and moves the parts' anchors; setValue then
 * notifies if the stored value differs. valueAt and gripAt work the other way, from a screen point
 * in the slider's layout.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

// A binding's own argument wins over the value passed in. Otherwise the value goes to the whole
// target object when no component is named, or to that component alone; false tells notify to log
// a warning.
bool callWith(const OperationCall& call, const Value& value) {
  if (!call.argument.isNull()) return call.call();
  SceneObject* target = call.target.get();
  if (!target) return false;
  if (call.component.empty()) return target->sendMessage(call.operation, value);
  Component* c = target->getComponentByTypeName(call.component);
  return c && c->call(call.operation, value);
}

}  // namespace

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged);
}

void Slider::setValue(float newValue) {
  const float before = value;
  setValueWithoutNotify(newValue);
  // Compared after clamping, so pushing further past an end that is already reached notifies
  // nobody.
  if (value != before) notify();
}

void Slider::setValueWithoutNotify(float newValue) {
  // std::clamp needs its low bound first, so the ends are sorted; a reversed range such as 10 to 0
  // still works, with value 4 at fraction 0.6.
  value = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
  placeParts();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::placeParts() {
  const float t = normalizedValue();
  if (SceneObject* handle = object().findChild("Handle"))
    if (auto* rect = handle->getComponent<RectTransform>()) rect->anchorMin.x = rect->anchorMax.x = t;
  if (SceneObject* fill = object().findChild("Fill"))
    if (auto* rect = fill->getComponent<RectTransform>()) {
      rect->anchorMin.x = 0;
      rect->anchorMax.x = t;
    }
}

float Slider::valueAt(const UiLayout& layout, Vec2 screen, float grip) const {
  const Rect& r = layout.local;
  if (r.w <= 0) return value;
  const float t = std::clamp((layout.toLocal(screen).x + grip - r.x) / r.w, 0.0f, 1.0f);
  return lerp(minValue, maxValue, t);
}

float Slider::gripAt(const UiLayout& layout, Vec2 screen) const {
  const Rect& r = layout.local;
  // On a track from -100 to 100 with the value halfway, a press at local x 6 gives grip -6;
  // valueAt adds it back and gets 0.5 again.
  return r.x + normalizedValue() * r.w - layout.toLocal(screen).x;
}

bool Slider::isHandle(const SceneObject& object) const {
  const SceneObject* handle = this->object().findChild("Handle");
  return handle && (&object == handle || object.isDescendantOf(handle));
}

void Slider::notify() {
  // Callbacks may change these lists or destroy the slider, so everything used from here on is a
  // local copy.
  const auto bindings = onValueChanged;
  const auto listeners = listeners_;
  const float v = value;
  const std::string path = object().path();
  for (const OperationCall& call : bindings)
    if (!callWith(call, Value(v)))
      logWarning("slider " + path + ": onValueChanged " + call.operation + " found nothing to call");
  for (const auto& listener : listeners) listener(v);
}

}  // namespace playtown

using playtown::Slider;
PLAYTOWN_REGISTER_COMPONENT(Slider)
