#pragma once
// Pans the main camera sideways with a drag, never showing beyond the left or right edge of the
// place's background. The camera lock `stop` lets the rest of the game hold the pan while a prop
// or the character bar has the finger. The camera listens to the pointer itself, not to the touch
// dispatcher's events.
#include "platform/type_registry.h"

namespace playtown {

class Camera;

class CameraController : public Component {
 public:
  static void describe(TypeBuilder<CameraController>& t);

  // The camera controller of the current place; the newest one created wins.
  static inline Ref<CameraController> instance;
  // The camera lock: while set, no pan starts and a running pan does not move the camera. A plain
  // flag, not a counter: whoever writes it last decides. A waking controller clears it.
  static inline bool stop = false;

  // The camera's x range, computed at start.
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;

  // Computes the x range from the camera's view and the background's bounds.
  void SetCameraRelatedSettings();
  // A pan starts at this screen point (pixels), unless it is on the user interface or the camera
  // is locked.
  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  Ref<Camera> myCamera;
  Vec3 TouchStartingPosition;
  Vec3 currentTouchPosition;
  Vec3 CameraStartingPostion;
  Ref<SceneObject> bgTransform;
  bool onTouchMove = false;
};

}  // namespace playtown
