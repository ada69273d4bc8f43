#pragma once
// A prop that does something while it is held: a salt shaker tips over and pours grains with a
// trickling loop while the child carries it, and straightens up when she lets go.
#include <memory>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class InteractableEventHandler : public Component {
 public:
  static void describe(TypeBuilder<InteractableEventHandler>& t);

  static constexpr float kTiltSeconds = 0.5f;
  static constexpr float kBackSeconds = 0.2f;

  float rotationAngle = 0;  // degrees about z while held
  float initialAngle = 0;   // the prop's world z angle at start
  Ref<ParticleSystem> grainPS;
  std::shared_ptr<const AudioClip> soundToPlay;

  void StartEffect();
  void EndEffect();

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
};

}  // namespace playtown
