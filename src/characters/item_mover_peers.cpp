/*
 * Reaches attachers and the character bar by registered type, field and operation names, without
 * including their headers. Reads and writes look up a field's registry entry and pass the value
 * through a short-lived DirectFields context. A name that is not found gives an empty value or
 * false, so callers fall back or do nothing. The strings here must therefore match the registered
 * names exactly.
 */
#include "characters/item_mover_peers.h"

#include <functional>
#include <string>

#include "core/interactable.h"
#include "platform/render/line_renderer.h"
#include "platform/scene.h"
#include "platform/type_registry.h"

namespace playtown::mover_peers {

namespace {

constexpr const char* kAttacherType = "AttacherObjects";
constexpr const char* kCharacterBarType = "CharacterBarController";

// Carries registered fields in memory: object references travel as pointers.
class DirectFields : public FieldContext {
 public:
  // A value that is not an object pointer assigns null, and the assignment happens at once rather
  // than being put off.
  void deferObject(const Value& value, std::function<std::string(SceneObject*)> assign) override {
    assign(value.isObjectPointer() ? value.asObjectPointer().object : nullptr);
  }
  std::shared_ptr<const void> loadAsset(std::type_index, const std::string&, std::string* error) override {
    if (error) *error = "no assets in a direct field access";
    return nullptr;
  }
  void error(std::string) override { failed = true; }
  Value writeObject(const SceneObject* object) override {
    return Value::ObjectPointer{const_cast<SceneObject*>(object)};
  }
  bool failed = false;
};

const FieldInfo* fieldOf(const Component& component, std::string_view name) {
  const TypeInfo* type = component.typeInfo();
  return type ? type->findField(name) : nullptr;
}

// An unknown field yields an empty Value, which callers must test for its kind before using.
Value readField(const Component& component, std::string_view name) {
  const FieldInfo* field = fieldOf(component, name);
  if (!field) return {};
  DirectFields context;
  return field->write(component, context);
}

bool writeField(Component& component, std::string_view name, const Value& value) {
  const FieldInfo* field = fieldOf(component, name);
  if (!field) return false;
  DirectFields context;
  // A failure can come back as the result or through the context's error call, so both are
  // checked.
  return field->read(component, value, context) && !context.failed;
}

float numberField(const Component& component, std::string_view name, float fallback) {
  Value v = readField(component, name);
  return v.isNumber() ? static_cast<float>(v.asNumber()) : fallback;
}

bool isA(const Component& component, std::string_view typeName) {
  const TypeInfo* type = component.typeInfo();
  return type && type->isA(typeName);
}

// Lower bound first, so a rectangle set up the wrong way round still gives one of its limits.
float clampTo(float v, float lo, float hi) {
  // With limits 5 and 1, a value of 3 gives 5 and a value of 7 gives 1; std::clamp would be
  // undefined for such a pair.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

Component* asAttacher(Interactable& prop) { return isA(prop, kAttacherType) ? &prop : nullptr; }

LineRenderer* threadLine(Component& attacher) {
  Value thread = readField(attacher, "thread");
  SceneObject* object = thread.isObjectPointer() ? thread.asObjectPointer().object : nullptr;
  return object ? object->getComponent<LineRenderer>() : nullptr;
}

Vec3 clampToDragRectangle(Component& attacher, Vec3 point) {
  // The point's own coordinate is the fallback, so a missing limit leaves that side open: with no
  // minX, an x of 3 is compared with 3 and is not raised.
  float x = clampTo(point.x, numberField(attacher, "minX", point.x), numberField(attacher, "maxX", point.x));
  float y = clampTo(point.y, numberField(attacher, "minY", point.y), numberField(attacher, "maxY", point.y));
  return {x, y, 0};
}

void CharacterBarLink::makeRoom(Scene& scene) {
  if (!bar_ && !searched_) {
    // Set before the scan, so a place without a bar is searched once and not on each drag move. A
    // bar destroyed later is not looked for again.
    searched_ = true;
    // The bar deactivates its own object while it is closed.
    for (Component* c : scene.findComponents<Component>(true))
      if (isA(*c, kCharacterBarType)) {
        bar_ = c;
        break;
      }
  }
  Component* bar = bar_.get();
  if (!bar) return;
  // The flag is written before the call so that OnTouchMoved already sees it set.
  writeField(*bar, "onTouchMove", true);
  bar->call("OnTouchMoved");
}

}  // namespace playtown::mover_peers
