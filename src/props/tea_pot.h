#pragma once
// The tea pot: dragged against the cup, it leaves the child's finger, flies to its pouring spot
// above the cup, tilts, pours with a looping sound and a stream of particles while the tea in the
// cup rises, then straightens and goes home, 5.5 s after the first touch; the tea drains away.
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class TeaPot : public Component {
 public:
  static void describe(TypeBuilder<TeaPot>& t);

  // The pot's pouring spot in the world; the scene puts the cup below it.
  static constexpr Vec3 kPouringPosition{1.29f, -1.57f, 0};
  static constexpr float kPouringAngle = 14;

  Ref<ParticleSystem> TeaPS;
  Ref<SceneObject> Tea;  // the tea in the cup: grows to full scale while the pot pours
  std::shared_ptr<const AudioClip> PourningSound;

  // The last step of the show: the pot straightens, goes home and the cup empties.
  void WaterDelay();

  // The pot is a prop (an Interactable on its object) and has its tea to fill.
  std::string validate() const override;

 protected:
  void onCollisionEnter2D(Collider2D& other) override { touched(other); }
  void onTriggerEnter2D(Collider2D& other) override { touched(other); }

 private:
  void touched(Collider2D& other);
  void pour();
};

}  // namespace playtown
