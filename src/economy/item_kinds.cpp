/*
 * Maps an item's components to kinds and switches each kind between locked and unlocked. isKind is
 * the single test of membership: firstKind runs it in the order of kItemKinds, and applyKind uses
 * it as a guard before it dereferences the component. An object can be several kinds at once, so
 * callers choose between applying the first match and applying several in turn. Tints and nested
 * colliders have helpers of their own, because most kinds do not handle them.
 */
#include "economy/item_kinds.h"

#include "characters/character_manager.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "economy/locker_object.h"
#include "platform/animation/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace playtown {

namespace {

// Also the prop's home record: a drop that sends it home must not give it back an old lock.
void allowDrag(Interactable& prop, bool allowed) {
  prop.isAllowToDrag = allowed;
  prop.InitialzeDrag();
}

}  // namespace

bool isKind(const SceneObject& item, ItemKind kind) {
  switch (kind) {
    case ItemKind::Character:
      return item.getComponent<CharacterManager>() != nullptr;
    case ItemKind::Holder:
      return item.getComponent<PlacingObjectData>() != nullptr;
    case ItemKind::ColliderProp:
      return item.getComponent<Collider2D>() != nullptr;
    case ItemKind::ScreenButton:
      return item.getComponent<Button>() != nullptr;
    case ItemKind::Locker:
      return item.getComponent<LockerObject>() != nullptr;
    case ItemKind::Prop:
      return item.getComponent<Interactable>() != nullptr;
  }
  // Reached only by a value outside the enumerators, since every listed kind returns above.
  return false;
}

// The order decides for items with several components: one with both a Collider2D and a
// LockerObject is reported as ColliderProp, and its locker has to be applied separately.
std::optional<ItemKind> firstKind(const SceneObject& item) {
  for (ItemKind kind : kItemKinds)
    if (isKind(item, kind)) return kind;
  return std::nullopt;
}

void applyKind(SceneObject& item, ItemKind kind, bool unlocked, bool touchAnimator) {
  if (!isKind(item, kind)) return;
  switch (kind) {
    case ItemKind::Character:
      allowDrag(*item.getComponent<CharacterManager>(), unlocked);
      // With touchAnimator false the animator keeps its present state, while dragging and tint
      // still change.
      if (Animator* animator = item.getComponent<Animator>(); animator && touchAnimator)
        animator->setEnabled(unlocked);
      for (Interactable* part : item.getComponentsInChildren<Interactable>()) allowDrag(*part, unlocked);
      tintActiveSprites(item, unlocked ? kWhite : kLockedCharacterTint);
      break;
    case ItemKind::Holder:
      // A prop on a place point is the one child of a point that has exactly one.
      for (const auto& point : item.getComponent<PlacingObjectData>()->arrayOfPoints) {
        // Points that are empty or hold two or more children are skipped, so their props keep
        // their drag state.
        if (!point || point->childCount() != 1) continue;
        if (auto* prop = point->child(0)->getComponent<Interactable>()) allowDrag(*prop, unlocked);
      }
      break;
    case ItemKind::ColliderProp:
      // Changes one collider of the item itself; colliders on child objects need
      // switchOnColliders.
      item.getComponent<Collider2D>()->setEnabled(unlocked);
      break;
    case ItemKind::ScreenButton:
      item.getComponent<Button>()->interactable = unlocked;
      if (Image* image = item.getComponent<Image>()) image->color = unlocked ? kWhite : kLockedTint;
      break;
    case ItemKind::Locker:
      item.getComponent<LockerObject>()->setEnabled(unlocked);
      break;
    case ItemKind::Prop:
      allowDrag(*item.getComponent<Interactable>(), unlocked);
      break;
  }
}

void tintAllSprites(SceneObject& item, Color color) {
  for (SpriteRenderer* sprite : item.getComponentsInChildren<SpriteRenderer>(true)) sprite->color = color;
}

void tintActiveSprites(SceneObject& item, Color color) {
  for (SpriteRenderer* sprite : item.getComponentsInChildren<SpriteRenderer>()) sprite->color = color;
}

void switchOnColliders(SceneObject& item, std::initializer_list<std::initializer_list<int>> paths) {
  for (const auto& path : paths) {
    SceneObject* found = &item;
    // Follows one index per level: {0, 1} means child 0 of the item, then child 1 of that. A
    // missing child makes the rest of the path null, and that path is skipped without affecting
    // the others.
    for (int index : path) found = found ? found->child(index) : nullptr;
    if (!found) continue;
    for (Collider2D* collider : found->getComponents<Collider2D>()) collider->setEnabled(true);
  }
}

}  // namespace playtown
