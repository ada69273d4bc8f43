/*
 * Steps a tapped prop through a list of looks, one per tap, taking sprites or animation states as
 * isSpriteBased says. start caches the renderer and the animator that StartActivity uses later.
 * touchCount carries the position from tap to tap: it is read, wrapped, used and then moved one
 * on. StartActivity also sets the shared CameraController::stop, which StopActivity clears again,
 * so the two belong together.
 */
#include "props/state_changer_object.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace playtown {

void StateChangerObject::describe(TypeBuilder<StateChangerObject>& t) {
  t.base<TapComponent>()
      .field("isSpriteBased", &StateChangerObject::isSpriteBased)
      .field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith)
      .field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips)
      .field("tappingSound", &StateChangerObject::tappingSound)
      .field("touchCount", &StateChangerObject::touchCount);
}

std::string StateChangerObject::validate() const {
  if (isSpriteBased) {
    if (arrayOfSpritesToChangeWith.empty()) return "a sprite state changer needs at least one sprite";
    if (!object().getComponent<SpriteRenderer>())
      return "a sprite state changer needs a SpriteRenderer on its object";
    return {};
  }
  if (arrayOfAnimatioinClips.empty()) return "an animation state changer needs at least one clip";
  const Animator* animator = object().getComponent<Animator>();
  if (!animator) return "an animation state changer needs an Animator on its object";
  // A null clip fails here as well, with an empty state name in the message.
  for (const auto& clip : arrayOfAnimatioinClips)
    if (!clip || !animator->hasState(clip->stateName))
      return "the Animator has no state \"" + (clip ? clip->stateName : std::string()) +
             "\" for a clip of arrayOfAnimatioinClips";
  return {};
}

void StateChangerObject::start() {
  mySpriteRenderer = object().getComponent<SpriteRenderer>();
  myAnimator = object().getComponent<Animator>();
  object().setLayerByName("TappableObject");
}

void StateChangerObject::StartActivity() {
  if (!enabled()) return;
  CameraController::stop = true;
  if (SoundManager* sound = SoundManager::instance.get(); sound && tappingSound)
    sound->PlayEffect(tappingSound);
  const std::size_t looks = isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size();
  std::int32_t i = touchCount;
  // The count wraps on the tap after the last look: with three looks it goes 1, 2, 3, and the tap
  // that finds 3 starts again at 0. A negative count starts over too, and with no looks at all it
  // is set to 0 before the return below.
  if (i < 0 || static_cast<std::size_t>(i) >= looks) i = touchCount = 0;
  if (looks == 0) return;
  if (isSpriteBased) {
    if (SpriteRenderer* renderer = mySpriteRenderer.get()) renderer->sprite = arrayOfSpritesToChangeWith[i];
  } else if (Animator* animator = myAnimator.get(); animator && arrayOfAnimatioinClips[i]) {
    animator->play(arrayOfAnimatioinClips[i]->stateName);
  }
  touchCount = i + 1;
}

void StateChangerObject::StopActivity() { CameraController::stop = false; }

}  // namespace playtown

using playtown::StateChangerObject;
PLAYTOWN_REGISTER_COMPONENT(StateChangerObject)
