#include "core/enable_disable_items.h"

#include <algorithm>
#include <string>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/names.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace playtown {

namespace {

constexpr const char* kColliderType = "Collider2D";
constexpr const char* kDraggableType = "Interactable";
constexpr const char* kLockerType = "LockerObject";
constexpr const char* kVideoButtonName = "RewardedVideoButton";
constexpr Color kHidden{1, 1, 1, 0};
constexpr Color kWhite{1, 1, 1, 1};

bool remembered(const std::vector<int>& list, int index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

// Every listed entry that exists and carries what its list switches, with its index. A gap in a
// list or an entry without its component is reported and skipped, so one bad entry does not leave
// the rest of the place switched off.
template <class Find, class Visit>
void forEachEntry(const Component& owner, const char* listName, const std::vector<Ref<SceneObject>>& list,
                  const char* needs, Find&& find, Visit&& visit) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto where = [&] {
      return owner.object().path() + ": EnableDisableItems." + listName + "[" + std::to_string(i) + "]";
    };
    SceneObject* entry = list[i].get();
    if (!entry) {
      logError(where() + " is empty");
      continue;
    }
    auto target = find(*entry);
    if (!target) {
      logError(where() + " \"" + entry->path() + "\" has no " + needs);
      continue;
    }
    visit(static_cast<int>(i), *entry, target);
  }
}

Collider2D* colliderOf(SceneObject& o) { return o.getComponent<Collider2D>(); }
Component* lockerOf(SceneObject& o) { return o.getComponentByTypeName(kLockerType); }
Interactable* draggableOf(SceneObject& o) { return o.getComponent<Interactable>(); }

struct ButtonParts {
  Button* button = nullptr;
  Image* image = nullptr;
  explicit operator bool() const { return button && image; }
};
ButtonParts buttonOf(SceneObject& o) { return {o.getComponent<Button>(), o.getComponent<Image>()}; }

}  // namespace

void EnableDisableItems::describe(TypeBuilder<EnableDisableItems>& t) {
  t.field("tapObject", &EnableDisableItems::tapObject)
      .field("dragObject", &EnableDisableItems::dragObject)
      .field("characterObject", &EnableDisableItems::characterObject)
      .field("lockers", &EnableDisableItems::lockers)
      .field("buttons", &EnableDisableItems::buttons)
      .field("uiImages", &EnableDisableItems::uiImages)
      .field("hasCameraController", &EnableDisableItems::hasCameraController)
      .field("disableMutliTouch", &EnableDisableItems::disableMutliTouch)
      .operation("DisableInteractiveItems", &EnableDisableItems::DisableInteractiveItems)
      .operation("EnableInteractiveItems", &EnableDisableItems::EnableInteractiveItems);
}

void EnableDisableItems::awake() { instance = this; }

void EnableDisableItems::start() {
  if (!disableMutliTouch) return;
  if (Input* input = runtime().system<Input>()) input->setMultiTouchEnabled(false);
}

void EnableDisableItems::DisableInteractiveItems() {
  // Already off: a second popup over the first must not remember everything as off for its own
  // reasons, or the one enabling that follows would wake nothing.
  if (disabled_) return;
  disabled_ = true;
  forEachEntry(*this, "tapObject", tapObject, kColliderType, colliderOf,
               [&](int i, SceneObject&, Collider2D* c) {
                 if (!c->enabled()) tapObjectWhichAreFalse.push_back(i);
                 c->setEnabled(false);
               });
  // Props and characters alike: each list remembers which of its entries were not draggable.
  auto holdStill = [&](const char* listName, const std::vector<Ref<SceneObject>>& list,
                       std::vector<int>& wereOff) {
    forEachEntry(*this, listName, list, kDraggableType, draggableOf,
                 [&](int i, SceneObject&, Interactable* d) {
                   if (!d->isAllowToDrag) wereOff.push_back(i);
                   d->isAllowToDrag = false;
                 });
  };
  holdStill("dragObject", dragObject, dragObjectWhichAreFalse);
  holdStill("characterObject", characterObject, characterObjectWhichAreFalse);
  disableButtons();
  forEachEntry(*this, "lockers", lockers, kLockerType, lockerOf, [&](int i, SceneObject&, Component* c) {
    if (!c->enabled()) lockersObjectWhichAreDisabled.push_back(i);
    c->setEnabled(false);
  });
  forEachEntry(
      *this, "uiImages", uiImages, "object", [](SceneObject& o) { return &o; },
      [&](int i, SceneObject& o, SceneObject*) {
        if (!o.activeSelf()) uiImagesWhichAreFalse.push_back(i);
        o.setActive(false);
      });
}

