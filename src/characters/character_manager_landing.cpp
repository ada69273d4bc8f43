// Where a released character goes: an area of its own around the drop point, ground there, an
// area or ground straight below, otherwise back to where its drag began (one more landing there)
// or into the character bar. Also the depth order of a character standing on the ground.
#include <algorithm>
#include <optional>

#include "characters/character_manager.h"
#include "characters/item_mover.h"
#include "core/animations.h"
#include "core/clamping.h"
#include "core/draw_order.h"
#include "core/game_layers.h"
#include "core/landing_queries.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr float kAreaProbeRadius = 0.15f;
constexpr float kDownwardRayLength = 3;
constexpr float kSeatSeconds = 0.25f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kStepOutSeconds = 0.2f;
// The depth bonus looks at the characters whose colliders reach within this radius and who
// stand at most kStandingOnDistance away.
constexpr float kNeighbourRadius = 2;
constexpr float kStandingOnDistance = 0.1f;

}  // namespace

void CharacterManager::InteractedWith() {
  object().setLayer(layers::kInteractableObject);
  isInCharacterBar = false;
  setHandsActive(true);
  if (auto* own = object().getComponent<PlacingObjectData>()) own->setEnabled(true);
  // An item placed on the character drives its animation: only settle on the ground.
  if (!isAllowToChangeAnimation) {
    DetectNearestGround(true);
    return;
  }

  const Vec3 here = object().position();
  bool groundSeen = false;
  if (scanForArea(Physics2D::overlapCircleAll(scene(), here.xy(), kAreaProbeRadius), false, groundSeen))
    return;
  if (groundSeen) {
    // A full seat passed over after the ground was seen marked her off the ground; she stands
    // on it, and the floor's depth sorting must count her.
    isOnGround = true;
    playFloorLanding();
    standOutOfHiding();
    return;
  }

  const std::vector<RaycastHit2D> hits =
      Physics2D::raycastAll(scene(), here.xy(), {0, -1}, kDownwardRayLength);
  if (hits.empty()) {
    ResetMyCharacter();
    return;
  }
  if (scanForArea(landing::collidersHit(hits), true, groundSeen)) return;
  if (groundSeen)
    DetectNearestGround(false);
  else
    ResetMyCharacter();
}

bool CharacterManager::scanForArea(const std::vector<Collider2D*>& colliders, bool foundBelow,
                                   bool& groundSeen) {
  for (Collider2D* collider : colliders) {
    if (auto* area = collider->object().getComponent<PlacingObjectData>()) {
      // An area found below ends the stand on the ground even when it is not one of this
      // character's own.
      if (foundBelow) isOnGround = false;
      if (landOnArea(*collider, *area, foundBelow)) return true;
    } else if (collider->object().compareTag(kGroundTag)) {
      isOnGround = true;
      groundSeen = true;
    }
  }
  return false;
}

bool CharacterManager::landOnArea(Collider2D& collider, PlacingObjectData& area, bool foundBelow) {
  // A collider listed twice gets two tries; one with no free point hands over to the next.
  return tryEachListingOf(collider, [&](std::int32_t index) {
    logDebug(foundBelow ? "We raycasted and get an area with points or nor.."
                        : "Object is dragged inside an area");
    isOnGround = false;
    if (area.arrayOfPoints.empty()) {
      if (foundBelow)
        slideOntoArea(area, collider.object());
      else
        joinAreaHere(area);
      return true;
    }
    SceneObject* point = freePointOfListing(index);
    if (point) seatOnPoint(area, *point);
    return point != nullptr;
  });
}

