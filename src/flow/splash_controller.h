#pragma once
// Plays a splash's opening animation before its first frame and its closing animation when a
// scene control asks. Only the clips' names are used: each names the animator state to play.
#include <memory>

#include "platform/animation/animation_clip.h"
#include "platform/type_registry.h"

namespace playtown {

class Animator;

class SplashController : public Component {
 public:
  static void describe(TypeBuilder<SplashController>& t);

  static inline Ref<SplashController> instance;

  std::shared_ptr<const AnimationClip> openingAnimation;
  std::shared_ptr<const AnimationClip> closingAnimation;
  Ref<Animator> myAnimator;

  void OpenSplash();
  void CloseSplash();

 protected:
  void awake() override;
  void start() override;

 private:
  void playClip(const std::shared_ptr<const AnimationClip>& clip);
};

}  // namespace playtown
