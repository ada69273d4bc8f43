/*
 * Keeps the list of enabled animators and advances them once a frame, skipping those that are gone
 * or disabled by their turn.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/scene.h"

namespace playtown {

// The first-frame scan can meet animators that onEnable already added; a second entry would
// advance them twice a frame.
void AnimationSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.emplace_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  // Empty handles are dropped along the way.
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimationSystem::afterUpdate(Scene& scene) {
  if (!scanned_) {
    scanned_ = true;
    for (Animator* a : scene.findComponents<Animator>())
      if (a->isActiveAndEnabled()) add(*a);
  }
  // A copy: events may enable, disable or create animators; those wait for the next frame.
  std::vector<Ref<Animator>> now = animators_;
  double seconds = scene.time().deltaTime();
  for (const Ref<Animator>& a : now)
    if (a && a->isActiveAndEnabled()) a->advance(seconds);
}

}  // namespace playtown
