#pragma once
// A runtime system (input, physics, animation, audio, rendering) hooks into the frame at fixed
// points. Frame order, documented in docs/architecture.md:
//   beforeFrame → starts → fixed steps (components' fixedUpdate, then fixedStep) → update →
//   sequences and delayed calls → tweens → afterUpdate → end-of-frame destruction → scene load.
#include <string>

namespace playtown {

class Scene;

class System {
 public:
  virtual ~System() = default;
  virtual void beforeFrame(Scene&) {}
  virtual void fixedStep(Scene&, float /*seconds*/) {}
  virtual void afterUpdate(Scene&) {}
  // Called before the objects of the current scene are destroyed by a scene load.
  virtual void sceneWillUnload(Scene&) {}
  virtual void sceneDidLoad(Scene&) {}
};

}  // namespace playtown
