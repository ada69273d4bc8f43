/*
 * Swaps the menu's exit button and other listed buttons for a question, and back again on "no".
 * Open or closed is not stored: isOpen reads it from ExitPopBg, so that object must be hidden and
 * shown together with the rest.
 */
#include "flow/exit_pop_up.h"

#include "core/game_manager.h"
#include "flow/grown_ups_gate.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

void show(const Ref<SceneObject>& o, bool shown) {
  if (o) o->setActive(shown);
}

}  // namespace

void ExitPopUp::describe(TypeBuilder<ExitPopUp>& t) {
  t.field("ExitPopBg", &ExitPopUp::ExitPopBg)
      .field("blackTexture", &ExitPopUp::blackTexture)
      .field("ExitButton", &ExitPopUp::ExitButton)
      .field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
      .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
      .field("buttonClickSound", &ExitPopUp::buttonClickSound)
      .operation("ExitBtn", &ExitPopUp::ExitBtn)
      .operation("YesButton", &ExitPopUp::YesButton)
      .operation("NoButton", &ExitPopUp::NoButton);
}

void ExitPopUp::awake() { instance = this; }

// Both objects may be active in the scene file; hiding them here makes isOpen start out false.
void ExitPopUp::start() {
  show(ExitPopBg, false);
  show(blackTexture, false);
}

void ExitPopUp::ExitBtn() {
  GameManager* game = GameManager::instance.get();
  // A repeated call, such as a second back key press, changes nothing while the question is up.
  if ((game && game->gamePaused) || isOpen()) return;
  show(ExitButton, false);
  logInfo("Exit Button Pressed");
  show(ExitPopBg, true);
  show(blackTexture, true);
  for (const auto& o : arrayOfButtonsToHide) show(o, false);
}

void ExitPopUp::YesButton() {
  if (AudioSource* source = buttonAudioSource.get(); source && buttonClickSound)
    source->playOneShot(buttonClickSound);
  // The gate answers later, possibly after this popup is gone, so the action holds a Ref and
  // checks it. The popup stays open behind a refused or failed gate.
  Ref<ExitPopUp> self(this);
  GrownUpsGate::askOrRefuse(
      [self] {
        if (self) self->runtime().device().requestQuit();
      },
      "quitting");
}

void ExitPopUp::NoButton() {
  show(ExitPopBg, false);
  show(blackTexture, false);
  show(ExitButton, true);
  for (const auto& o : arrayOfButtonsToHide) show(o, true);
}

}  // namespace playtown

using playtown::ExitPopUp;
PLAYTOWN_REGISTER_COMPONENT(ExitPopUp)
