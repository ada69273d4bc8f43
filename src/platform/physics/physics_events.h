#pragma once
// Delivers the physics hooks of Component (contacts, presses) to the components of one object.
// Only components that are active and enabled hear them; a handler may add, remove, disable or
// destroy components and objects, which the delivery tolerates.
#include "platform/component.h"

namespace playtown {

class Collider2D;

class PhysicsEvents {
 public:
  enum class Contact { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  static void contact(SceneObject& object, Collider2D& other, Contact kind);
  enum class Press { Down, Up };
  static void press(SceneObject& object, Press kind);
};

}  // namespace playtown
