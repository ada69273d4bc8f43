/*
 * Passes a contact or a press to one object's components through a shared walk, with the kind
 * choosing the hook. Each listener is checked just before its turn, so one that an earlier handler
 * disabled is skipped.
 */
#include "platform/physics/physics_events.h"

#include <vector>

#include "platform/physics/colliders.h"
#include "platform/scene_object.h"

namespace playtown {

namespace {
template <class F>
void forEachListener(SceneObject& object, F&& f) {
  // A snapshot: handlers may add or remove components of this object.
  std::vector<Ref<Component>> listeners;
  listeners.reserve(object.components().size());
  for (const auto& c : object.components()) listeners.emplace_back(c.get());
  // Components that a handler adds are not in the snapshot and do not hear this event.
  for (const Ref<Component>& c : listeners)
    if (c && c->isActiveAndEnabled()) f(*c);
}
}  // namespace

void PhysicsEvents::contact(SceneObject& object, Collider2D& other, Contact kind) {
  Ref<Collider2D> otherRef(&other);
  forEachListener(object, [&](Component& c) {
    // An earlier listener may have destroyed the other collider; the remaining ones then hear
    // nothing.
    if (!otherRef) return;
    switch (kind) {
      case Contact::CollisionEnter:
        c.onCollisionEnter2D(*otherRef);
        break;
      case Contact::CollisionExit:
        c.onCollisionExit2D(*otherRef);
        break;
      case Contact::TriggerEnter:
        c.onTriggerEnter2D(*otherRef);
        break;
      case Contact::TriggerExit:
        c.onTriggerExit2D(*otherRef);
        break;
    }
  });
}

void PhysicsEvents::press(SceneObject& object, Press kind) {
  forEachListener(object, [&](Component& c) {
    if (kind == Press::Down)
      c.onPointerDown();
    else
      c.onPointerUp();
  });
}

}  // namespace playtown