bool EnableDisableItems::holdsStill(const SceneObject& object) const {
  if (!disabled_) return false;
  auto heldIn = [&](const std::vector<Ref<SceneObject>>& list, const std::vector<int>& wereOff) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == &object) return !remembered(wereOff, static_cast<int>(i));
    return false;
  };
  return heldIn(dragObject, dragObjectWhichAreFalse) || heldIn(characterObject, characterObjectWhichAreFalse);
}

void EnableDisableItems::disableButtons() {
  forEachEntry(
      *this, "buttons", buttons, "Button with an Image", buttonOf, [&](int i, SceneObject& o, ButtonParts b) {
        if (!b.button->interactable) {
          buttonsWhichAreFalse.push_back(i);
          buttonLooks.push_back({b.image->color, o.activeSelf()});
        }
        b.button->interactable = false;
        // A lock drawn over an item button goes with it; a lock standing on its own keeps its look.
        bool lockOnItsOwn = o.compareTag(kLockTag) && !(o.parent() && o.parent()->getComponent<Button>());
        if (!lockOnItsOwn) b.image->color = kHidden;
        if (o.name() == kVideoButtonName) {
          if (!o.activeSelf()) hiddenVideoButtons.push_back(i);
          o.setActive(false);
        }
      });
}

void EnableDisableItems::EnableInteractiveItems() {
  // Only an outstanding disabling is undone. A second enabling (a popup's two closing steps) or
  // one without a disabling before it has nothing to give back, and switching everything on would
  // wake items that are off for their own reasons, such as characters waiting in a closed bar.
  if (!disabled_) return;
  disabled_ = false;
  forEachEntry(*this, "tapObject", tapObject, kColliderType, colliderOf,
               [&](int i, SceneObject&, Collider2D* c) {
                 if (!remembered(tapObjectWhichAreFalse, i)) c->setEnabled(true);
               });
  auto letMove = [&](const char* listName, const std::vector<Ref<SceneObject>>& list,
                     const std::vector<int>& wereOff) {
    forEachEntry(*this, listName, list, kDraggableType, draggableOf,
                 [&](int i, SceneObject&, Interactable* d) {
                   if (!remembered(wereOff, i)) d->isAllowToDrag = true;
                 });
  };
  letMove("dragObject", dragObject, dragObjectWhichAreFalse);
  letMove("characterObject", characterObject, characterObjectWhichAreFalse);
  enableButtons();
  forEachEntry(*this, "lockers", lockers, kLockerType, lockerOf, [&](int i, SceneObject&, Component* c) {
    if (!remembered(lockersObjectWhichAreDisabled, i)) c->setEnabled(true);
  });
  forEachEntry(
      *this, "uiImages", uiImages, "object", [](SceneObject& o) { return &o; },
      [&](int i, SceneObject& o, SceneObject*) {
        if (!remembered(uiImagesWhichAreFalse, i)) o.setActive(true);
      });
  tapObjectWhichAreFalse.clear();
  dragObjectWhichAreFalse.clear();
  characterObjectWhichAreFalse.clear();
  lockersObjectWhichAreDisabled.clear();
  buttonsWhichAreFalse.clear();
  buttonLooks.clear();
  hiddenVideoButtons.clear();
  uiImagesWhichAreFalse.clear();
  if (hasCameraController)
    if (CameraController* camera = CameraController::instance.get()) camera->setEnabled(true);
}

void EnableDisableItems::enableButtons() {
  forEachEntry(
      *this, "buttons", buttons, "Button with an Image", buttonOf, [&](int i, SceneObject& o, ButtonParts b) {
        auto found = std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), i);
        if (found == buttonsWhichAreFalse.end()) {
          b.button->interactable = true;
          b.image->color = kWhite;
          // The video button comes back only if it was showing: after a reward it stays hidden.
          if (o.name() == kVideoButtonName) o.setActive(!remembered(hiddenVideoButtons, i));
          return;
        }
        // Off before the popup: it stays not pressable, with the look it had then.
        const ButtonLook& look = buttonLooks[static_cast<std::size_t>(found - buttonsWhichAreFalse.begin())];
        b.image->color = look.color;
        o.setActive(look.active);
      });
  forEachEntry(*this, "buttons", buttons, "Button with an Image", buttonOf,
               [&](int, SceneObject& o, ButtonParts b) {
                 if (o.compareTag(kNaviTag)) b.image->color = kWhite;
               });
}

}  // namespace playtown

using playtown::EnableDisableItems;
PLAYTOWN_REGISTER_COMPONENT(EnableDisableItems)
