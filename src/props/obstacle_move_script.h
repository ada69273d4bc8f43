#pragma once
// A minigame obstacle that slides sideways toward a target point at a steady speed and stops
// exactly at the target's x, keeping its height.
#include "platform/type_registry.h"

namespace playtown {

class ObstacleMoveScript : public Component {
 public:
  static void describe(TypeBuilder<ObstacleMoveScript>& t);

  Ref<SceneObject> movePoint;  // its x is the obstacle's destination
  bool moveObstacle = false;
  Vec3 obstaclePosition;    // where the obstacle was last moved to; the scene gives the start
  float obstacleSpeed = 0;  // world units a second

 protected:
  void update() override;
};

}  // namespace playtown
