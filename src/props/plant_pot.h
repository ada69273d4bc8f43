#pragma once
// A flower pot. A seeded pot can be watered once; when the watering can is home again, the
// flower chosen by the seed bag's name ("1" to "5": the pot's children 0 to 4) grows from nothing
// in 1 s and sparkles.
#include <memory>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class PlantPot : public Component {
 public:
  static void describe(TypeBuilder<PlantPot>& t);

  static constexpr float kGrowSeconds = 1;

  Ref<ParticleSystem> EndPS;  // the sparkle on the grown flower
  bool isSeedIn = false;      // only a seeded pot can be watered
  bool isWaterIn = false;     // watered; stays set while the place is open
  Ref<SceneObject> seedBag;   // its name chooses the flower
  std::shared_ptr<const AudioClip> plantGrow;

  // Grows the flower the seed bag names; another name (or no seed bag) grows nothing.
  void ShowFlower();
};

}  // namespace playtown
