// The item mover's life cycle, touch begin and pick-up.
#include "characters/item_mover.h"

#include <vector>

#include "characters/dress_button_focus.h"
#include "core/animations.h"
#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/pointer.h"
#include "core/runtime_defaults.h"
#include "core/sort_order_script.h"
#include "core/sound_manager.h"
#include "core/tap_component.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

// Highest sorting orders at or below this never win a touch.
constexpr std::int32_t kNoPropOrder = -100;

}  // namespace

void ItemMover::describe(TypeBuilder<ItemMover>& t) {
  t.field("TopYLimit", &ItemMover::TopYLimit)
      .field("BottomYLimit", &ItemMover::BottomYLimit)
      .field("minScaling", &ItemMover::minScaling)
      .field("maxScaling", &ItemMover::maxScaling)
      .field("tappedItem", &ItemMover::tappedItem)
      .operation("OnTouchMoved", &ItemMover::OnTouchMoved)
      .operation("OnTouchEnded", &ItemMover::OnTouchEnded)
      .operation("ChangeMyScaleAccordingToWorld", &ItemMover::ChangeMyScaleAccordingToWorld);
}

void ItemMover::awake() { instance = this; }

void ItemMover::onEnable() { MainScript::subscribeTouches(*this); }

void ItemMover::onDisable() { MainScript::unsubscribeTouches(*this); }

void ItemMover::start() {
  myCamera = Camera::main(scene());
  if (!myCamera) logError(object().path() + ": ItemMover: no main camera; touches on the place are ignored");
  screenMaxHeight = MainScript::maxHeightFromCenter;
}

void ItemMover::OnTouchBegin(Vec3 screenPosition) {
  if (!myCamera) return;
  Vec3 world = myCamera->screenToWorldPoint(screenPosition);
  location = {world.x, world.y, 0};
  if (stop) return;

  Ref<SceneObject> picked(topmostPropAt(location.xy()));
  if (!picked) return;

  if (TapComponent* tap = TapComponent::forTouchBegin(*picked)) {
    bool remember = tap->isRememberedWhenTapped();
    tap->StartActivity();
    // A generator's tap action may have picked up its item by calling this again meanwhile.
    if (remember && picked) tappedItem = picked;
    return;
  }
  Interactable* prop = picked->getComponent<Interactable>();
  if (prop && prop->isAllowToDrag) pickUp(*prop);
}

SceneObject* ItemMover::topmostPropAt(Vec2 world) const {
  // A tap action may have just put a prop under the finger (a generator handing out its item);
  // the query sees it there.
  struct Hit {
    SceneObject* object;
    std::int32_t order;
  };
  std::vector<Hit> hits;
  for (Collider2D* collider : Physics2D::overlapCircleAll(scene(), world, kTouchRadius))
    if (auto* marker = collider->object().getComponent<SortOrderScript>())
      hits.push_back({&collider->object(), marker->GetHighestSortingOrder()});
  SceneObject* best = nullptr;
  std::int32_t bestOrder = kNoPropOrder;
  for (const Hit& hit : hits)
    if (hit.order > bestOrder) {
      bestOrder = hit.order;
      best = hit.object;
    }
  // A toy hugged by a character, or a cup on a tray, is hit together with what holds it, whose
  // draw order counts the toy's own sprites: the finger means the toy on top.
  for (bool deeper = best != nullptr; deeper;) {
    deeper = false;
    SceneObject* onTop = nullptr;
    std::int32_t onTopOrder = kNoPropOrder;
    for (const Hit& hit : hits) {
      const Interactable* prop = hit.object->getComponent<Interactable>();
      if (hit.object == best || !prop || !prop->isAllowToDrag || !hit.object->isDescendantOf(best)) continue;
      if (hit.order > onTopOrder) {
        onTopOrder = hit.order;
        onTop = hit.object;
      }
    }
    if (onTop) {
      best = onTop;
      deeper = true;
    }
  }
  return best;
}

void ItemMover::pickUp(Interactable& prop) {
  SceneObject& item = prop.object();
  if (SoundManager* sound = SoundManager::instance.get()) {
    if (prop.tappingSound) sound->PlayEffectAtPitch(prop.tappingSound, variedPitch(randomOf(*this)));
    if (prop.loopingSound) sound->PlayLoop(prop.loopingSound);
  }

  CameraController::stop = true;
  // The camera saw this touch begin too (it runs first): end its pan now, or it would follow the
  // finger as soon as anything clears the lock mid-drag (the bar finishing its move).
  if (CameraController* camera = CameraController::instance.get()) camera->OnTouchEnded();
  stop = true;
  selectedItem = &item;
  carrying_ = true;

  item.setParent(nullptr);
  scene().tweens().pause(&item);
  item.setLocalEulerAngles(prop.originalRotation);
  previousPosition = item.position();

  prop.StartAction();
  if (item.compareTag(kCharacterTag)) focusDressButtonsOf(item);

  setPropLayer(item, PropRenderers::kPickUp, kDragLayer);
  // An attacher's thread is not part of its hierarchy but is carried with it.
  if (auto* attacher = dynamic_cast<AttacherObjects*>(&prop); attacher && attacher->thread)
    if (auto* line = attacher->thread->getComponent<LineRenderer>()) line->sortingLayerName = kDragLayer;

  offset = item.position() - myCamera->screenToWorldPoint(pointerOnScreen(runtime()));

  setHolderCollidersEnabled(item, false);

  Animator* animator = item.getComponent<Animator>();
  if (prop.isAllowToChangeAnimation && animator) {
    animator->setEnabled(true);
    playFirstClip(*animator);
  }

  prop.StopLoopSound();

  if (SceneObject* previous = prop.lastInteractedWithObject.get()) {
    if (auto* holderAnimator = previous->getComponent<Animator>()) playFirstClip(*holderAnimator);
    if (auto* holderProp = previous->getComponent<Interactable>())
      holderProp->isAllowToChangeAnimation = true;
    if (auto* holder = previous->getComponent<PlacingObjectData>()) holder->StopLoopSound();
    prop.lastInteractedWithObject.reset();
  }

  if (item.compareTag(kCharacterTag)) {
    for (Interactable* part : item.getComponentsInChildren<Interactable>(true)) part->isAllowToDrag = true;
    setHolderCollidersEnabled(item, true);
  }

  if (item.compareTag(kWaterPotTag) && animator) animator->setEnabled(false);
}

}  // namespace playtown

using playtown::ItemMover;
PLAYTOWN_REGISTER_COMPONENT(ItemMover)
