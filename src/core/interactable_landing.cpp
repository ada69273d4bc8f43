// Where a dropped prop lands: an area near the drop point, then one straight below it; on an
// area the nearest free place point, or the area itself when it has none; otherwise the ground
// (or, for a balloon, the ceiling); failing all of these, home. Also the nearest free point and
// the placement sound, which characters and attachers reuse.
#include <limits>
#include <string>

#include "core/animations.h"
#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/landing_queries.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/runtime_defaults.h"
#include "core/sort_order_manager.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

using namespace landing;

constexpr float kOntoPointSeconds = 0.25f;
constexpr float kDownOntoAreaSeconds = 0.5f;

// The three ways a prop comes onto a place point: a balloon, a prop dropped onto the area, a
// prop that found the area straight below the drop point.
enum class Form { Balloon, Near, Downward };

// The holder of a collider that is an area for this prop, or nullptr.
PlacingObjectData* areaFor(const Interactable& prop, const Collider2D& collider) {
  PlacingObjectData* holder = enabledHolder(collider);
  const bool listed = prop.tryEachListingOf(collider, [](std::int32_t) { return true; });
  if (!holder || !listed) return nullptr;
  // On its way home a prop passes bins by: a bin sends it home again, which would start over
  // and over when its home holder is full.
  return holder->isTouchedObjectReset && prop.isLandingFromHome() ? nullptr : holder;
}

void setCharacterAnimatorEnabled(PlacingObjectData& area, bool enabled) {
  if (!area.characterObject) return;
  if (auto* animator = area.characterObject->getComponent<Animator>()) animator->setEnabled(enabled);
}

// The prop's draw order on an area: the area's order on `layer`, or the ground's depth order when
// the area asks for it.
void drawAtAreaOrder(Interactable& prop, PlacingObjectData& area, std::string_view layer) {
  if (area.isToUseWorldSpace)
    prop.ChangeMySortingOrderAccordingToWorld();
  else
    prop.ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), layer);
}

// The prop becomes part of an area without points, at its own scale.
void joinArea(Interactable& prop, PlacingObjectData& area, std::string_view layer) {
  prop.object().setParent(&area.object());
  prop.object().setLocalScale(prop.originalScale);
  drawAtAreaOrder(prop, area, layer);
}

void seatNear(Interactable& prop, PlacingObjectData& area) {
  SceneObject& o = prop.object();
  joinArea(prop, area, kSceneLayer);
  if (area.sortObjectAccordingToPlace) area.SortItemsAccordingToPlacingObject();
  playClipState(o, prop.animationToTrigger);
  prop.lastInteractedWithObject = &area.object();
}

void seatBelow(Interactable& prop, PlacingObjectData& area, const SceneObject& hit) {
  SceneObject& o = prop.object();
  joinArea(prop, area, kDragLayer);
  Ref<PlacingObjectData> held(&area);
  Ref<SceneObject> moved(&o);
  const Vec3 to{o.position().x, hit.position().y, 0};
  prop.scene().tweens().move(o, to, kDownOntoAreaSeconds).onComplete([held, moved] {
    if (held && held->sortObjectAccordingToPlace) held->SortItemsAccordingToPlacingObject();
    if (moved) setPropLayer(*moved, PropRenderers::kLanding, kDefaultLayer);
  });
  playClipState(o, prop.animationToTrigger);
  prop.lastInteractedWithObject = &area.object();
}

// The layer a prop that arrived on a holder's point draws on. Its order is taken from the holder's
// reference sprite (just above it), so it takes that sprite's layer too: a cup in a character's
// hand draws over the hand, not behind the whole character on the lowest layer. A holder without
// a reference sprite keeps the place's layer for held props.
std::string_view heldPropLayer(const PlacingObjectData& area) {
  const SpriteRenderer* reference = area.objectForReference_SP.get();
  return !area.isManualMode && reference ? std::string_view(reference->sortingLayerName) : kDefaultLayer;
}

// What follows the move onto the point: the area hears of the arrival, a hand re-sorts the
// place and lets its character move again, and the prop leaves "Drag_Layer".
void arrivedOnPoint(Form form, SceneObject& prop, PlacingObjectData* area, SceneObject* point) {
  if (!area) {
    setPropLayer(prop, PropRenderers::kLanding, kDefaultLayer);
    return;
  }
  area->OnObjectPlaced.raise(point);
  const SceneObject& holder = area->object();
  if (holder.compareTag(kHandTag)) {
    sortGroundOfPlace(*prop.scene());
    setCharacterAnimatorEnabled(*area, true);
    setPropLayer(prop, PropRenderers::kLanding, heldPropLayer(*area));
  } else if (holder.compareTag(kFaceTag) && form != Form::Balloon) {
    setCharacterAnimatorEnabled(*area, true);
  } else {
    if (area->sortObjectAccordingToPlace) area->SortItemsAccordingToPlacingObject();
    setPropLayer(prop, PropRenderers::kLanding, heldPropLayer(*area));
  }
}

