#pragma once
// The one place where a touch on the scene turns into an action. On touch begin it finds the
// topmost prop under the finger; a prop with a tap component gets its tap action, any other
// draggable prop is picked up and carried, scaled by its height on the screen. On touch end it
// finishes the tap action, or, 0.05 s later, lets the dropped prop land. It also holds the drag
// state the rest of the game reads: the prop being dragged and where its drag began.
#include "core/drag_state.h"
#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class Camera;
class Interactable;

class ItemMover : public Component {
 public:
  static void describe(TypeBuilder<ItemMover>& t);

  // The radius around the finger in which props are hit, and the wait between a release and
  // the landing (while it runs, touch begins are ignored).
  static constexpr float kTouchRadius = 0.1f;
  static constexpr float kDropDelay = 0.05f;

  // The item mover of the current place; the newest one created wins.
  static inline Ref<ItemMover> instance;
  // The drag state, under the names the rest of the game knows it by (see core/drag_state.h).
  static inline Ref<SceneObject>& selectedItem = DragState::selectedItem;
  static inline Vec3& previousPosition = DragState::previousPosition;

  // Scene-file values. A dragged prop is scaled uniformly from minScaling at and above y = 0 to
  // maxScaling at and below BottomYLimit. TopYLimit cancels out of the formula.
  float TopYLimit = 0;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;
  // The prop whose tap action the current touch started (remembered kinds only), or none.
  Ref<SceneObject> tappedItem;

  // Touch begin at a screen point (pixels). A generator that hands its item straight into the
  // finger calls it again from inside its own tap action, with the current pointer position.
  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();
  // The height scale of a dragged prop, applied to any object.
  void ChangeMyScaleAccordingToWorld(SceneObject* objectToScale);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  SceneObject* topmostPropAt(Vec2 world) const;
  void pickUp(Interactable& prop);
  // The delayed drop of the prop released (none after a touch that carried nothing). It lands
  // only that prop: a prop picked up by a new touch in the meantime stays in the finger.
  Sequence X(Ref<SceneObject> released);

  Ref<Camera> myCamera;
  Vec3 location;
  bool stop = false;
  // The touch that picked the selected prop up is still down. A prop released and waiting for
  // its drop stays selected for a few frames; a new touch moving meanwhile must not carry it.
  bool carrying_ = false;
  Vec3 offset;
  Vec3 curScreenPoint;
  Vec3 curPosition;
  float screenMaxHeight = 0;
};

}  // namespace playtown
