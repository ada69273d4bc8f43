/*
 * Hangs a prop on a thread that is copied from a template at each enable and destroyed at each
 * disable. A drop runs InteractedWith, which looks for a holder under the prop and reparents the
 * prop to a hand's point, another place point or the area itself; failing that, the prop floats up
 * or goes home. lateUpdate finds the holding hand through the parent chain every frame, so the
 * drop code never has to tell the thread's start that the prop has changed place.
 */
#include "core/attacher_objects.h"

#include <cmath>
#include <string>

#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/thread_handler.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr float kSnapSeconds = 0.25f;
constexpr float kReturnSeconds = 0.25f;

}  // namespace

void AttacherObjects::describe(TypeBuilder<AttacherObjects>& t) {
  t.base<Interactable>()
      .field("startingStaticPoint", &AttacherObjects::startingStaticPoint)
      .field("endingMovingPoint", &AttacherObjects::endingMovingPoint)
      .field("threadTemplate", &AttacherObjects::threadTemplate)
      .field("threadColor", &AttacherObjects::threadColor)
      .field("threadWidth", &AttacherObjects::threadWidth)
      .field("threadUsing", &AttacherObjects::threadUsing)
      .field("endPoint", &AttacherObjects::endPoint)
      .field("initialPosition", &AttacherObjects::initialPosition)
      .field("minX", &AttacherObjects::minX)
      .field("maxX", &AttacherObjects::maxX)
      .field("minY", &AttacherObjects::minY)
      .field("maxY", &AttacherObjects::maxY)
      .field("thread", &AttacherObjects::thread)
      .operation("ResetAttacherObject", &AttacherObjects::ResetAttacherObject);
}

std::string AttacherObjects::validate() const {
  // A prop without a template is valid: makeThread returns at once and the thread steps in
  // lateUpdate are skipped.
  if (!threadTemplate) return {};
  const std::string which = "threadTemplate \"" + threadTemplate->path() + "\"";
  auto* renderer = threadTemplate->getComponent<ThreadRenderer>();
  if (!renderer) return which + " has no ThreadRenderer";
  if (renderer->arrayOfThreadPoints.empty()) return which + ": its ThreadRenderer lists no points";
  for (const Ref<SceneObject>& point : renderer->arrayOfThreadPoints)
    if (!point) return which + ": its ThreadRenderer lists a point that is null";
  if (!threadTemplate->getComponent<LineRenderer>()) return which + " has no LineRenderer";
  if (!threadTemplate->compareTag(kThreadTag))
    return which + " is not tagged \"" + std::string(kThreadTag) + "\"";
  return {};
}

void AttacherObjects::onEnable() { makeThread(); }

void AttacherObjects::onDisable() {
  // A thread whose prop is hidden or gone would hang from its anchor to nowhere; the next enable
  // makes a fresh one.
  if (thread) scene().destroy(*thread);
  thread.reset();
  // These two refer into the destroyed copy. Once they are cleared, the null checks in lateUpdate
  // and anchorThread skip the thread until makeThread sets them again.
  threadUsing.reset();
  endPoint.reset();
}

void AttacherObjects::start() {
  Interactable::start();
  initialPosition = object().localPosition();
}

void AttacherObjects::lateUpdate() {
  if (holdingHand()) {
    // Upright above the hand however the arm swings, drifting after it when she is carried.
    const Vec3 here = object().position();
    const Vec3 spot = heldSpot();
    const float frames = scene().time().deltaTime() * 60.0f;
    // Raising the remainder to the number of sixtieths passed makes the pace independent of the
    // frame rate. One sixtieth covers 0.25 of the way; two cover 1 - 0.75 * 0.75 = 0.4375, the
    // same as two single steps.
    const float share = 1.0f - std::pow(1.0f - kHeldFollowing, frames);
    object().setPosition(here + (spot - here) * share);
    object().setEulerAngles({0, 0, 0});
  }
  // The prop has to move before this, since an anchor or an ending point sitting on it moves
  // along. followPoints runs last so that it reads both ends in their final places.
  anchorThread();
  if (endPoint && endingMovingPoint) endPoint->setPosition(endingMovingPoint->position());
  // Whichever of the two comes first in the frame, the thread ends on the knot where it is now.
  if (ThreadRenderer* thread = threadUsing.get()) thread->followPoints();
}

void AttacherObjects::makeThread() {
  if (!threadTemplate) return;
  SceneObject& copy = scene().instantiate(*threadTemplate);
  // The template is usually an inactive object, so the copy is switched on explicitly.
  copy.setActive(true);
  thread = &copy;
  threadUsing = copy.getComponent<ThreadRenderer>();
  if (auto* line = copy.getComponent<LineRenderer>()) {
    // A solid, fully opaque colour along the whole thread.
    const Color solid{threadColor.r, threadColor.g, threadColor.b, 1};
    line->startColor = solid;
    line->endColor = solid;
    line->startWidth = threadWidth;
    line->endWidth = threadWidth;
  }
  if (!threadUsing || threadUsing->arrayOfThreadPoints.empty()) return;
  if (SceneObject* first = threadUsing->arrayOfThreadPoints.front().get(); first && startingStaticPoint)
    first->setPosition(startingStaticPoint->position());
  endPoint = threadUsing->arrayOfThreadPoints.back();
}

// Expects the chain prop, point, hand, so a prop parented straight to a hand without points does
// not count as held. The result is the point, not the hand, because the callers need its position
// and scale.
SceneObject* AttacherObjects::holdingHand() const {
  SceneObject* point = object().parent();
  SceneObject* hand = point ? point->parent() : nullptr;
  return hand && hand->compareTag(kHandTag) && hand->getComponent<PlacingObjectData>() ? point : nullptr;
}

