#pragma once
// A barrier in a minigame: every obstacle (tagged "Obstacle") that runs into it is removed.
#include "platform/type_registry.h"

namespace playtown {

class DestroyObstacleScript : public Component {
 public:
  static void describe(TypeBuilder<DestroyObstacleScript>&) {}

 protected:
  void onCollisionEnter2D(Collider2D& other) override;
};

}  // namespace playtown
