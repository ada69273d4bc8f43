/*
 * Ties a tilt, a particle system and a looping sound to the touch events of the Interactable on
 * the same object. Enabling subscribes and disabling unsubscribes, so a disabled handler no longer
 * reacts to touches. The angle recorded at start is what the end of a touch turns back to.
 */
#include "props/interactable_event_handler.h"

#include "core/interactable.h"
#include "core/sound_manager.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"

namespace playtown {

void InteractableEventHandler::describe(TypeBuilder<InteractableEventHandler>& t) {
  t.field("rotationAngle", &InteractableEventHandler::rotationAngle)
      .field("initialAngle", &InteractableEventHandler::initialAngle)
      .field("grainPS", &InteractableEventHandler::grainPS)
      .field("soundToPlay", &InteractableEventHandler::soundToPlay)
      .operation("StartEffect", &InteractableEventHandler::StartEffect)
      .operation("EndEffect", &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::onEnable() {
  if (auto* prop = object().getComponent<Interactable>()) {
    prop->OnTouchDown.subscribe(*this, [this] { StartEffect(); });
    prop->OnTouchEnded.subscribe(*this, [this] { EndEffect(); });
  }
}

void InteractableEventHandler::onDisable() {
  if (auto* prop = object().getComponent<Interactable>()) {
    prop->OnTouchDown.unsubscribe(*this);
    prop->OnTouchEnded.unsubscribe(*this);
  }
}

void InteractableEventHandler::start() { initialAngle = object().eulerAngles().z; }

void InteractableEventHandler::StartEffect() {
  // The angle is a target, not an increment: with rotationAngle 120, a prop resting at 10 degrees
  // turns to 120 and later back to 10.
  scene().tweens().rotate(object(), {0, 0, rotationAngle}, kTiltSeconds);
  if (grainPS) grainPS->play();
  if (soundToPlay)
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(soundToPlay);
}

void InteractableEventHandler::EndEffect() {
  scene().tweens().rotate(object(), {0, 0, initialAngle}, kBackSeconds);
  if (grainPS) grainPS->stop();
  // StopLoop names no clip, so a prop without a sound of its own must not call it.
  if (soundToPlay)
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
}

}  // namespace playtown

using playtown::InteractableEventHandler;
PLAYTOWN_REGISTER_COMPONENT(InteractableEventHandler)
