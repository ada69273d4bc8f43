#pragma once
// A clock whose hands run on their own, clockwise, the hour hand at a twelfth of the minute
// hand's speed. A tap makes them race (and the ticking quicker); the next tap calms them.
#include "core/tap_component.h"

namespace playtown {

class AudioSource;

class ClockScript : public TapComponent {
 public:
  static void describe(TypeBuilder<ClockScript>& t);
  ClockScript() : TapComponent(TapKind::ClockScript) {}

  static constexpr float kFastPitch = 1.5f;

  Ref<SceneObject> hourHand;
  Ref<SceneObject> minuteHand;
  float minuteHandSpeed = 6;  // degrees per second
  float increaseSpeed = 360;  // degrees per second while racing
  Ref<AudioSource> clockSound;
  bool touchCount = false;  // racing
  float z1 = 0;             // the minute hand's angle, degrees
  float z2 = 0;             // the hour hand's angle, degrees

  void StartActivity() override;
  void StopActivity() override;

 protected:
  void start() override;
  void update() override;
};

}  // namespace playtown
