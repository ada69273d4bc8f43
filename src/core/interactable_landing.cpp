// Where a dropped prop lands: an area near the drop point, then one straight below it; on an
// area the nearest free place point, or the area itself when it has none; otherwise the ground
// (or, for a balloon, the ceiling); failing all of these, home. Also the nearest free point and
// the placement sound, which characters and attachers reuse.
#include <limits>
#include <string>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/landing_queries.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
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

bool isListed(const Interactable& prop, const Collider2D& collider) {
  for (const Ref<Collider2D>& area : prop.arrayOfAreasToCollideWith)
    if (area.get() == &collider) return true;
  return false;
}

// The holder of a collider that is an area for this prop, or nullptr.
PlacingObjectData* areaFor(const Interactable& prop, const Collider2D& collider) {
  PlacingObjectData* holder = enabledHolder(collider);
  return holder && isListed(prop, collider) ? holder : nullptr;
}

void playOwnState(const SceneObject& o, const std::shared_ptr<const AnimationClip>& clip) {
  if (!clip) return;
  if (auto* animator = o.getComponent<Animator>()) animator->play(clip->stateName);
}

void setCharacterAnimatorEnabled(PlacingObjectData& area, bool enabled) {
  if (!area.characterObject) return;
  if (auto* animator = area.characterObject->getComponent<Animator>()) animator->setEnabled(enabled);
}

void seatNear(Interactable& prop, PlacingObjectData& area) {
  SceneObject& o = prop.object();
  o.setParent(&area.object());
  o.setLocalScale(prop.originalScale);
  if (area.isToUseWorldSpace)
    prop.ChangeMySortingOrderAccordingToWorld();
  else
    prop.ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), Interactable::kSceneLayer);
  if (area.sortObjectAccordingToPlace) area.SortItemsAccordingToPlacingObject();
  playOwnState(o, prop.animationToTrigger);
  prop.lastInteractedWithObject = &area.object();
}

void seatBelow(Interactable& prop, PlacingObjectData& area, const SceneObject& hit) {
  SceneObject& o = prop.object();
  o.setParent(&area.object());
  o.setLocalScale(prop.originalScale);
  if (area.isToUseWorldSpace)
    prop.ChangeMySortingOrderAccordingToWorld();
  else
    prop.ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), Interactable::kDragLayer);
  Ref<PlacingObjectData> held(&area);
  Ref<SceneObject> moved(&o);
  const Vec3 to{o.position().x, hit.position().y, 0};
  prop.scene().tweens().move(o, to, kDownOntoAreaSeconds).onComplete([held, moved] {
    if (held && held->sortObjectAccordingToPlace) held->SortItemsAccordingToPlacingObject();
    if (moved) setSpriteLayer(*moved, false, Interactable::kDefaultLayer);
  });
  playOwnState(o, prop.animationToTrigger);
  prop.lastInteractedWithObject = &area.object();
}

// The layer a prop that arrived on a holder's point draws on. Its order is taken from the holder's
// reference sprite (just above it), so it takes that sprite's layer too: a cup in a character's
// hand draws over the hand, not behind the whole character on the lowest layer. A holder without
// a reference sprite keeps the place's layer for held props.
std::string_view heldPropLayer(const PlacingObjectData& area) {
  const SpriteRenderer* reference = area.objectForReference_SP.get();
  return !area.isManualMode && reference ? std::string_view(reference->sortingLayerName) : Interactable::kDefaultLayer;
}

// What follows the move onto the point: the area hears of the arrival, a hand re-sorts the
// place and lets its character move again, and the prop leaves "Drag_Layer".
void arrivedOnPoint(Form form, SceneObject& prop, PlacingObjectData* area, SceneObject* point) {
  if (!area) {
    setSpriteLayer(prop, false, Interactable::kDefaultLayer);
    return;
  }
  area->OnObjectPlaced.raise(point);
  const SceneObject& holder = area->object();
  if (holder.compareTag(kHandTag)) {
    if (Camera* camera = Camera::main(*prop.scene()))
      if (auto* manager = camera->object().getComponent<SortOrderManager>()) manager->SortItems();
    setCharacterAnimatorEnabled(*area, true);
    setSpriteLayer(prop, false, heldPropLayer(*area));
  } else if (holder.compareTag(kFaceTag) && form != Form::Balloon) {
    setCharacterAnimatorEnabled(*area, true);
  } else {
    if (area->sortObjectAccordingToPlace) area->SortItemsAccordingToPlacingObject();
    setSpriteLayer(prop, false, heldPropLayer(*area));
  }
}

