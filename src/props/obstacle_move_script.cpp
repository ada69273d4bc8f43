/*
 * Slides the object toward the x of movePoint on each update while moveObstacle is set, keeping
 * its progress in obstaclePosition.
 */
#include "props/obstacle_move_script.h"

#include <cmath>

#include "platform/scene.h"

namespace playtown {

void ObstacleMoveScript::describe(TypeBuilder<ObstacleMoveScript>& t) {
  t.field("movePoint", &ObstacleMoveScript::movePoint)
      .field("moveObstacle", &ObstacleMoveScript::moveObstacle)
      .field("obstaclePosition", &ObstacleMoveScript::obstaclePosition)
      .field("obstacleSpeed", &ObstacleMoveScript::obstacleSpeed);
}

void ObstacleMoveScript::update() {
  if (!moveObstacle || !movePoint) return;
  const Vec3 target{movePoint->position().x, object().position().y, 0};
  const Vec3 toGo = target - obstaclePosition;
  const float remaining = std::sqrt(toGo.x * toGo.x + toGo.y * toGo.y + toGo.z * toGo.z);
  // With 3 units to go, speed 2 and a 0.1 s frame, the step is 0.2 and the obstacle covers 0.2 / 3
  // of the way. With 0.1 to go it lands on the target. The test for 0 also keeps the division from
  // ever having a zero divisor.
  const float step = obstacleSpeed * scene().time().deltaTime();
  // Straight toward the target, landing exactly on it rather than passing it.
  obstaclePosition =
      remaining <= step || remaining == 0 ? target : obstaclePosition + toGo * (step / remaining);
  object().setPosition(obstaclePosition);
}

}  // namespace playtown

using playtown::ObstacleMoveScript;
PLAYTOWN_REGISTER_COMPONENT(ObstacleMoveScript)
