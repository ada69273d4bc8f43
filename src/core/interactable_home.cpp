// Sending a prop home: back to the parent, position, scale, rotation, draw order and flags it
// started with. A prop that started on a place point goes to the first free point of that
// holder; with every point taken, or under a plain parent, it lands again from a spot nearby.
#include <string>

#include "core/drag_state.h"
#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/landing_queries.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "platform/log.h"

namespace playtown {

namespace {

// Below a plain parent, the spot a prop lands again from.
constexpr Vec3 kBelowParent{0, -0.5f, 0};

// Free for this prop: nothing on the point but, perhaps, the prop itself.
bool isFreeFor(const SceneObject& point, const SceneObject& prop) {
  return point.childCount() == 0 || (point.childCount() == 1 && point.child(0) == &prop);
}

}  // namespace

void Interactable::ResetMe() {
  if (landingFromHome_) {
    stayAtHome();
    return;
  }
  SceneObject& o = object();
  SceneObject* home = initParent.get();
  auto restoreTransform = [&](SceneObject* parent, Vec3 localPosition) {
    o.setParent(parent);
    o.setLocalScale(originalScale);
    o.setLocalPosition(localPosition);
    o.setEulerAngles(originalRotation);
  };

  if (!home) {
    if (o.compareTag(kBalloonTag)) {
      // A balloon floats back to where its last drag began, under whatever holds it now.
      o.setLocalScale(originalScale);
      o.setLocalPosition(DragState::previousPosition);
      o.setEulerAngles(originalRotation);
    } else {
      restoreTransform(nullptr, originalPosition);
    }
    isOnGround = initIsOnGround;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, initSortingLayer);
  } else if (auto* area = home->getComponent<PlacingObjectData>()) {
    restoreTransform(home, originalPosition);
    logDebug("Resetting Item " + home->name());
    ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), initSortingLayer);
    if (area->sortObjectAccordingToPlace) area->SortItemsAccordingToPlacingObject();
    setPropLayer(o, PropRenderers::kLanding, initSortingLayer);
    isOnGround = initIsOnGround;
  } else if (!home->parent()) {
    restoreTransform(home, originalPosition);
    isOnGround = initIsOnGround;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, initSortingLayer);
  } else if (auto* holder = home->parent()->getComponent<PlacingObjectData>()) {
    SceneObject* lastPoint = nullptr;
    bool seated = false;
    for (const Ref<SceneObject>& ref : holder->arrayOfPoints) {
      SceneObject* point = ref.get();
      if (!point) continue;
      lastPoint = point;
      if (!isFreeFor(*point, o)) continue;
      restoreTransform(point, {0, 0, 0});
      const std::int32_t order = holder->getSortingOrderToPlace();
      logDebug(std::to_string(order) + " " + initSortingLayer);
      ChangeMySortingOrderAccordingToPlace(order, initSortingLayer);
      if (holder->sortObjectAccordingToPlace) holder->SortItemsAccordingToPlacingObject();
      setPropLayer(o, PropRenderers::kLanding, initSortingLayer);
      isOnGround = initIsOnGround;
      seated = true;
      break;
    }
    if (!seated && lastPoint) {
      // Every point of the home holder is taken: land from the last one.
      const Vec3 from = lastPoint->position();
      o.setParent(nullptr);
      o.setLocalScale(originalScale);
      o.setPosition(from);
      o.setEulerAngles(originalRotation);
      landFromHome();
    }
  } else {
    o.setLocalScale(originalScale);
    // Below the home parent: after a drag the prop sits at the scene root, where the same local
    // spot would be the middle of the world, far from home.
    o.setPosition(Vec3(home->transformPoint(kBelowParent.xy()), home->position().z));
    o.setEulerAngles(originalRotation);
    isOnGround = initIsOnGround;
    landFromHome();
  }

  isAllowToDrag = initAllowToDrag;
  if (isOnGround) ChangeMySortingOrderAccordingToWorld();
}

void Interactable::landFromHome() {
  const bool outer = landingFromHome_;
  landingFromHome_ = true;
  InteractedWith();
  landingFromHome_ = outer;
}

void Interactable::stayAtHome() {
  SceneObject& o = object();
  o.setParent(initParent.get());
  o.setLocalScale(originalScale);
  o.setLocalPosition(originalPosition);
  o.setEulerAngles(originalRotation);
  isOnGround = initIsOnGround;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, initSortingLayer);
  isAllowToDrag = initAllowToDrag;
  if (isOnGround) ChangeMySortingOrderAccordingToWorld();
  logWarning("Nothing caught " + o.name() + " on its way home: it stays at home without landing again");
}

}  // namespace playtown
