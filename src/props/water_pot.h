#pragma once
// The watering can: dragged against a seeded flower pot that has not been watered, it leaves the
// child's finger, flies above the pot, tips and showers it, straightens, goes home, and then the
// pot's flower grows.
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class WaterPot : public Component {
 public:
  static void describe(TypeBuilder<WaterPot>& t);

  // Where the can showers from, seen from the pot; its tip angle while pouring.
  static constexpr Vec3 kAbovePot{1, 2.2f, 0};
  static constexpr float kPouringAngle = 80;

  Ref<ParticleSystem> WaterPS;
  Ref<SceneObject> tmp;  // the flower pot being watered
  std::shared_ptr<const AudioClip> waterShower;

  // The steps of the show after the water starts: the shower stops, then the can goes home.
  void WaterDelay();
  void Delay();

  // The can is a prop: an Interactable on its object.
  std::string validate() const override;

 protected:
  void onCollisionEnter2D(Collider2D& other) override { touched(other); }
  void onTriggerEnter2D(Collider2D& other) override { touched(other); }

 private:
  void touched(Collider2D& other);
  void shower();
};

}  // namespace playtown
