/*
 * Toggles a door between two states, with isDoorOpened deciding whether a tap calls open() or
 * close(). Both swap the pictures, reshape the door's own collider, and show or hide the next
 * button with its particles. Opening shows the button at once but arms its collider later through
 * a delayed ActivateButton(); closing disarms it and cancels that call.
 */
#include "props/door_script.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"

namespace playtown {

namespace {

// A null button is accepted because open() schedules ActivateButton() even for a door without one.
void setButtonCollider(SceneObject* button, bool on) {
  if (!button) return;
  if (auto* collider = button->getComponent<Collider2D>()) collider->setEnabled(on);
}

}  // namespace

void DoorScript::describe(TypeBuilder<DoorScript>& t) {
  t.base<TapComponent>()
      .field("doorOpen", &DoorScript::doorOpen)
      .field("doorClose", &DoorScript::doorClose)
      .field("openSize", &DoorScript::openSize)
      .field("openOffset", &DoorScript::openOffset)
      .field("closeSize", &DoorScript::closeSize)
      .field("closeOffset", &DoorScript::closeOffset)
      .field("nextButton", &DoorScript::nextButton)
      .field("openSound", &DoorScript::openSound)
      .field("closeSound", &DoorScript::closeSound)
      .field("PSystem", &DoorScript::PSystem)
      .field("isDoorOpened", &DoorScript::isDoorOpened)
      .operation("ActivateButton", &DoorScript::ActivateButton);
}

std::string DoorScript::validate() const {
  if (!object().getComponent<BoxCollider2D>()) return "a door needs a BoxCollider2D on its object";
  return {};
}

// Sets only the flag and the collider. The pictures, the button and its collider stay as the scene
// has them, so they must be set up there for a closed door.
void DoorScript::start() {
  isDoorOpened = false;
  setCollider(closeSize, closeOffset);
}

void DoorScript::setCollider(Vec2 size, Vec2 offset) {
  if (auto* box = object().getComponent<BoxCollider2D>()) {
    box->size = size;
    box->offset = offset;
  }
}

void DoorScript::StartActivity() {
  CameraController::stop = true;
  if (isDoorOpened)
    close();
  else
    open();
}

void DoorScript::close() {
  if (doorClose) doorClose->setActive(true);
  if (doorOpen) doorOpen->setActive(false);
  if (SceneObject* button = nextButton.get()) {
    button->setActive(false);
    // Disarmed as well as hidden: open() only shows the button, so a collider left on would take
    // touches straight away at the next opening.
    setButtonCollider(button, false);
    // A door closed within the half second must not leave the button armed for the next opening.
    cancelInvoke("ActivateButton");
  }
  if (PSystem) PSystem->stop();
  playEffect(closeSound);
  setCollider(closeSize, closeOffset);
  isDoorOpened = false;
}

void DoorScript::open() {
  if (doorClose) doorClose->setActive(false);
  if (doorOpen) doorOpen->setActive(true);
  if (SceneObject* button = nextButton.get()) button->setActive(true);
  if (PSystem) PSystem->play();
  // Called by its registered name, which must stay the same here, in describe() and in the
  // cancelInvoke() of close().
  invoke("ActivateButton", kButtonDelay);
  playEffect(openSound);
  setCollider(openSize, openOffset);
  isDoorOpened = true;
}

void DoorScript::ActivateButton() { setButtonCollider(nextButton.get(), true); }

void DoorScript::StopActivity() { CameraController::stop = false; }

}  // namespace playtown

using playtown::DoorScript;
PLAYTOWN_REGISTER_COMPONENT(DoorScript)
