/*
 * Waters a flower pot in a fixed chain of steps: touched checks the pot and takes the can from the
 * finger, tweens move and tip it, shower starts the water, WaterDelay stops it and Delay brings
 * the can home. The last two are invoked by the names registered in describe. tmp carries the pot
 * from the first step to the last, where ShowFlower is called on it.
 */
#include "props/water_pot.h"

#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/sound_manager.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "props/drag_takeover.h"
#include "props/plant_pot.h"

namespace playtown {

namespace {

// Once the can is above the pot, 0.5 + 1.5 + 1 + 1 = 4 s pass before ShowFlower is called.
constexpr float kTipSeconds = 0.5f;
constexpr float kShowerSeconds = 1.5f;
constexpr float kRestSeconds = 1;
constexpr float kStraightenSeconds = 1;

}  // namespace

void WaterPot::describe(TypeBuilder<WaterPot>& t) {
  t.field("WaterPS", &WaterPot::WaterPS)
      .field("tmp", &WaterPot::tmp)
      .field("waterShower", &WaterPot::waterShower)
      .operation("WaterDelay", &WaterPot::WaterDelay)
      .operation("Delay", &WaterPot::Delay);
}

std::string WaterPot::validate() const {
  if (!object().getComponent<Interactable>()) return "a watering can needs an Interactable on its object";
  return {};
}

void WaterPot::touched(Collider2D& other) {
  SceneObject& potObject = other.object();
  if (!potObject.compareTag("flowerPot")) return;
  auto* pot = potObject.getComponent<PlantPot>();
  if (!pot || pot->isWaterIn || !pot->isSeedIn) return;
  logDebug("collided");
  auto* can = object().getComponent<Interactable>();
  // Only the can in the finger waters: a pot or a toy dragged against a resting can does nothing.
  if (object().parent() || !can || !takeOverDrag(*can)) return;
  // Set after the can has been taken over and before the show starts: a contact that is turned
  // down leaves the pot dry, and a further contact during the show fails the check above.
  pot->isWaterIn = true;
  tmp = &potObject;
  // A pot at (3, -1) brings the can to (4, 1.2).
  const Vec3 above = potObject.position() + kAbovePot;
  Ref<WaterPot> self(this);
  Tweens& tweens = scene().tweens();
  tweens.move(object(), {above.x, above.y, 0}, GameManager::gameSpeed).onComplete([self, &tweens] {
    if (!self) return;
    tweens.rotate(self->object(), {0, 0, kPouringAngle}, kTipSeconds).onComplete([self] {
      if (self) self->shower();
    });
  });
}

void WaterPot::shower() {
  if (WaterPS) WaterPS->play();
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(waterShower);
  invoke("WaterDelay", kShowerSeconds);
}

void WaterPot::WaterDelay() {
  if (WaterPS) WaterPS->stop();
  // The can's own loop, started when it was picked up.
  if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
  invoke("Delay", kRestSeconds);
}

void WaterPot::Delay() {
  Ref<WaterPot> self(this);
  scene().tweens().rotate(object(), {0, 0, 0}, kStraightenSeconds).onComplete([self] {
    if (!self) return;
    if (auto* can = self->object().getComponent<Interactable>()) can->ResetMe();
    if (self->tmp)
      if (auto* pot = self->tmp->getComponent<PlantPot>()) pot->ShowFlower();
  });
}

}  // namespace playtown

using playtown::WaterPot;
PLAYTOWN_REGISTER_COMPONENT(WaterPot)
