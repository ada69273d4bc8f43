/*
 * Plays one of two animator states on its own object, the opening one by itself at start.
 * OpenSplash and CloseSplash both go through playClip, and the static instance lets other code
 * reach them.
 */
#include "flow/splash_controller.h"

#include "platform/animation/animator.h"
#include "platform/scene_object.h"

namespace playtown {

void SplashController::describe(TypeBuilder<SplashController>& t) {
  t.field("openingAnimation", &SplashController::openingAnimation)
      .field("closingAnimation", &SplashController::closingAnimation)
      .operation("OpenSplash", &SplashController::OpenSplash)
      .operation("CloseSplash", &SplashController::CloseSplash);
}

void SplashController::awake() { instance = this; }

void SplashController::start() {
  myAnimator = object().getComponent<Animator>();
  OpenSplash();
}

void SplashController::OpenSplash() { playClip(openingAnimation); }

void SplashController::CloseSplash() { playClip(closingAnimation); }

void SplashController::playClip(const std::shared_ptr<const AnimationClip>& clip) {
  // Looked up again if unset, so a call that comes before start() still works. With no animator or
  // no clip nothing is played.
  if (!myAnimator) myAnimator = object().getComponent<Animator>();
  if (!myAnimator || !clip) return;
  myAnimator->play(clip->stateName);
}

}  // namespace playtown

using playtown::SplashController;
PLAYTOWN_REGISTER_COMPONENT(SplashController)