void CharacterManager::seatOnPoint(PlacingObjectData& area, SceneObject& point) {
  playPlacedSoundOf(area);
  object().setParent(&point);
  object().setLocalScale(originalScale);
  Ref<CharacterManager> self(this);
  Ref<PlacingObjectData> seat(&area);
  Ref<SceneObject> seatPoint(&point);
  scene().tweens().move(object(), point.position(), kSeatSeconds).onComplete([self, seat, seatPoint] {
    if (!self || !seat) return;
    seat->PlayObjectPlacedEvent(seatPoint.get());
    self->ChangeMySortingOrderAccordingToPlace(seat->getSortingOrderToPlace(), kSceneLayer);
  });
  playClipState(object(), area.clipToPlay);
  lastInteractedWithObject = &area.object();
}

void CharacterManager::joinAreaHere(PlacingObjectData& area) {
  object().setParent(&area.object());
  object().setLocalScale(originalScale);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kSceneLayer);
  lastInteractedWithObject = &area.object();
}

void CharacterManager::slideOntoArea(PlacingObjectData& area, const SceneObject& hitObject) {
  object().setParent(&area.object());
  object().setLocalScale(originalScale);
  const Vec3 to{object().position().x, hitObject.position().y, 0};
  Ref<CharacterManager> self(this);
  Ref<PlacingObjectData> below(&area);
  scene().tweens().move(object(), to, kSlideSeconds).onComplete([self, below] {
    if (self && below)
      self->ChangeMySortingOrderAccordingToPlace(below->getSortingOrderToPlace(), kSceneLayer);
  });
  lastInteractedWithObject = &area.object();
}

void CharacterManager::standOutOfHiding() {
  // Let go behind a piece of furniture that would hide most of her (the bed when it is full),
  // she steps out in front of its feet first.
  SortOrderManager* manager = sortOrderManagerOf(scene());
  const std::optional<float> out = manager ? manager->heightOutOfHiding(object()) : std::nullopt;
  if (!out) {
    ChangeMySortingOrderAccordingToWorld();
    return;
  }
  Ref<CharacterManager> self(this);
  scene().tweens().moveAxis(object(), Tweens::Axis::Y, *out, kStepOutSeconds).onComplete([self] {
    if (self && self->isOnGround) self->ChangeMySortingOrderAccordingToWorld();
  });
}

void CharacterManager::ResetMyCharacter() {
  const Vec3 dragStart = ItemMover::previousPosition;
  // Landing from the bar itself (a restore lands every character again, those in their slots
  // too) she has no drag of her own: the drag start is the finger's last pick-up, of anything,
  // perhaps in the room left a while ago. She stays in the bar, in her own slot: let go of, it
  // is the empty one nearest to her.
  const bool inBar = object().position().y < barTopY();
  if (dragStart.y < barTopY() || inBar) {
    if (inBar) object().setParent(nullptr);
    object().setEulerAngles(originalRotation);
    object().setLocalScale(originalScale);
    goIntoBar();
    return;
  }
  logDebug("Here");
  // Detached first, so the home scale is the character's own and not its last parent's.
  object().setParent(nullptr);
  object().setEulerAngles(originalRotation);
  object().setLocalScale(originalScale);
  object().setPosition(dragStart);
  // One more landing from the drag start; a failure inside it leaves the character there.
  if (stopRecursion) return;
  stopRecursion = true;
  InteractedWith();
  stopRecursion = false;
}

void CharacterManager::ChangeMySortingOrderAccordingToWorld() {
  const Vec3 here = object().position();
  SceneObject* standsOn = highestDrawnAround(kNeighbourRadius, kStandingOnDistance, [](const SceneObject& o) {
    return o.getComponent<CharacterManager>() != nullptr;
  });
  const std::int32_t bonus = standsOn ? std::max(0, highestSpriteOrder(*standsOn)) : 0;
  // The ground's re-sort goes by height alone; this keeps her in front of the one she stands on.
  drawnInFrontOf = standsOn;
  ChangeMySortingOrderAccordingToPlace(saturatedSum(bonus, depthOrder(screenHeightFromCenter, here.y)),
                                       kSceneLayer);
  if (!isOnGround) return;
  sortGroundOfPlace(scene());
}

}  // namespace playtown
