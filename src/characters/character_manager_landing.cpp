// Where a released character goes: an area of its own around the drop point, ground there, an
// area or ground straight below, otherwise back to where its drag began (one more landing there)
// or into the character bar. Also the depth order of a character standing on the ground.
#include <algorithm>
#include <limits>

#include "characters/character_manager.h"
#include "characters/item_mover.h"
#include "core/draw_order.h"
#include "core/game_layers.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr float kAreaProbeRadius = 0.15f;
constexpr float kDownwardRayLength = 3;
constexpr float kSeatSeconds = 0.25f;
constexpr float kSlideSeconds = 0.5f;
// The depth bonus looks at the characters whose colliders reach within this radius and who
// stand at most kStandingOnDistance away.
constexpr float kNeighbourRadius = 2;
constexpr float kStandingOnDistance = 0.1f;
constexpr std::string_view kGroundTag = "Ground";

// Orders far outside any place saturate instead of wrapping around.
std::int32_t saturatedSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(std::clamp<long long>(static_cast<long long>(a) + b,
                                                         std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void CharacterManager::InteractedWith() {
  object().setLayer(layers::kInteractableObject);
  isInCharacterBar = false;
  for (const auto& hand : arrayOfHands)
    if (hand) hand->setActive(true);
  if (auto* own = object().getComponent<PlacingObjectData>()) own->setEnabled(true);
  // An item placed on the character drives its animation: only settle on the ground.
  if (!isAllowToChangeAnimation) {
    DetectNearestGround(true);
    return;
  }

  const Vec3 here = object().position();
  bool groundSeen = false;
  for (Collider2D* collider : Physics2D::overlapCircleAll(scene(), here.xy(), kAreaProbeRadius)) {
    if (auto* area = collider->object().getComponent<PlacingObjectData>()) {
      if (landOnArea(*collider, *area, false)) return;
    } else if (collider->object().compareTag(kGroundTag)) {
      isOnGround = true;
      groundSeen = true;
    }
  }
  if (groundSeen) {
    ChangeMySortingOrderAccordingToWorld();
    return;
  }

  const std::vector<RaycastHit2D> hits =
      Physics2D::raycastAll(scene(), here.xy(), {0, -1}, kDownwardRayLength);
  if (hits.empty()) {
    ResetMyCharacter();
    return;
  }
  for (const RaycastHit2D& hit : hits) {
    if (auto* area = hit.collider->object().getComponent<PlacingObjectData>()) {
      isOnGround = false;
      if (landOnArea(*hit.collider, *area, true)) return;
    } else if (hit.collider->object().compareTag(kGroundTag)) {
      isOnGround = true;
      groundSeen = true;
    }
  }
  if (groundSeen)
    DetectNearestGround(false);
  else
    ResetMyCharacter();
}

bool CharacterManager::landOnArea(Collider2D& collider, PlacingObjectData& area, bool foundBelow) {
  // A collider listed twice gets two tries; one with no free point hands over to the next.
  for (std::size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != &collider) continue;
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
    const std::int32_t k = FindNearestAvailableChildPointInArea(static_cast<std::int32_t>(i));
    if (k < 0) continue;
    seatOnPoint(area, *area.arrayOfPoints[static_cast<std::size_t>(k)]);
    return true;
  }
  return false;
}

void CharacterManager::seatOnPoint(PlacingObjectData& area, SceneObject& point) {
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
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
  if (area.clipToPlay)
    if (auto* animator = object().getComponent<Animator>()) animator->play(area.clipToPlay->stateName);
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

void CharacterManager::ResetMyCharacter() {
  const Vec3 dragStart = ItemMover::previousPosition;
  if (dragStart.y < kBarTopY) {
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
  std::int32_t bonus = 0;
  for (Collider2D* collider :
       Physics2D::overlapCircleAll(scene(), here.xy(), kNeighbourRadius, 1u << layers::kInteractableObject)) {
    const SceneObject& o = collider->object();
    // Its own colliders, not every character of its name: a copy is named like its original.
    if (&o == &object()) continue;
    auto* other = o.getComponent<CharacterManager>();
    if (!other || distance(o.position(), here) > kStandingOnDistance) continue;
    bonus = std::max(bonus, other->GetHighestSortingOrder());
  }
  ChangeMySortingOrderAccordingToPlace(saturatedSum(bonus, depthOrder(screenHeightFromCenter, here.y)),
                                       kSceneLayer);
  if (!isOnGround) return;
  if (Camera* camera = Camera::main(scene()))
    if (auto* manager = camera->object().getComponent<SortOrderManager>()) manager->SortItems();
}

}  // namespace playtown
