#pragma once
// A mouth: on a holder at a character's face. Food put on its point is eaten (the mouth opens,
// the food shrinks away with a crunch and is put away hidden until a generator hands it out
// again); a full glass is drunk (it empties and goes home); a glass that is not full is not drunk,
// and the mouth stays open until the next prop comes.
#include <memory>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class EatingHandler : public Component {
 public:
  static void describe(TypeBuilder<EatingHandler>& t);

  Ref<SceneObject> mouthNotEating;  // the closed mouth, may be absent
  Ref<SceneObject> mouthEating;     // the open, chewing mouth, may be absent
  std::shared_ptr<const AudioClip> eatingSound;
  std::shared_ptr<const AudioClip> drinkingSound;

  // A prop arrived on the holder's point objectPlacingPoint (its first child).
  void OnObjectPlaced(SceneObject* objectPlacingPoint);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void showMouth(bool eating);
};

}  // namespace playtown
