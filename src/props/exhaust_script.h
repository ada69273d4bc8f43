#pragma once
// A wall switch for a fan: each tap presses the switch down and lets it back up, and once it is
// pressed the fan starts turning with its hum, or stops. The fan is off whenever its place opens.
#include <memory>

#include "core/tap_component.h"
#include "platform/assets.h"

namespace playtown {

class Rigidbody2D;

class ExhaustScript : public TapComponent {
 public:
  static void describe(TypeBuilder<ExhaustScript>& t);
  ExhaustScript() : TapComponent(TapKind::ExhaustScript) {}

  // The switch's local heights pressed and released, where it sits in its place.
  static constexpr float kPressedY = 2.818f;
  static constexpr float kReleasedY = 2.716f;

  Ref<SceneObject> fan;
  float fanRotationSpeed = 0;  // degrees per second, counter-clockwise positive
  std::shared_ptr<const AudioClip> tappingSound;
  bool fanState = false;
  bool rotateFan = false;

  void StartActivity() override;
  void StopActivity() override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void pressed(bool on);

  Ref<Rigidbody2D> rb;
};

}  // namespace playtown
