/*
 * Turns two clock hands by keeping each one's angle in a field, writing it to the hand and then
 * lowering it by speed times frame time. start() reads the angles from the hands as placed, so
 * they run on from there. A tap flips touchCount, which picks the speed in update() and the pitch
 * of the ticking; the camera's stop flag is held from StartActivity() to StopActivity().
 */
#include "props/clock_script.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene.h"

namespace playtown {

void ClockScript::describe(TypeBuilder<ClockScript>& t) {
  t.base<TapComponent>()
      .field("hourHand", &ClockScript::hourHand)
      .field("minuteHand", &ClockScript::minuteHand)
      .field("minuteHandSpeed", &ClockScript::minuteHandSpeed)
      .field("increaseSpeed", &ClockScript::increaseSpeed)
      .field("clockSound", &ClockScript::clockSound)
      .field("touchCount", &ClockScript::touchCount)
      .field("z1", &ClockScript::z1)
      .field("z2", &ClockScript::z2);
}

void ClockScript::start() {
  touchCount = false;
  if (minuteHand) z1 = minuteHand->localEulerAngles().z;
  if (hourHand) z2 = hourHand->localEulerAngles().z;
}

void ClockScript::update() {
  if (minuteHand) minuteHand->setLocalEulerAngles({0, 0, z1});
  if (hourHand) hourHand->setLocalEulerAngles({0, 0, z2});
  const float s = touchCount ? increaseSpeed : minuteHandSpeed;
  const float dt = scene().time().deltaTime();
  z1 -= s * dt;
  // At 6 degrees per second the minute hand needs 60 seconds for a turn, while this one moves 30
  // degrees.
  z2 -= s / 12 * dt;
}

void ClockScript::StartActivity() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(sound->buttonClick);
  touchCount = !touchCount;
  if (AudioSource* ticking = clockSound.get()) ticking->pitch = touchCount ? kFastPitch : 1.0f;
  CameraController::stop = true;
}

void ClockScript::StopActivity() { CameraController::stop = false; }

}  // namespace playtown

using playtown::ClockScript;
PLAYTOWN_REGISTER_COMPONENT(ClockScript)
