#pragma once
// Presses on colliders: when the primary touch or the mouse button goes down, the collider
// under it (seen through the main camera; the one nearest the camera when several overlap,
// then the first in the physics world's order) has its object's components told onPointerDown;
// when that press lifts, wherever it lifts, the same object's components are told onPointerUp.
// A press that begins over a user-interface element is the interface's, not the scene's.
// Colliders on the "Ignore Raycast" layer take no presses. Without a main camera or a physics
// world nothing is pressed.
//
// Add it to the runtime after the Input (and after the UI system, which answers whether a
// pointer is over the interface): it reads this frame's touches in beforeFrame.
#include "platform/handle.h"
#include "platform/system.h"

namespace playtown {

class Input;
class SceneObject;

class PointerPress : public System {
 public:
  explicit PointerPress(Input& input) : input_(input) {}

  // The object a press now held began on, if any.
  SceneObject* pressed() const { return pressed_.get(); }

  void beforeFrame(Scene& scene) override;
  void sceneWillUnload(Scene& scene) override;

 private:
  void begin(Scene& scene);

  Input& input_;
  Ref<SceneObject> pressed_;
};

}  // namespace playtown
