#pragma once
// Starting a prop's or a holder's animation by clip.
#include <memory>

#include "platform/animation/animation_clip.h"

namespace playtown {

class Animator;
class SceneObject;

// Plays the state named after the animator's first clip; nothing when it has no clip.
void playFirstClip(Animator& animator);
// Plays the clip's state on the object's animator; nothing without a clip or an animator.
void playClipState(const SceneObject& object, const std::shared_ptr<const AnimationClip>& clip);

}  // namespace playtown
