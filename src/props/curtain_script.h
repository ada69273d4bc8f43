#pragma once
// A pair of curtains on one parent: a tap on either curtain opens both, the next closes them.
// Each curtain carries a CurtainTapScript that hands the tap to the parent's CurtainScript. While
// the curtains move their colliders are off, so a tap cannot turn them round half way; the end
// of each curtain animation (its event "CurtainAnimationEnd") switches them on again.
#include <memory>
#include <string>
#include <vector>

#include "core/tap_component.h"
#include "platform/animation/animation_clip.h"
#include "platform/assets.h"

namespace playtown {

class CurtainScript : public Component {
 public:
  static void describe(TypeBuilder<CurtainScript>& t);

  Ref<SceneObject> leftCurtain;
  Ref<SceneObject> rightCurtain;
  Vec2 closeLeftCurtainOffset;
  Vec2 closeLeftCurtainSize{1, 1};
  Vec2 openLeftCurtainOffset;
  Vec2 openLeftCurtainSize{1, 1};
  Vec2 closeRightCurtainOffset;
  Vec2 closeRightCurtainSize{1, 1};
  Vec2 openRightCurtainOffset;
  Vec2 openRightCurtainSize{1, 1};
  // 0: the opening animation, 1: the closing one; each names a state of the parent's Animator.
  std::vector<std::shared_ptr<const AnimationClip>> curtainClip;
  std::shared_ptr<const AudioClip> curtainOpenSound;
  std::shared_ptr<const AudioClip> curtainCloseSound;

  void OnCurtainTap();
  void CurtainAnimationEnd();

  // Both curtains with a box collider, two clips that are states of the Animator, and each
  // clip ending the move with CurtainAnimationEnd: without it the curtains never take a tap again.
  std::string validate() const override;

 protected:
  void start() override;

 private:
  void setColliders(bool on);

  bool isOpen = false;
};

class CurtainTapScript : public TapComponent {
 public:
  static void describe(TypeBuilder<CurtainTapScript>& t);
  CurtainTapScript() : TapComponent(TapKind::CurtainTapScript) {}

  void StartActivity() override;
  void StopActivity() override;
};

}  // namespace playtown
