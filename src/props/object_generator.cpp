/*
 * Answers each tap by handing out one prop from a list, kept in step by currentIndexToActive.
 * Start locks the listed props against dragging and may hide them; a hand-out detaches one, shows
 * it and either passes it to the item mover under the finger or drops it at a point. The
 * generator's collider then goes off until the delayed ResetObject. When a finite list is used up,
 * taps release the generator's own children instead.
 */
#include "props/object_generator.h"

#include "characters/item_mover.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/sound_manager.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

constexpr std::string_view kCoffeeMachine = "CoffeeMachineButton";
constexpr std::string_view kFoodGroup = "AllFoods";
// Counted from 0 among the children of the food group's parent, so this is the fifth child.
constexpr int kFoodGroupOpener = 4;

bool inFoodGroup(const SceneObject& o) { return o.parent() && o.parent()->name() == kFoodGroup; }

}  // namespace

void ObjectGenerator::describe(TypeBuilder<ObjectGenerator>& t) {
  t.base<TapComponent>()
      .field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding)
      .field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart)
      .field("currentIndexToActive", &ObjectGenerator::currentIndexToActive)
      .field("instantiationPoint", &ObjectGenerator::instantiationPoint)
      .field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite)
      .field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick)
      .field("tappingSound", &ObjectGenerator::tappingSound)
      .operation("ResetObject", &ObjectGenerator::ResetObject);
}

void ObjectGenerator::start() {
  for (const Ref<SceneObject>& ref : arrayOfObjectsHolding) {
    SceneObject* prop = ref.get();
    if (!prop) continue;
    if (auto* interactable = prop->getComponent<Interactable>()) interactable->isAllowToDrag = false;
    if (isObjectToHideAutoAtStart) prop->setActive(false);
  }
}

void ObjectGenerator::setColliderEnabled(SceneObject& o, bool enabled) {
  if (auto* collider = o.getComponent<Collider2D>()) collider->setEnabled(enabled);
}

void ObjectGenerator::StartActivity() {
  if (!enabled() || handingOut_) return;
  CameraController::stop = true;
  // The camera is already stopped at this point, so a tap refused because an item is selected
  // still holds it until StopActivity.
  if (ItemMover::selectedItem) return;
  if (tappingSound)
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(tappingSound);

  const auto count = static_cast<std::int32_t>(arrayOfObjectsHolding.size());
  // With three props, taps use indices 0, 1 and 2 and leave the index at 3. The fourth tap starts
  // again at 0, or, for a finite list, releases a child and leaves the index at 3. That release
  // returns early, so it neither switches the collider off nor schedules a reset.
  if (currentIndexToActive >= count) {
    if (!isGenerateInfinite) {
      releaseChild();
      return;
    }
    currentIndexToActive = 0;
  }
  SceneObject* prop =
      count > 0 ? arrayOfObjectsHolding[static_cast<std::size_t>(currentIndexToActive)].get() : nullptr;
  if (prop) handOut(*prop);
  // The index moves on even when the slot is empty, so an unset entry costs one tap instead of
  // blocking the list.
  ++currentIndexToActive;

  SceneObject& o = object();
  setColliderEnabled(o, false);
  if (inFoodGroup(o)) {
    SceneObject& group = *o.parent();
    // One hand-out closes the whole food group, not just this generator, and makes the opener
    // tappable. ResetObject leaves grouped generators closed, so the delayed call does not undo
    // this.
    for (int i = 0; i < group.childCount(); ++i) setColliderEnabled(*group.child(i), false);
    if (SceneObject* outer = group.parent())
      if (SceneObject* opener = outer->child(kFoodGroupOpener)) setColliderEnabled(*opener, true);
  }
  invoke("ResetObject", kResetSeconds);
}

void ObjectGenerator::handOut(SceneObject& prop) {
  prop.setParent(nullptr);
  prop.setActive(true);
  auto* interactable = prop.getComponent<Interactable>();
  // Props of the generator named "CoffeeMachineButton" stay locked, as start left them; others
  // become draggable here.
  if (interactable && object().name() != kCoffeeMachine) interactable->isAllowToDrag = true;

  if (isObjectPickWhenClick) {
    ItemMover* mover = ItemMover::instance.get();
    Camera* camera = Camera::main(scene());
    const Input* input = runtime().system<Input>();
    if (!mover || !camera || !input) return;
    const Vec3 pointer(input->mousePosition(), 0);
    const Vec3 under = camera->screenToWorldPoint(pointer);
    prop.setPosition({under.x, under.y, 0});
    // The prop must already be under the pointer when the touch begins there. The flag is up for
    // just this call, which can lead back into StartActivity.
    handingOut_ = true;
    mover->OnTouchBegin(pointer);
    handingOut_ = false;
    return;
  }
  if (instantiationPoint) prop.setPosition(instantiationPoint->position());
  if (interactable) interactable->InteractedWith();
}

void ObjectGenerator::releaseChild() {
  SceneObject& o = object();
  // Child 0 is never released. Detaching child 1 moves the next one into its place, so with
  // children A, B and C the first tap releases B, the second C, and later ones do nothing.
  if (o.childCount() < 2) return;
  SceneObject& child = *o.child(1);
  child.setActive(true);
  if (instantiationPoint) child.setPosition(instantiationPoint->position());
  // Off the generator before it lands, so that a landing on a place point keeps it there.
  child.setParent(nullptr);
  if (auto* interactable = child.getComponent<Interactable>()) {
    interactable->isAllowToDrag = true;
    interactable->InteractedWith();
  }
}

void ObjectGenerator::StopActivity() { CameraController::stop = false; }

void ObjectGenerator::ResetObject() {
  if (!inFoodGroup(object())) setColliderEnabled(object(), true);
}

}  // namespace playtown

using playtown::ObjectGenerator;
PLAYTOWN_REGISTER_COMPONENT(ObjectGenerator)
