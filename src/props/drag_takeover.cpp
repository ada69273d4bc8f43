#include "props/drag_takeover.h"

#include "core/drag_state.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "platform/animation/animator.h"

namespace playtown {

bool takeOverDrag(Interactable& prop) {
  SceneObject& o = prop.object();
  if (DragState::selectedItem.get() != &o) return false;
  DragState::selectedItem.reset();
  prop.isAllowToDrag = false;
  // What the item mover does for a released prop before it lands; without it the prop would
  // keep drawing on the drag layer, its holders would stay closed and its animation running.
  if (auto* animator = o.getComponent<Animator>()) {
    animator->setEnabled(false);
    animator->rebind();
  }
  prop.EndAction();
  for (PlacingObjectData* holder : o.getComponentsInChildren<PlacingObjectData>(true))
    if (auto* collider = holder->object().getComponent<Collider2D>()) collider->setEnabled(true);
  prop.ChangeMySortingOrderAccordingToPlace(prop.GetLowesetSortingOrder(), prop.initSortingLayer);
  return true;
}

}  // namespace playtown
