/*
 * Forwards each query to the scene's PhysicsWorld. PhysicsWorld::of looks it up on every call and,
 * if it has no scene yet, makes it adopt this one, so colliders already enabled are found too.
 */
#include "platform/physics/physics2d.h"

namespace playtown {

std::vector<Collider2D*> Physics2D::overlapCircleAll(Scene& scene, Vec2 center, float radius,
                                                     unsigned layerMask) {
  PhysicsWorld* world = PhysicsWorld::of(scene);
  return world ? world->overlapCircleAll(center, radius, layerMask) : std::vector<Collider2D*>{};
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask) {
  PhysicsWorld* world = PhysicsWorld::of(scene);
  return world ? world->raycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

}  // namespace playtown
