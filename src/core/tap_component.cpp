/*
 * Picks which tap component of a touched prop answers. One scan serves both ends of a touch and
 * keeps the living component whose kind stands earliest in TapKind; the touch end merely leaves
 * out the kinds that are not remembered.
 */
#include "core/tap_component.h"

namespace playtown {

namespace {

TapComponent* earliest(const SceneObject& object, bool rememberedOnly) {
  TapComponent* found = nullptr;
  for (TapComponent* tap : object.getComponents<TapComponent>()) {
    if (!tap->isAlive() || (rememberedOnly && !tap->isRememberedWhenTapped())) continue;
    // Strictly less, so of two components of one kind the one listed first stays.
    if (!found || tap->tapKind() < found->tapKind()) found = tap;
  }
  return found;
}

}  // namespace

void TapComponent::describe(TypeBuilder<TapComponent>& t) {
  t.operation("StartActivity", &TapComponent::StartActivity)
      .operation("StopActivity", &TapComponent::StopActivity);
}

bool TapComponent::remembers(TapKind kind) {
  switch (kind) {
    case TapKind::GoToNewSceneScript:
    case TapKind::SingleAnimationScript:
    case TapKind::LockScript:
      return false;
    // A kind newly added to TapKind is remembered unless it is listed above.
    default:
      return true;
  }
}

TapComponent* TapComponent::forTouchBegin(const SceneObject& object) { return earliest(object, false); }

TapComponent* TapComponent::forTouchEnd(const SceneObject& object) { return earliest(object, true); }

PLAYTOWN_REGISTER_COMPONENT(TapComponent)

}  // namespace playtown
