#pragma once
// The interactive-items switch of a place. Every popup turns all the place's touchable things off
// through it and back on when it closes. It remembers what was already off, so closing a popup
// never wakes an item that was off for its own reasons (a locked item stays locked). Switching
// off what is already off changes nothing, so one enabling always brings the place back.
//
// Lockers are switched through the enabled flag of the component registered as "LockerObject",
// found by that name, so the switch does not depend on the lockers' code.
#include <vector>

#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class EnableDisableItems : public Component {
 public:
  static void describe(TypeBuilder<EnableDisableItems>& t);

  // The switch of the current place; the newest one created wins.
  static inline Ref<EnableDisableItems> instance;

  // Tappable props, switched through their 2D collider.
  std::vector<Ref<SceneObject>> tapObject;
  // Draggable props and characters, switched through their Interactable's isAllowToDrag.
  std::vector<Ref<SceneObject>> dragObject;
  std::vector<Ref<SceneObject>> characterObject;
  // Storage lockers, switched through their LockerObject component.
  std::vector<Ref<SceneObject>> lockers;
  // Screen buttons, switched through pressability and the colour of their image.
  std::vector<Ref<SceneObject>> buttons;
  // Screen pictures, switched by activating and deactivating them.
  std::vector<Ref<SceneObject>> uiImages;
  // Enabling the items also enables the place's camera controller.
  bool hasCameraController = true;
  // Only one finger is tracked in this place.
  bool disableMutliTouch = true;

  void DisableInteractiveItems();
  void EnableInteractiveItems();
  // A disabling is outstanding: a popup opening over another one leaves the enabling to it.
  bool itemsDisabled() const { return disabled_; }
  // The object is a prop or character that this switch holds still and will let move again: its
  // own draggability is true though its Interactable says false for now (a place saved on its way
  // out through a popup keeps its toys movable).
  bool holdsStill(const SceneObject& object) const;

 protected:
  void awake() override;
  void start() override;

 private:
  void disableButtons();
  void enableButtons();

  // Indexes of the entries that were already off when the items were disabled.
  std::vector<int> tapObjectWhichAreFalse;
  std::vector<int> dragObjectWhichAreFalse;
  std::vector<int> characterObjectWhichAreFalse;
  std::vector<int> lockersObjectWhichAreDisabled;
  std::vector<int> buttonsWhichAreFalse;
  std::vector<int> uiImagesWhichAreFalse;
  // How the already-off buttons looked (image colour, active flag), so they get their own look
  // back instead of staying hidden; entry i belongs to buttonsWhichAreFalse[i].
  struct ButtonLook {
    Color color;
    bool active = true;
  };
  std::vector<ButtonLook> buttonLooks;
  // Indexes of the pressable video buttons that were hidden when the items were disabled.
  std::vector<int> hiddenVideoButtons;
  bool disabled_ = false;  // switched off and not yet back on
};

}  // namespace playtown
