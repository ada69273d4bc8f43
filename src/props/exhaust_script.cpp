/*
 * A tap flips fanState and moves the switch to its pressed height; when that move completes,
 * pressed() sends it back up, starts or stops the hum, stores the state as a preference and sets
 * rotateFan. fixedUpdate() turns rotateFan into the fan's angular velocity. So fanState changes at
 * the tap, and rotateFan follows once the switch is down.
 */
#include "props/exhaust_script.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/runtime.h"

namespace playtown {

void ExhaustScript::describe(TypeBuilder<ExhaustScript>& t) {
  t.base<TapComponent>()
      .field("fan", &ExhaustScript::fan)
      .field("fanRotationSpeed", &ExhaustScript::fanRotationSpeed)
      .field("tappingSound", &ExhaustScript::tappingSound)
      .field("rb", &ExhaustScript::rb)
      .field("fanState", &ExhaustScript::fanState)
      .field("rotateFan", &ExhaustScript::rotateFan);
}

void ExhaustScript::start() {
  rb = fan ? fan->getComponent<Rigidbody2D>() : nullptr;
  fanState = false;
  rotateFan = false;
  // The entry is keyed by the object's name, so switches with the same name share it.
  runtime().preferences().setInt(object().name(), 0);
}

void ExhaustScript::fixedUpdate() {
  // Written at each physics step, so the fan keeps a constant speed and stops at once instead of
  // coasting.
  if (Rigidbody2D* body = rb.get()) body->angularVelocity = rotateFan ? fanRotationSpeed : 0;
}

void ExhaustScript::StartActivity() {
  CameraController::stop = true;
  if (SoundManager* sound = SoundManager::instance.get(); sound && tappingSound)
    sound->PlayEffect(tappingSound);
  fanState = !fanState;
  // Copied because another tap may flip fanState before this press lands; a press begun as "on"
  // still reports true.
  const bool on = fanState;
  const Vec3 at = object().localPosition();
  Ref<ExhaustScript> self(this);
  scene().tweens().localMove(object(), {at.x, kPressedY, 0}, GameManager::gameSpeed).onComplete([self, on] {
    if (self) self->pressed(on);
  });
}

void ExhaustScript::pressed(bool on) {
  const Vec3 at = object().localPosition();
  scene().tweens().localMove(object(), {at.x, kReleasedY, 0}, GameManager::gameSpeed);
  AudioSource* hum = object().getComponent<AudioSource>();
  if (on) {
    if (hum) hum->play();
  } else if (hum) {
    hum->stop();
  }
  runtime().preferences().setInt(object().name(), on ? 1 : 0);
  rotateFan = on;
}

void ExhaustScript::StopActivity() { CameraController::stop = false; }

}  // namespace playtown

using playtown::ExhaustScript;
PLAYTOWN_REGISTER_COMPONENT(ExhaustScript)
