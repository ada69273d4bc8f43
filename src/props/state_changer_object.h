#pragma once
// A prop that steps through a cycle of looks on each tap: the next sprite, or the next animation
// state, back to the first after the last.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tap_component.h"
#include "platform/animation/animation_clip.h"
#include "platform/assets.h"

namespace playtown {

class Animator;
class SpriteRenderer;

class StateChangerObject : public TapComponent {
 public:
  static void describe(TypeBuilder<StateChangerObject>& t);
  StateChangerObject() : TapComponent(TapKind::StateChangerObject) {}

  // True: change sprites; false: play the animation state named after each clip.
  bool isSpriteBased = false;
  std::vector<std::shared_ptr<const Sprite>> arrayOfSpritesToChangeWith;
  std::vector<std::shared_ptr<const AnimationClip>> arrayOfAnimatioinClips;
  std::shared_ptr<const AudioClip> tappingSound;
  // The index of the next look; one past the last (or beyond) starts the cycle over.
  std::int32_t touchCount = 0;

  void StartActivity() override;
  void StopActivity() override;

  // The cycle in use needs a look, and the animation form an Animator with a state per clip.
  std::string validate() const override;

 protected:
  void start() override;

 private:
  Ref<SpriteRenderer> mySpriteRenderer;
  Ref<Animator> myAnimator;
};

}  // namespace playtown
