/*
 * Turns a tap into a change of currentState and then makes the picture, the collider and the
 * contents follow it. OpenTheLocker and CloseTheLocker do the visible work and do not write
 * currentState themselves; awake, setCurrentState and StartActivity store the state before calling
 * them. Opening reaches the contents in two steps: UnlockObjects enables the areas immediately and
 * schedules ActivateButtons, which frees the props.
 */
#include "economy/locker_object.h"

#include "core/camera_controller.h"
#include "core/drag_state.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/ui_system.h"

namespace playtown {

void LockerObject::describe(TypeBuilder<LockerObject>& t) {
  t.base<TapComponent>()
      .field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration)
      .field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed)
      .field("openStateImage", &LockerObject::openStateImage)
      .field("closeStateImage", &LockerObject::closeStateImage)
      .field("openStateObject", &LockerObject::openStateObject)
      .field("closeStateObject", &LockerObject::closeStateObject)
      .field("behindObject", &LockerObject::behindObject)
      .field("openOffset", &LockerObject::openOffset)
      .field("openSize", &LockerObject::openSize)
      .field("closeOffset", &LockerObject::closeOffset)
      .field("closeSize", &LockerObject::closeSize)
      .field("openingSound", &LockerObject::openingSound)
      .field("closingSound", &LockerObject::closingSound)
      .operation("OpenTheLocker", &LockerObject::OpenTheLocker)
      .operation("CloseTheLocker", &LockerObject::CloseTheLocker)
      .operation("LockObjects", &LockerObject::LockObjects)
      .operation("UnlockObjects", &LockerObject::UnlockObjects)
      .operation("ActivateButtons", &LockerObject::ActivateButtons);
}

// Stops at the first bad entry and names its index; an empty string means nothing was found.
// PlacingObjectData is asked for because setContentsDraggable reads its points to decide where to
// look for props.
std::string LockerObject::validate() const {
  for (std::size_t i = 0; i < arrayOfAreaUnderConsidration.size(); ++i) {
    const Collider2D* area = arrayOfAreaUnderConsidration[i].get();
    if (!area) return "arrayOfAreaUnderConsidration[" + std::to_string(i) + "] is missing";
    if (!area->object().getComponent<PlacingObjectData>())
      return "arrayOfAreaUnderConsidration[" + std::to_string(i) + "] (" + area->object().name() +
             ") has no PlacingObjectData";
  }
  return {};
}

// At wake-up rather than at the first enabling: a locker locked behind a price starts switched
// off, and its contents must not be taken out of it before it is bought.
void LockerObject::awake() {
  LockObjects();
  currentState = lockerState::close;
  CloseTheLocker();
}

// Unlike a tap, this plays no sound, checks neither the touch nor a drag in progress, and leaves
// the collider of behindObject as it was.
void LockerObject::setCurrentState(lockerState state) {
  currentState = state;
  if (state == lockerState::close) {
    CloseTheLocker();
  } else {
    OpenTheLocker();
  }
}

// With enableTouchCondition set the first finger is tested, otherwise the mouse pointer. No finger
// down counts as not on the interface even when something is selected, while in the other cases a
// selected element is enough to block the tap. Without an input system the selection alone
// decides.
bool LockerObject::touchIsOnUi() const {
  const Input* input = runtime().system<Input>();
  const UiSystem* ui = scene().system<UiSystem>();
  const bool selected = ui && ui->selected();
  if (!input) return selected;
  if (GameManager::enableTouchCondition) {
    if (input->touchCount() == 0) return false;
    return input->isPointerOverUi(input->getTouch(0)) || selected;
  }
  return input->isPointerOverUi(kMousePointer) || selected;
}