void putOnPoint(Interactable& prop, Form form, PlacingObjectData& area, SceneObject& point) {
  SceneObject& o = prop.object();
  const SceneObject& holder = area.object();
  prop.playPlacedSoundOf(area);
  o.setParent(&point);
  o.setLocalScale(prop.originalScale);
  o.setLocalEulerAngles(prop.originalRotation);
  drawAtAreaOrder(prop, area, holder.compareTag(kTrashTag) ? kSceneLayer : kDragLayer);
  if (holder.compareTag(kHandTag) || (holder.compareTag(kFaceTag) && form != Form::Balloon))
    setCharacterAnimatorEnabled(area, false);

  Tweens& tweens = prop.scene().tweens();
  Ref<SceneObject> moved(&o);
  Ref<PlacingObjectData> held(&area);
  Ref<SceneObject> arrivedOn(&point);
  tweens.move(o, point.position(), kOntoPointSeconds).onComplete([form, moved, held, arrivedOn] {
    if (moved) arrivedOnPoint(form, *moved, held.get(), arrivedOn.get());
  });
  if (area.isTouchedObjectReset) {
    // A bin: the prop shrinks away on the point, then reappears at home. Both tweens end in the
    // same frame; the move's completion runs first, as it was started first.
    Ref<Interactable> shrinking(&prop);
    tweens.scale(o, {0, 0, 0}, kOntoPointSeconds).onComplete([shrinking] {
      if (shrinking) shrinking->ResetMe();
    });
    if (form != Form::Downward) return;
  }
  if (area.clipToPlay) {
    playClipState(o, area.clipToPlay);
  } else if (form != Form::Downward && prop.animationToTrigger) {
    // The area's own animation takes the prop over, right on the point.
    tweens.pause(&o);
    o.setLocalPosition({0, 0, 0});
    // It is on the point now: the completion of the paused move would never run, and the prop
    // would stay on "Drag_Layer" (and a hand's character held still), so finish the arrival here.
    arrivedOnPoint(form, o, &area, &point);
    playClipState(holder, prop.animationToTrigger);
    if (auto* areaProp = holder.getComponent<Interactable>()) areaProp->isAllowToChangeAnimation = false;
  }
  prop.lastInteractedWithObject = &area.object();
}

// Seats the prop on an area (an area without points), or puts it on the nearest free point of
// the first listing of the collider that has one. False when every point is taken. `hit` is the
// collider's object, where a prop found below slides down to.
bool takeArea(Interactable& prop, Form form, const Collider2D& collider, PlacingObjectData& area,
              const SceneObject* hit) {
  if (area.arrayOfPoints.empty()) {
    if (form == Form::Downward)
      seatBelow(prop, area, *hit);
    else
      seatNear(prop, area);
    return true;
  }
  return prop.tryEachListingOf(collider, [&](std::int32_t index) {
    SceneObject* point = prop.freePointOfListing(index);
    if (point) putOnPoint(prop, form, area, *point);
    return point != nullptr;
  });
}

std::vector<Collider2D*> dropProbe(Interactable& prop) {
  return collidersAround(prop.scene(), prop.object().position().xy(), prop.boundsArea * 0.25f);
}

// What one scan of the colliders at a drop found.
struct Scan {
  bool landed = false;   // an area took the prop
  bool surface = false;  // a collider with the surface's tag that is no enabled holder was among them
};

// The landing's scan, in the colliders' order: the first of this prop's areas that takes it ends
// the scan; every area tried first clears isOnGround. A surface (the ground, or a balloon's
// ceiling) is only noted, except that a prop dropped right onto the ground stands on it from here
// on; one that finds the ground below glides there and stands on it when it arrives.
Scan scanForArea(Interactable& prop, Form form, const std::vector<Collider2D*>& colliders,
                 std::string_view surface) {
  Scan scan;
  for (Collider2D* collider : colliders) {
    if (PlacingObjectData* area = areaFor(prop, *collider)) {
      logDebug(form == Form::Downward ? "We raycasted and get an area with points or nor.."
                                      : "Object is dragged inside an area");
      prop.isOnGround = false;
      if (takeArea(prop, form, *collider, *area, &collider->object())) {
        scan.landed = true;
        return scan;
      }
    } else if (!enabledHolder(*collider) && collider->object().compareTag(surface)) {
      if (form == Form::Near) prop.isOnGround = true;
      scan.surface = true;
    }
  }
  return scan;
}

}  // namespace

