#pragma once
// A prop that plays one animation when tapped (a toy plane that loops the loop, a jumping
// jack): no second tap until the animation has ended, which the clip says with its event
// "EndAnimation". The prop called "helicopter" also starts its first child's animation and spins
// its second child (the rotor) while it flies.
#include <memory>

#include "core/tap_component.h"
#include "platform/animation/animation_clip.h"

namespace playtown {

class ParticleSystem;

class SingleAnimationScript : public TapComponent {
 public:
  static void describe(TypeBuilder<SingleAnimationScript>& t);
  SingleAnimationScript() : TapComponent(TapKind::SingleAnimationScript) {}

  static constexpr const char* kHelicopter = "helicopter";

  std::shared_ptr<const AnimationClip> animationClipToPlay;
  float rotateSpeed = 0;  // degrees per second, counter-clockwise positive
  Ref<ParticleSystem> particlePS;
  bool rotateObject = false;

  void StartActivity() override;
  void StopActivity() override;
  // Events of the prop's animation clip.
  void EndAnimation();
  void PlaySound();
  void PlayParticleSystem();
  void FlipObject();
  void UnFlipObject();

  // The clip names a state of the prop's Animator; a helicopter has its two children.
  std::string validate() const override;

 protected:
  void update() override;

 private:
  bool isHelicopter() const { return object().name() == kHelicopter; }
};

}  // namespace playtown
