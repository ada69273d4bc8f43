#include "core/attacher_objects.h"

#include <string>

#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/thread_handler.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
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
  threadUsing.reset();
  endPoint.reset();
}

void AttacherObjects::start() {
  Interactable::start();
  initialPosition = object().localPosition();
}

void AttacherObjects::lateUpdate() {
  if (endPoint && endingMovingPoint) endPoint->setPosition(endingMovingPoint->position());
  // Whichever of the two comes first in the frame, the thread ends on the knot where it is now.
  if (ThreadRenderer* thread = threadUsing.get()) thread->followPoints();
}

void AttacherObjects::makeThread() {
  if (!threadTemplate) return;
  SceneObject& copy = scene().instantiate(*threadTemplate);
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

void AttacherObjects::InteractedWith() {
  // The drop test measures the prop's own sprite as it is now (a point without one).
  auto* own = object().getComponent<SpriteRenderer>();
  const float radius = own ? own->bounds().w * 0.25f : 0;
  const std::vector<Collider2D*> found =
      Physics2D::overlapCircleAll(scene(), object().position().xy(), radius);
  for (std::size_t c = 0; c < found.size(); ++c) {
    Collider2D* collider = found[c];
    auto* holder = collider->object().getComponent<PlacingObjectData>();
    if (!holder) continue;
    const bool taken = tryEachListingOf(*collider, [&](std::int32_t index) {
      logDebug("Attacher Object is dragged inside an area " + std::to_string(c));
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
      playPlacedSoundOf(*holder);
      object().setParent(point);
      object().setLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(holder->getSortingOrderToPlace(), kSceneLayer);
      Tweens& tweens = scene().tweens();
      tweens.rotate(object(), {0, 0, kHangingAngle}, kSnapSeconds);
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
  ResetAttacherObject();
}

void AttacherObjects::putThreadOnSceneLayer() {
  // The item mover lifted the thread to "Drag_Layer" with the prop.
  if (thread)
    if (auto* line = thread->getComponent<LineRenderer>()) line->sortingLayerName = kSceneLayer;
}

void AttacherObjects::ResetAttacherObject() {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kSceneLayer);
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
