#pragma once
// Runs the scene's animators: once a frame, after the components' update, sequences and tweens,
// each active and enabled Animator advances by the frame's game time, in the order they were
// enabled. Add it to the runtime before the first scene loads, or it finds the animators of the
// scene on its first frame.
#include <vector>

#include "platform/handle.h"
#include "platform/system.h"

namespace playtown {

class Animator;

class AnimationSystem final : public System {
 public:
  void add(Animator& animator);
  void remove(Animator& animator);
  std::size_t animatorCount() const { return animators_.size(); }

  void afterUpdate(Scene& scene) override;

 private:
  std::vector<Ref<Animator>> animators_;
  bool scanned_ = false;
};

}  // namespace playtown