Vec3 AttacherObjects::heldSpot() const {
  const SceneObject* point = holdingHand();
  if (!point) return object().position();
  const Vec3 p = point->position();
  // A point at y 2 with a world scale of 0.5 gives 2 + 1.5 * 0.5 = 2.75. The absolute value keeps
  // the spot above the hand when a parent is flipped.
  return {p.x, p.y + kHeldStringLength * std::abs(point->lossyScale().y), p.z};
}

// On a hand, the start is moved every frame. A tucked-in string has its anchor on the prop, so its
// start is also renewed every frame. With a fixed anchor the start is written back once, on the
// first pass after the hand is left; anchoredOnHand_ records that this is still due.
void AttacherObjects::anchorThread() {
  if (!threadUsing || threadUsing->arrayOfThreadPoints.empty()) return;
  SceneObject* first = threadUsing->arrayOfThreadPoints.front().get();
  if (!first) return;
  if (SceneObject* hand = holdingHand()) {
    first->setPosition(hand->position());
    anchoredOnHand_ = true;
  } else if (hasStringTuckedIn()) {
    anchoredOnHand_ = false;
    first->setPosition(startingStaticPoint->position());
  } else if (anchoredOnHand_) {
    anchoredOnHand_ = false;
    if (startingStaticPoint) first->setPosition(startingStaticPoint->position());
  }
}

void AttacherObjects::holdBy(PlacingObjectData& hand, SceneObject& point) {
  playPlacedSoundOf(hand);
  object().setParent(&point);
  object().setLocalScale(originalScale);
  object().setEulerAngles({0, 0, 0});
  ChangeMySortingOrderAccordingToPlace(hand.getSortingOrderToPlace(), kSceneLayer);
  putThreadOnSceneLayer();
  lastInteractedWithObject = &hand.object();
  // It floats up from where it was let go; the hand hears of it at once.
  hand.PlayObjectPlacedEvent(&point);
}

void AttacherObjects::InteractedWith() {
  // The drop test measures the prop's own sprite as it is now (a point without one).
  auto* own = object().getComponent<SpriteRenderer>();
  // A quarter of the sprite's width, so a sprite 2 units wide searches within 0.5 of its position.
  const float radius = own ? own->bounds().w * 0.25f : 0;
  const std::vector<Collider2D*> found =
      Physics2D::overlapCircleAll(scene(), object().position().xy(), radius);
  for (std::size_t c = 0; c < found.size(); ++c) {
    Collider2D* collider = found[c];
    auto* holder = collider->object().getComponent<PlacingObjectData>();
    if (!holder) continue;
    // The callback returns true once it has placed the prop. If no listing of this collider takes
    // it, the loop goes on to the next collider, so a full area does not block another one
    // overlapping it.
    const bool taken = tryEachListingOf(*collider, [&](std::int32_t index) {
      logDebug("Attacher Object is dragged inside an area " + std::to_string(c));
      // A holder without points only adopts the prop: no snap, tilt or PlayObjectPlacedEvent
      // follows.
      if (holder->arrayOfPoints.empty()) {
        object().setParent(&holder->object());
        object().setLocalScale(originalScale);
        playPlacedSoundOf(*holder);
        ChangeMySortingOrderAccordingToPlace(holder->getSortingOrderToPlace(), kSceneLayer);
        putThreadOnSceneLayer();
        lastInteractedWithObject = &holder->object();
        return true;
      }
      SceneObject* point = freePointOfListing(index);
      if (!point) return false;
      if (holder->object().compareTag(kHandTag)) {
        holdBy(*holder, *point);
        return true;
      }
      playPlacedSoundOf(*holder);
      object().setParent(point);
      object().setLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(holder->getSortingOrderToPlace(), kSceneLayer);
      Tweens& tweens = scene().tweens();
      tweens.rotate(object(), {0, 0, kHangingAngle}, kSnapSeconds);
      // The move ends 0.25 s later, when the holder, the point or the prop may be gone. The
      // callback therefore keeps Refs and tests the prop and the holder before calling them.
      Ref<PlacingObjectData> area(holder);
      Ref<SceneObject> arrivedOn(point);
      Ref<AttacherObjects> self(this);
      tweens.move(object(), point->position(), kSnapSeconds).onComplete([area, arrivedOn, self] {
        if (self) self->putThreadOnSceneLayer();
        if (area) area->PlayObjectPlacedEvent(arrivedOn.get());
      });
      // The item mover stops the holder's looping sound when the prop is taken off again.
      lastInteractedWithObject = &holder->object();
      return true;
    });
    if (taken) return;
  }
  // A balloon on no string of its own floats up as any free balloon does.
  if (hasStringTuckedIn()) {
    Interactable::InteractedWith();
    return;
  }
  ResetAttacherObject();
}

void AttacherObjects::putThreadOnSceneLayer() {
  // The item mover lifted the thread to "Drag_Layer" with the prop.
  if (thread)
    if (auto* line = thread->getComponent<LineRenderer>()) line->sortingLayerName = kSceneLayer;
}

void AttacherObjects::ResetAttacherObject() {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kSceneLayer);
  // The parent is set first because the scale, rotation and target position that follow are all
  // local to it.
  object().setParent(initParent.get());
  object().setLocalScale(originalScale);
  object().setLocalEulerAngles(originalRotation);
  Scene* place = &scene();
  scene().tweens().localMove(object(), initialPosition, kReturnSeconds).onComplete([place] {
    ThreadHandler::putThreadsOnLayer(*place, kSceneLayer);
  });
}

PLAYTOWN_REGISTER_COMPONENT(AttacherObjects)

}  // namespace playtown
