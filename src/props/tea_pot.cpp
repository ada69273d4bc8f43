/*
 * Runs the pouring show as a chain in which the end of one step starts the next: touched takes the
 * pot from the finger and sends it flying, then come the tilt, the pour, a pause and WaterDelay.
 * The pause calls WaterDelay by the name registered in describe, so the two strings must match.
 * The callbacks hold a Ref to the pot and test it first, as the pot may be gone when a tween ends.
 */
#include "props/tea_pot.h"

#include <string>

#include "core/interactable.h"
#include "core/sound_manager.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "props/drag_takeover.h"

namespace playtown {

namespace {

constexpr float kFlySeconds = 1;
constexpr float kTiltSeconds = 1;
constexpr float kPourSeconds = 1.5f;
constexpr float kRestSeconds = 1;
constexpr float kStraightenSeconds = 1;
constexpr float kDrainSeconds = 0.5f;

}  // namespace

void TeaPot::describe(TypeBuilder<TeaPot>& t) {
  t.field("TeaPS", &TeaPot::TeaPS)
      .field("Tea", &TeaPot::Tea)
      .field("PourningSound", &TeaPot::PourningSound)
      .operation("WaterDelay", &TeaPot::WaterDelay);
}

std::string TeaPot::validate() const {
  if (!object().getComponent<Interactable>()) return "a tea pot needs an Interactable on its object";
  if (!Tea) return "Tea, the tea in the cup, is not set";
  return {};
}

void TeaPot::touched(Collider2D& other) {
  if (other.object().name() != "cup" || object().parent()) return;
  auto* pot = object().getComponent<Interactable>();
  // Only the pot in the finger pours: a cup dragged against a resting pot stays the child's.
  if (!pot || !takeOverDrag(*pot)) return;
  Ref<TeaPot> self(this);
  Tweens& tweens = scene().tweens();
  tweens.move(object(), kPouringPosition, kFlySeconds).onComplete([self, &tweens] {
    if (!self) return;
    tweens.rotate(self->object(), {0, 0, kPouringAngle}, kTiltSeconds).onComplete([self] {
      if (self) self->pour();
    });
  });
}

void TeaPot::pour() {
  SoundManager* sound = SoundManager::instance.get();
  if (sound) sound->PlayLoop(PourningSound);
  if (TeaPS) TeaPS->play();
  if (!Tea) return;
  Ref<TeaPot> self(this);
  // This tween is also the clock of the pour: its end, after 1.5 s, stops stream and sound
  // together.
  scene().tweens().scale(*Tea, {1, 1, 1}, kPourSeconds).onComplete([self] {
    if (!self) return;
    if (self->TeaPS) self->TeaPS->stop();
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
    self->invoke("WaterDelay", kRestSeconds);
  });
}

void TeaPot::WaterDelay() {
  Ref<TeaPot> self(this);
  scene().tweens().rotate(object(), {0, 0, 0}, kStraightenSeconds).onComplete([self] {
    if (!self) return;
    if (auto* pot = self->object().getComponent<Interactable>()) pot->ResetMe();
    // The drain starts after ResetMe and lies outside the 5.5 s that the earlier steps add up to
    // (1 + 1 + 1.5 + 1 + 1).
    if (self->Tea) self->scene().tweens().scale(*self->Tea, {0, 0, 0}, kDrainSeconds);
  });
}

}  // namespace playtown

using playtown::TeaPot;
PLAYTOWN_REGISTER_COMPONENT(TeaPot)