void Interactable::InteractedWith() {
  const Vec2 here = object().position().xy();

  if (object().compareTag(kBalloonTag)) {
    const Scan near = scanForArea(*this, Form::Balloon, dropProbe(*this), kCeilingTag);
    if (near.landed) return;
    if (near.surface) {
      drawAtCeilingOrder(object());
      return;
    }
    for (const RaycastHit2D& hit : castRay(scene(), here, kUp))
      if (hit.collider->object().compareTag(kCeilingTag)) {
        DetectNearestCeiling(false);
        return;
      }
    ResetMe();
    return;
  }

  if (DetectOnlyGroundWithinSomething) {
    for (Collider2D* collider : dropProbe(*this))
      if (collider->object().compareTag(kGroundTag)) {
        playFloorLanding();
        ChangeMySortingOrderAccordingToWorld();
        return;
      }
  } else {
    const Scan near = scanForArea(*this, Form::Near, dropProbe(*this), kGroundTag);
    if (near.landed) return;
    if (near.surface) {
      settleOnFloor();
      return;
    }
  }

  if (!isCheckDownwards) {
    DetectNearestGround(false);
    return;
  }

  const std::vector<RaycastHit2D> below = castRay(scene(), here, kDown);
  bool ground = false;
  if (DetectOnlyGroundWithinNothing) {
    for (const RaycastHit2D& hit : below) ground = ground || hit.collider->object().compareTag(kGroundTag);
  } else {
    const Scan scan = scanForArea(*this, Form::Downward, collidersHit(below), kGroundTag);
    if (scan.landed) return;
    ground = scan.surface;
  }
  if (ground) {
    DetectNearestGround(false);
    return;
  }
  ResetMe();
}

std::int32_t Interactable::FindNearestAvailableChildPointInArea(std::int32_t Index) const {
  if (Index < 0 || Index >= static_cast<std::int32_t>(arrayOfAreasToCollideWith.size())) return -1;
  Collider2D* area = arrayOfAreasToCollideWith[Index].get();
  auto* holder = area ? area->object().getComponent<PlacingObjectData>() : nullptr;
  if (!holder) return -1;
  // Taken points score infinitely far, so no distance can ever make one win over a free point
  // (and a missing point counts as taken); the prop's own point scores -1, ties keep the first.
  constexpr float kTaken = std::numeric_limits<float>::infinity();
  const Vec3 here = object().position();
  std::int32_t result = -1;
  float best = kTaken;
  for (std::size_t i = 0; i < holder->arrayOfPoints.size(); ++i) {
    SceneObject* point = holder->arrayOfPoints[i].get();
    float score = kTaken;
    if (point && PlacingObjectData::isPointFree(*point))
      score = distance(here, point->position());
    else if (point && object().parent() == point)
      score = -1;
    if (score < best) {
      best = score;
      result = static_cast<std::int32_t>(i);
    }
  }
  return result;
}

SceneObject* Interactable::freePointOfListing(std::int32_t Index) const {
  const std::int32_t k = FindNearestAvailableChildPointInArea(Index);
  if (k < 0) return nullptr;
  // A point was found, so the listing's collider and its holder exist.
  auto* holder = arrayOfAreasToCollideWith[Index]->object().getComponent<PlacingObjectData>();
  return holder->arrayOfPoints[static_cast<std::size_t>(k)].get();
}

void Interactable::playPlacedSoundOf(PlacingObjectData& area) {
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
}

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<const AudioClip>>& PODSounds,
                                               bool isLoop, AudioSource* mySource) {
  Random& random = randomOf(*this);
  auto pick = [&](const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    return clips[random.range(0, static_cast<int>(clips.size()))];
  };
  if (!PODSounds.empty()) {
    auto clip = pick(PODSounds);
    if (!isLoop) {
      playEffectVaried(std::move(clip), random);
    } else if (mySource) {
      mySource->clip = std::move(clip);
      mySource->play();
    }
  } else if (!arrayOfObjectPlacedSounds.empty()) {
    if (isLoopType)
      PlayLoopSound();
    else
      playEffectVaried(pick(arrayOfObjectPlacedSounds), random);
  }
}

}  // namespace playtown
