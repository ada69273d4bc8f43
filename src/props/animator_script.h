#pragma once
// The wheels, smoke and engine sound of a vehicle that drives through an animation. Its clip's
// events start and stop the wheels (its direct children tagged "tyre", each with a
// Rigidbody2D), turn them the other way, puff smoke while the vehicle cannot be touched, and
// start and stop the engine.
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class AnimatorScript : public Component {
 public:
  static void describe(TypeBuilder<AnimatorScript>& t);

  static constexpr const char* kTyreTag = "tyre";

  float wheelSpeed = 360;  // degrees per second
  bool MoveWheel = false;
  // False: the wheels turn at +wheelSpeed (counter-clockwise); true: at -wheelSpeed.
  bool Direction = false;
  Ref<ParticleSystem> SmokePS;

  // Events of the vehicle's animation clip.
  void TyreAnimation();
  void BackwardTyreAnimation();
  void StopeTyreAnimation();
  void DisableCollider();
  void EnableCollider();
  void PlayAudio();
  void StopAudio();

 protected:
  void update() override;

 private:
  template <class F>
  void forEachTyre(F&& f) const;
};

}  // namespace playtown