void putOnPoint(Interactable& prop, Form form, PlacingObjectData& area, SceneObject& point) {
  SceneObject& o = prop.object();
  const SceneObject& holder = area.object();
  prop.PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
  o.setParent(&point);
  o.setLocalScale(prop.originalScale);
  o.setLocalEulerAngles(prop.originalRotation);
  if (area.isToUseWorldSpace)
    prop.ChangeMySortingOrderAccordingToWorld();
  else
    prop.ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), holder.compareTag(kTrashTag)
                                                                                 ? Interactable::kSceneLayer
                                                                                 : Interactable::kDragLayer);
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
    playOwnState(o, area.clipToPlay);
  } else if (form != Form::Downward && prop.animationToTrigger) {
    // The area's own animation takes the prop over, right on the point.
    tweens.pause(&o);
    o.setLocalPosition({0, 0, 0});
    playOwnState(holder, prop.animationToTrigger);
    if (auto* areaProp = holder.getComponent<Interactable>()) areaProp->isAllowToChangeAnimation = false;
  }
  prop.lastInteractedWithObject = &area.object();
}

// Seats the prop on an area (an area without points), or puts it on the nearest free point of
// the first listing of the collider that has one. False when every point is taken.
bool takeArea(Interactable& prop, Form form, const Collider2D& collider, PlacingObjectData& area,
              const SceneObject* hit) {
  if (area.arrayOfPoints.empty()) {
    if (form == Form::Downward)
      seatBelow(prop, area, *hit);
    else
      seatNear(prop, area);
    return true;
  }
  for (std::size_t index = 0; index < prop.arrayOfAreasToCollideWith.size(); ++index) {
    if (prop.arrayOfAreasToCollideWith[index].get() != &collider) continue;
    const std::int32_t k = prop.FindNearestAvailableChildPointInArea(static_cast<std::int32_t>(index));
    if (k < 0) continue;
    putOnPoint(prop, form, area, *area.arrayOfPoints[static_cast<std::size_t>(k)]);
    return true;
  }
  return false;
}

std::vector<Collider2D*> dropProbe(Interactable& prop) {
  return collidersAround(prop.scene(), prop.object().position().xy(), prop.boundsArea * 0.25f);
}

}  // namespace

void Interactable::InteractedWith() {
  const Vec2 here = object().position().xy();

  if (object().compareTag(kBalloonTag)) {
    bool touchesCeiling = false;
    for (Collider2D* collider : dropProbe(*this)) {
      if (PlacingObjectData* area = areaFor(*this, *collider)) {
        logDebug("Object is dragged inside an area");
        isOnGround = false;
        if (takeArea(*this, Form::Balloon, *collider, *area, nullptr)) return;
      } else if (!enabledHolder(*collider) && collider->object().compareTag(kCeilingTag)) {
        touchesCeiling = true;
      }
    }
    if (touchesCeiling) {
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
        ChangeMySortingOrderAccordingToWorld();
        return;
      }
  } else {
    bool ground = false;
    for (Collider2D* collider : dropProbe(*this)) {
      if (PlacingObjectData* area = areaFor(*this, *collider)) {
        logDebug("Object is dragged inside an area");
        isOnGround = false;
        if (takeArea(*this, Form::Near, *collider, *area, nullptr)) return;
      } else if (!enabledHolder(*collider) && collider->object().compareTag(kGroundTag)) {
        isOnGround = true;
        ground = true;
      }
    }
    if (ground) {
      ChangeMySortingOrderAccordingToWorld();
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
    for (const RaycastHit2D& hit : below) {
      if (PlacingObjectData* area = areaFor(*this, *hit.collider)) {
        logDebug("We raycasted and get an area with points or nor..");
        isOnGround = false;
        if (takeArea(*this, Form::Downward, *hit.collider, *area, &hit.collider->object())) return;
      } else if (!enabledHolder(*hit.collider) && hit.collider->object().compareTag(kGroundTag)) {
        ground = true;
      }
    }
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

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<const AudioClip>>& PODSounds,
                                               bool isLoop, AudioSource* mySource) {
  Random& random = scene().hasRuntime() ? runtime().random() : playtown::random();
  auto pick = [&](const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    return clips[random.range(0, static_cast<int>(clips.size()))];
  };
  auto playEffect = [](std::shared_ptr<const AudioClip> clip) {
    if (SoundManager::instance) SoundManager::instance->PlayEffect(std::move(clip));
  };
  if (!PODSounds.empty()) {
    auto clip = pick(PODSounds);
    if (!isLoop) {
      playEffect(std::move(clip));
    } else if (mySource) {
      mySource->clip = std::move(clip);
      mySource->play();
    }
  } else if (!arrayOfObjectPlacedSounds.empty()) {
    if (isLoopType)
      PlayLoopSound();
    else
      playEffect(pick(arrayOfObjectPlacedSounds));
  }
}

}  // namespace playtown
