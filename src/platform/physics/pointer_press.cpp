/*
 * Turns the primary pointer's button edges into Down and Up events on one scene object, remembered
 * in pressed_ from press to release or scene unload.
 */
#include "platform/physics/pointer_press.h"

#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace playtown {

void PointerPress::beforeFrame(Scene& scene) {
  if (input_.getMouseButtonUp(0)) {
    // Copied out and cleared before the handlers run, so pressed() is already null inside them.
    Ref<SceneObject> released = pressed_;
    pressed_.reset();
    if (released) PhysicsEvents::press(*released, PhysicsEvents::Press::Up);
  }
  // Comes after the release, so when both fall in one frame the old object hears Up before Down is
  // sent.
  if (input_.getMouseButtonDown(0)) begin(scene);
}

void PointerPress::sceneWillUnload(Scene&) { pressed_.reset(); }

void PointerPress::begin(Scene& scene) {
  pressed_.reset();
  const Vec2 screen = input_.mousePosition();
  // The mouse position follows the primary finger too, so this covers touches.
  if (input_.isPointerOverUi(kMousePointer)) return;
  Camera* camera = Camera::main(scene);
  PhysicsWorld* world = PhysicsWorld::of(scene);
  if (!camera || !world) return;
  // Presses come between steps; the query sees where props stand now.
  const Vec2 point = camera->screenToWorldPoint(Vec3(screen, 0)).xy();
  SceneObject* chosen = nullptr;
  for (Collider2D* c : world->overlapCircleAll(point, 0)) {
    SceneObject& o = c->object();
    // Strict less-than keeps the earlier collider on ties: z of 2, 1, 1 picks the second.
    if (!chosen || o.position().z < chosen->position().z) chosen = &o;
  }
  if (!chosen) return;
  pressed_.reset(chosen);
  PhysicsEvents::press(*chosen, PhysicsEvents::Press::Down);
}

}  // namespace playtown
