#pragma once
// A door that opens and closes on each tap. The open and the closed door are two pictures; the
// door's own box collider takes the shape of each. An open door may show a way through (the
// next button, often a door to another place), which takes touches only half a second after the
// door opened, so the finger that opened the door cannot press it at once.
#include <memory>

#include "core/tap_component.h"
#include "platform/assets.h"

namespace playtown {

class ParticleSystem;

class DoorScript : public TapComponent {
 public:
  static void describe(TypeBuilder<DoorScript>& t);
  DoorScript() : TapComponent(TapKind::DoorScript) {}

  // How long after the door opens its next button takes touches.
  static constexpr float kButtonDelay = 0.5f;

  Ref<SceneObject> doorOpen;
  Ref<SceneObject> doorClose;
  Vec2 openSize{1, 1};
  Vec2 openOffset;
  Vec2 closeSize{1, 1};
  Vec2 closeOffset;
  Ref<SceneObject> nextButton;
  std::shared_ptr<const AudioClip> openSound;
  std::shared_ptr<const AudioClip> closeSound;
  Ref<ParticleSystem> PSystem;

  void StartActivity() override;
  void StopActivity() override;
  // Lets the next button take touches.
  void ActivateButton();

  std::string validate() const override;

 protected:
  void start() override;

 private:
  void setCollider(Vec2 size, Vec2 offset);
  void close();
  void open();

  bool isDoorOpened = false;
};

}  // namespace playtown
