/*
 * Exposes the body's settings as named fields and ties its membership in the physics world to
 * being enabled.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace playtown {

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
  t.field("bodyType", &Rigidbody2D::bodyType)
      .field("velocity", &Rigidbody2D::velocity)
      .field("angularVelocity", &Rigidbody2D::angularVelocity)
      .field("gravityScale", &Rigidbody2D::gravityScale);
}

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->remove(*this);
}

void Rigidbody2D::onEnable() {
  // With no world in the scene this does nothing; a world added later adopts enabled bodies
  // itself.
  if (PhysicsWorld* world = scene().system<PhysicsWorld>()) world->add(*this);
}

void Rigidbody2D::onDisable() {
  if (world_) world_->remove(*this);
}

}  // namespace playtown

using playtown::Rigidbody2D;
PLAYTOWN_REGISTER_COMPONENT(Rigidbody2D)
