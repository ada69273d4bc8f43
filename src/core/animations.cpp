/*
 * Starts an Animator by state name, taken from the first of its clip names or from a given clip,
 * and does nothing when either source is empty.
 */
#include "core/animations.h"

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/scene_object.h"

namespace playtown {

void playFirstClip(Animator& animator) {
  const std::vector<std::string> names = animator.clipNames();
  if (!names.empty()) animator.play(names.front());
}

void playClipState(const SceneObject& object, const std::shared_ptr<const AnimationClip>& clip) {
  if (!clip) return;
  if (auto* animator = object.getComponent<Animator>()) animator->play(clip->stateName);
}

}  // namespace playtown
