/*
 * Works out the draw order for props put on a holder and readies the holder's points, trigger
 * collider and loop source. Enabling collects the points and reads the reference sprite's order;
 * start then sets up the collider and the sound. Every later read through getSortingOrderToPlace
 * follows the reference sprite again, so the stored order is only as fresh as the last read, and
 * the height sort numbers the held props up from it.
 */
#include "core/placing_object_data.h"

#include <limits>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/loop_source.h"
#include "core/sort_order_manager.h"
#include "platform/audio/audio_source.h"

namespace playtown {

void PlacingObjectData::describe(TypeBuilder<PlacingObjectData>& t) {
  t.field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset)
      .field("sortObjectAccordingToPlace", &PlacingObjectData::sortObjectAccordingToPlace)
      .field("isToUseWorldSpace", &PlacingObjectData::isToUseWorldSpace)
      .field("isManualMode", &PlacingObjectData::isManualMode)
      .field("objectForReference_SP", &PlacingObjectData::objectForReference_SP)
      .field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject)
      .field("characterObject", &PlacingObjectData::characterObject)
      .field("isAutoGet", &PlacingObjectData::isAutoGet)
      .field("arrayOfPoints", &PlacingObjectData::arrayOfPoints)
      .field("clipToPlay", &PlacingObjectData::clipToPlay)
      .field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds)
      .field("isLoopType", &PlacingObjectData::isLoopType)
      .field("ClipVolume", &PlacingObjectData::ClipVolume)
      .field("myAudioSource", &PlacingObjectData::myAudioSource)
      .field("myCollider2D", &PlacingObjectData::myCollider2D)
      .operation("SortItemsAccordingToPlacingObject", &PlacingObjectData::SortItemsAccordingToPlacingObject)
      .operation("PlayObjectPlacedEvent", &PlacingObjectData::PlayObjectPlacedEvent)
      .operation("StopLoopSound", &PlacingObjectData::StopLoopSound);
}

void PlacingObjectData::onEnable() {
  if (isAutoGet) {
    // Emptied first, so enabling again does not list the children twice; points set in the scene
    // file are replaced as well.
    arrayOfPoints.clear();
    for (SceneObject* child : object().children()) arrayOfPoints.emplace_back(child);
  }
  followReferenceSprite();
}

void PlacingObjectData::start() {
  // Props test against the holder's collider when they land; as a trigger it pushes nothing.
  myCollider2D = object().getComponent<Collider2D>();
  if (myCollider2D) myCollider2D->isTrigger = true;
  if (isLoopType) useOwnLoopSource(object(), myAudioSource, ClipVolume);
}

void PlacingObjectData::followReferenceSprite() {
  if (isManualMode || !objectForReference_SP) return;
  // A re-sort held back by a batch has to run first, or the reference sprite could still show its
  // order from before that re-sort.
  SortOrderManager::beforeRead();
  const int reference = objectForReference_SP->sortingOrder();
  // A reference at the very top of the range keeps props at its order instead of wrapping.
  sortingOrderOfPlacingObject =
      reference < std::numeric_limits<std::int32_t>::max() ? reference + 1 : reference;
}

std::int32_t PlacingObjectData::getSortingOrderToPlace() {
  followReferenceSprite();
  return sortingOrderOfPlacingObject;
}

void PlacingObjectData::SortItemsAccordingToPlacingObject() {
  std::vector<Interactable*> held = object().getComponentsInChildren<Interactable>();
  std::vector<float> heights;
  heights.reserve(held.size());
  for (Interactable* prop : held) heights.push_back(prop->object().position().y);
  sortHighestFirst(held, heights);
  std::int32_t order = getSortingOrderToPlace();
  // Starts at the second prop, as the highest keeps its orders. One count runs on across the
  // props: with the reference sprite at 10 the placing order is 11, so the second prop's sprites
  // get 12, 13 and so on, and the third prop continues from there.
  for (std::size_t i = 1; i < held.size(); ++i)
    forEachInHierarchy<SpriteRenderer>(held[i]->object(), false, [&](SpriteRenderer& s) {
      // Once the count reaches the top of the range, the remaining sprites share that order, as
      // one more step would overflow.
      if (order < std::numeric_limits<std::int32_t>::max()) ++order;
      s.setSortingOrder(order);
    });
}

void PlacingObjectData::PlayObjectPlacedEvent(SceneObject* pointObject) { OnObjectPlaced.raise(pointObject); }

void PlacingObjectData::StopLoopSound() { stopLoopSource(myAudioSource.get()); }

void setHolderCollidersEnabled(const SceneObject& prop, bool enabled) {
  for (PlacingObjectData* holder : prop.getComponentsInChildren<PlacingObjectData>(true))
    if (auto* collider = holder->object().getComponent<Collider2D>()) collider->setEnabled(enabled);
}

PLAYTOWN_REGISTER_COMPONENT(PlacingObjectData)

}  // namespace playtown
