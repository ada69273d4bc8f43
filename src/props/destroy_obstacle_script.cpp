/*
 * Destroys the other object in a collision when it carries the obstacle tag; a collision with
 * anything else changes nothing.
 */
#include "props/destroy_obstacle_script.h"

#include "core/names.h"
#include "platform/physics/colliders.h"
#include "platform/scene.h"

namespace playtown {

void DestroyObstacleScript::onCollisionEnter2D(Collider2D& other) {
  if (other.object().compareTag(kObstacleTag)) scene().destroy(other.object());
}

}  // namespace playtown

using playtown::DestroyObstacleScript;
PLAYTOWN_REGISTER_COMPONENT(DestroyObstacleScript)