void LockerObject::StartActivity() {
  if (!isActiveAndEnabled() || DragState::selectedItem || touchIsOnUi()) return;
  CameraController::stop = true;
  SoundManager* sounds = SoundManager::instance.get();
  if (currentState == lockerState::close) {
    logInfo("contains On Close");
    if (sounds) sounds->PlayEffect(openingSound);
    currentState = lockerState::open;
    OpenTheLocker();
  } else {
    logInfo("contains On Open");
    if (sounds) sounds->PlayEffect(closingSound);
    currentState = lockerState::close;
    CloseTheLocker();
  }
  // This runs after the state has flipped, so the test sees the new state: a tap that opens the
  // locker turns the collider behind it off, and the next one turns it on again.
  if (SceneObject* behind = behindObject.get()) {
    if (auto* collider = behind->getComponent<Collider2D>())
      collider->setEnabled(currentState == lockerState::close);
  }
}

void LockerObject::StopActivity() { CameraController::stop = false; }

// A locker with a SpriteRenderer swaps its sprite; one without switches between two objects
// instead. The sorting order moves by one from its current value: a sprite set up at 5 drops to 4
// in awake, rises to 5 on opening and returns to 4 on closing. It keeps to these two values as
// long as openings and closings alternate.
void LockerObject::setOwnPicture(bool open) {
  if (auto* sprite = object().getComponent<SpriteRenderer>()) {
    sprite->sprite = open ? openStateImage : closeStateImage;
    sprite->setSortingOrder(sprite->sortingOrder() + (open ? 1 : -1));
    return;
  }
  if (SceneObject* closed = closeStateObject.get()) closed->setActive(!open);
  if (SceneObject* opened = openStateObject.get()) opened->setActive(open);
}

void LockerObject::setOwnCollider(Vec2 offset, Vec2 size) {
  if (auto* box = object().getComponent<BoxCollider2D>()) {
    box->offset = offset;
    box->size = size;
  }
}

void LockerObject::OpenTheLocker() {
  setOwnPicture(true);
  setOwnCollider(openOffset, openSize);
  UnlockObjects();
}

void LockerObject::CloseTheLocker() {
  LockObjects();
  setOwnPicture(false);
  setOwnCollider(closeOffset, closeSize);
}

// An area with place points holds its props on them, anywhere below it; one without holds them
// as its direct children. Their home record follows, so a prop that goes home into the open
// locker can be taken again.
void LockerObject::setContentsDraggable(bool draggable) {
  // InitialzeDrag has to follow the new flag, since it refreshes the home record that the prop
  // falls back on.
  auto allow = [draggable](Interactable& prop) {
    prop.isAllowToDrag = draggable;
    prop.InitialzeDrag();
  };
  for (const auto& ref : arrayOfAreaUnderConsidration) {
    Collider2D* area = ref.get();
    if (!area) continue;
    SceneObject& shelf = area->object();
    const auto* holder = shelf.getComponent<PlacingObjectData>();
    if (holder && !holder->arrayOfPoints.empty()) {
      for (Interactable* prop : shelf.getComponentsInChildren<Interactable>()) allow(*prop);
    } else {
      // Only the direct children are looked at here, so a prop nested deeper in an area without
      // points keeps its flag.
      for (SceneObject* child : shelf.children())
        if (auto* prop = child->getComponent<Interactable>()) allow(*prop);
    }
  }
}

// Safe to repeat, as it sets fixed values: awake runs it directly and again through
// CloseTheLocker.
void LockerObject::LockObjects() {
  setContentsDraggable(false);
  for (const auto& ref : arrayOfAreaUnderConsidration) {
    Collider2D* area = ref.get();
    if (!area) continue;
    area->setEnabled(false);
    if (isToHideAlsoWhenClosed) area->object().setActive(false);
  }
}

void LockerObject::UnlockObjects() {
  // The name must match the operation registered in describe. The areas below are enabled in this
  // same call, so for kContentsDelay they are already active while their props still refuse to be
  // dragged.
  invoke("ActivateButtons", kContentsDelay);
  for (const auto& ref : arrayOfAreaUnderConsidration) {
    Collider2D* area = ref.get();
    if (!area) continue;
    area->setEnabled(true);
    if (isToHideAlsoWhenClosed) area->object().setActive(true);
  }
}

void LockerObject::ActivateButtons() { setContentsDraggable(true); }

}  // namespace playtown

using playtown::LockerObject;
PLAYTOWN_REGISTER_COMPONENT(LockerObject)
