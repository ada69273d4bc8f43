/*
 * Implements a probe component that writes what reaches it into two static lists: touches, sampled
 * in each update, and calls, logged by its operations and pointer handlers. All probes share the
 * lists, so entries carry the object's path, and they outlast a scene until a test clears them.
 */
#include "script/script_probes.h"

#include "platform/render/camera.h"
#include "platform/runtime.h"

namespace playtown::testing {

void TouchProbe::describe(TypeBuilder<TouchProbe>& t) {
  t.field("count", &TouchProbe::count)
      .field("label", &TouchProbe::label)
      .field("buddy", &TouchProbe::buddy)
      .operation("Count", &TouchProbe::Count)
      .operation("Add", &TouchProbe::Add)
      .operation("Rename", &TouchProbe::Rename)
      .operation("Follow", &TouchProbe::Follow);
}

std::vector<SeenTouch>& TouchProbe::seen() {
  static std::vector<SeenTouch> touches;
  return touches;
}

std::vector<std::string>& TouchProbe::calls() {
  static std::vector<std::string> lines;
  return lines;
}

void TouchProbe::Count() {
  note("Count", "");
  ++count;
}

void TouchProbe::Add(int n) {
  note("Add", std::to_string(n));
  count += n;
}

void TouchProbe::Rename(std::string name) {
  // Logged before the move below, which leaves name without a dependable value.
  note("Rename", name);
  label = std::move(name);
}

void TouchProbe::Follow(SceneObject* object) {
  note("Follow", object ? object->path() : "null");
  buddy.reset(object);
}

void TouchProbe::update() {
  const Input* input = runtime().system<Input>();
  const Camera* camera = Camera::main(scene());
  // Without an Input or a main camera the touches of this frame go unrecorded.
  if (!input || !camera) return;
  for (const Touch& touch : input->touches()) {
    const Vec2 world = camera->screenToWorldPoint(Vec3(touch.position)).xy();
    seen().push_back({touch.phase, touch.position, world, scene().time().frameCount(), object().path()});
  }
}

void TouchProbe::note(const char* operation, const std::string& argument) {
  calls().push_back(object().path() + ":" + operation + "(" + argument + ")");
}

}  // namespace playtown::testing

using playtown::testing::TouchProbe;
// The using line above lets the macro take the bare name, which is also the one that call steps
// use.
PLAYTOWN_REGISTER_COMPONENT(TouchProbe)
