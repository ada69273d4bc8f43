/*
 * Reacts to a prop landing on the holder of the same object: the mouth opens, the prop shrinks to
 * nothing, and the tween's completion closes the mouth and resets the prop. Props tagged "liquid"
 * take the drinking path and stay in play as emptied glasses; others count as food and end up
 * hidden without a parent. The holder's event is listened to only while this component is enabled.
 */
#include "props/eating_handler.h"

#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "props/fill_glass_script.h"

namespace playtown {

void EatingHandler::describe(TypeBuilder<EatingHandler>& t) {
  t.field("mouthNotEating", &EatingHandler::mouthNotEating)
      .field("mouthEating", &EatingHandler::mouthEating)
      .field("eatingSound", &EatingHandler::eatingSound)
      .field("drinkingSound", &EatingHandler::drinkingSound)
      .operation("OnObjectPlaced", &EatingHandler::OnObjectPlaced);
}

void EatingHandler::onEnable() {
  if (auto* holder = object().getComponent<PlacingObjectData>())
    holder->OnObjectPlaced.subscribe(*this, [this](SceneObject* point) { OnObjectPlaced(point); });
}

// Ends the subscription made in onEnable(), whose callback holds a plain pointer to this
// component.
void EatingHandler::onDisable() {
  if (auto* holder = object().getComponent<PlacingObjectData>()) holder->OnObjectPlaced.unsubscribe(*this);
}

void EatingHandler::showMouth(bool eating) {
  if (mouthEating) mouthEating->setActive(eating);
  if (mouthNotEating) mouthNotEating->setActive(!eating);
}

void EatingHandler::OnObjectPlaced(SceneObject* objectPlacingPoint) {
  SceneObject* arrived = objectPlacingPoint ? objectPlacingPoint->child(0) : nullptr;
  if (!arrived) return;
  showMouth(true);
  // The tween finishes later, when the mouth or the prop may be gone, so its callback holds
  // references it can test instead of raw pointers.
  Ref<EatingHandler> self(this);
  Ref<SceneObject> prop(arrived);
  Tweens& tweens = scene().tweens();

  if (arrived->compareTag("liquid")) {
    auto* glass = arrived->getComponent<FillGlassScript>();
    if (!glass || !glass->isGlassFull) return;
    playEffect(drinkingSound);
    tweens.scale(*arrived, {0, 0, 0}, GameManager::gameSpeed).onComplete([self, prop] {
      if (!prop) return;
      // Empties the glass by setting the liquid's height to 0 while keeping the width it is drawn
      // at.
      if (SceneObject* liquid = prop->child(0))
        if (auto* sprite = liquid->getComponent<SpriteRenderer>()) sprite->size = {sprite->localSize().x, 0};
      // With the flag down the glass cannot be drunk again before a refill, and
      // FillGlassScript::update() withdraws the drag permission if the glass began without it.
      if (auto* glass = prop->getComponent<FillGlassScript>()) glass->isGlassFull = false;
      if (self) self->showMouth(false);
      if (auto* interactable = prop->getComponent<Interactable>()) interactable->ResetMe();
    });
    return;
  }

  playEffect(eatingSound);
  tweens.scale(*arrived, {0, 0, 0}, GameManager::gameSpeed).onComplete([self, prop] {
    // Comes before the prop check, so the mouth closes even if the food was destroyed while
    // shrinking.
    if (self) self->showMouth(false);
    if (!prop) return;
    if (auto* interactable = prop->getComponent<Interactable>()) interactable->ResetMe();
    prop->setActive(false);
    // Detached last, so the food has no parent whatever ResetMe() did, and the holder's point is
    // free.
    prop->setParent(nullptr);
  });
}

}  // namespace playtown

using playtown::EatingHandler;
PLAYTOWN_REGISTER_COMPONENT(EatingHandler)
