#pragma once
// The queries game code makes, on the scene's physics world. A scene without one has no
// colliders to report.
#include <vector>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace playtown {

class Scene;

struct Physics2D {
  static std::vector<Collider2D*> overlapCircleAll(Scene& scene, Vec2 center, float radius,
                                                   unsigned layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> raycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                              float distance = kInfinity,
                                              unsigned layerMask = kDefaultRaycastLayers);
};

}  // namespace playtown
