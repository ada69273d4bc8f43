#pragma once
// Clouds drifting across the sky: every few seconds a copy of one of the cloud templates
// appears at a random height and drifts toward the destination `box`; a cloud that has arrived
// is removed, so a place left open keeps only the clouds on their way. Switched off (its object
// hidden by a switch, say) it makes no clouds; switched on again, the next one comes at once.
#include <vector>

#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class CloudAnimation : public Component {
 public:
  static void describe(TypeBuilder<CloudAnimation>& t);

  std::vector<Ref<SceneObject>> clouds;
  std::vector<Ref<SceneObject>> cloudsToInstantiate;
  float maxDelay = 0;  // seconds between clouds
  float minDelay = 0;
  float maxY = 0;  // the world height band of new clouds
  float minY = 0;
  Ref<SceneObject> box;  // its x is every cloud's destination
  float speed = 0;       // world units per second
  bool instantiateCloud = false;

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  void spawn();
  Sequence nextCloudLater();
};

}  // namespace playtown
