/*
 * Grows the child flower picked by the seed bag's name, then moves the sparkle onto it and plays
 * it.
 */
#include "props/plant_pot.h"

#include "core/sound_manager.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"

namespace playtown {

void PlantPot::describe(TypeBuilder<PlantPot>& t) {
  t.field("EndPS", &PlantPot::EndPS)
      .field("isSeedIn", &PlantPot::isSeedIn)
      .field("isWaterIn", &PlantPot::isWaterIn)
      .field("seedBag", &PlantPot::seedBag)
      .field("plantGrow", &PlantPot::plantGrow)
      .operation("ShowFlower", &PlantPot::ShowFlower);
}

void PlantPot::ShowFlower() {
  if (!seedBag) return;
  const std::string& name = seedBag->name();
  // Exactly one digit is accepted: "3" gives child 2, while "6", "10" and an empty name grow
  // nothing.
  if (name.size() != 1 || name[0] < '1' || name[0] > '5') return;
  SceneObject* flower = object().child(name[0] - '1');
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(plantGrow);
  if (!flower) return;
  // The tween finishes a second later, when pot or flower may be gone, so the callback holds Refs
  // and tests them before use.
  Ref<PlantPot> self(this);
  Ref<SceneObject> grown(flower);
  scene().tweens().scale(*flower, {1, 1, 1}, kGrowSeconds).onComplete([self, grown] {
    if (!self || !grown || !self->EndPS) return;
    self->EndPS->object().setPosition(grown->position());
    self->EndPS->play();
  });
}

}  // namespace playtown

using playtown::PlantPot;
PLAYTOWN_REGISTER_COMPONENT(PlantPot)
