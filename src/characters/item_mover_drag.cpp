// The item mover's carrying, release and delayed drop.
#include <algorithm>

#include "characters/character_bar_controller.h"
#include "characters/item_mover.h"
#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/clamping.h"
#include "core/landing_queries.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/pointer.h"
#include "core/tap_component.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"

namespace playtown {

void ItemMover::OnTouchMoved() {
  SceneObject* item = selectedItem.get();
  if (!item || !carrying_ || !myCamera) return;
  curScreenPoint = pointerOnScreen(runtime());
  curPosition = myCamera->screenToWorldPoint(curScreenPoint) + offset;

  float cameraY = myCamera->object().position().y;
  curPosition.y = clampLowFirst(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);

  if (auto* attacher = item->getComponent<AttacherObjects>())
    item->setPosition({clampLowFirst(curPosition.x, attacher->minX, attacher->maxX),
                       clampLowFirst(curPosition.y, attacher->minY, attacher->maxY), 0});
  else
    item->setPosition(curPosition);

  ChangeMyScaleAccordingToWorld(item);

  if (item->compareTag(kCharacterTag))
    if (CharacterBarController* bar = CharacterBarController::instance.get()) {
      bar->onTouchMove = true;
      bar->OnTouchMoved();
    }
}

void ItemMover::ChangeMyScaleAccordingToWorld(SceneObject* objectToScale) {
  if (!objectToScale) return;
  float y = objectToScale->position().y;
  float t;
  if (BottomYLimit != 0)
    t = std::clamp(((TopYLimit + y) - TopYLimit) / BottomYLimit, 0.0f, 1.0f);
  else  // the limit of the formula as BottomYLimit goes to 0 from below, instead of a NaN scale
    t = y < 0 ? 1.0f : 0.0f;
  float s = minScaling + (maxScaling - minScaling) * t;
  objectToScale->setLocalScale({s, s, s});
}

void ItemMover::OnTouchEnded() {
  SceneObject* item = selectedItem.get();
  Ref<SceneObject> released(item);
  carrying_ = false;
  if (!item) {
    if (SceneObject* tapped = tappedItem.get())
      if (TapComponent* tap = TapComponent::forTouchEnd(*tapped)) tap->StopActivity();
    tappedItem.reset();
  } else if (!item->compareTag(kCharacterTag)) {
    if (Animator* animator = item->getComponent<Animator>()) {
      animator->setEnabled(false);
      animator->rebind();
    }
  }
  startSequence(X(released));
}

Sequence ItemMover::X(Ref<SceneObject> released) {
  co_await waitSeconds(kDropDelay);
  SceneObject* item = selectedItem.get();
  // A touch that carried nothing, followed at once by a touch that picked a prop up: that prop
  // and the locks belong to the new touch, whose own release finishes them.
  if (item && item != released.get()) co_return;
  if (item) {
    selectedItem.reset();
    if (Interactable* prop = item->getComponent<Interactable>()) {
      prop->EndAction();
      landing::bringIntoReach(*item, prop->boundsArea * 0.5f);
      prop->InteractedWith();
    }
    setHolderCollidersEnabled(*item, true);
  }
  CameraController::stop = false;
  stop = false;
}

}  // namespace playtown
