/*
 * Shows and hides a pop-up, with the camera controller switched off while it is open. The two
 * button operations mirror each other, and both do nothing while the game is paused, so an open
 * pop-up stays open until the pause ends.
 */
#include "flow/pop_up.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"

namespace playtown {

namespace {

bool paused() {
  GameManager* game = GameManager::instance.get();
  // A missing GameManager counts as not paused.
  return game && game->gamePaused;
}

void setCameraEnabled(bool on) {
  if (CameraController* camera = CameraController::instance.get()) camera->setEnabled(on);
}

}  // namespace

void PopUp::describe(TypeBuilder<PopUp>& t) {
  t.field("PartyRoomPopUp", &PopUp::PartyRoomPopUp)
      .operation("PartyRoomPopUpButton", &PopUp::PartyRoomPopUpButton)
      .operation("OKButton", &PopUp::OKButton);
}

void PopUp::PartyRoomPopUpButton() {
  if (paused()) return;
  setCameraEnabled(false);
  if (PartyRoomPopUp) PartyRoomPopUp->setActive(true);
}

void PopUp::OKButton() {
  if (paused()) return;
  setCameraEnabled(true);
  if (PartyRoomPopUp) PartyRoomPopUp->setActive(false);
}

}  // namespace playtown

using playtown::PopUp;
PLAYTOWN_REGISTER_COMPONENT(PopUp)
