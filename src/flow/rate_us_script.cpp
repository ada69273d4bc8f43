/*
 * Offers a rating popup and undoes its pause when the player answers. ShowRateUsPopUp blocks
 * touches, the camera and the scene's items, dims the screen, then shows the panel and stops time.
 * Both button handlers restart time and end in HideRateUs, the accept button only after
 * GrownUpsGate agrees. The counter is static, so it carries over from one scene to the next.
 */
#include "flow/rate_us_script.h"

#include "core/analytics_sender.h"
#include "core/camera_controller.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "flow/grown_ups_gate.h"
#include "flow/main_menu_script.h"
#include "platform/render/render_tweens.h"
#include "platform/runtime.h"
#include "platform/ui/image.h"

namespace playtown {

namespace {

void setPaused(bool paused) {
  if (GameManager* game = GameManager::instance.get()) game->gamePaused = paused;
}

void setCameraEnabled(bool on) {
  if (CameraController* camera = CameraController::instance.get()) camera->setEnabled(on);
}

}  // namespace

void RateUsScript::describe(TypeBuilder<RateUsScript>& t) {
  t.field("blackTexture", &RateUsScript::blackTexture)
      .field("rateUsPopUp", &RateUsScript::rateUsPopUp)
      .field("isCounterBased", &RateUsScript::isCounterBased)
      .field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration)
      .operation("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp)
      .operation("rateUsButton", &RateUsScript::rateUsButton)
      .operation("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton)
      .operation("HideRateUs", &RateUsScript::HideRateUs);
}

void RateUsScript::awake() { instance = this; }

void RateUsScript::start() {
  if (!isCounterBased) return;
  // The counter begins at 2, so the first two starts lower it to 1 and 0 and the third asks.
  // Answering "later" with the default of 4 lets four starts pass and asks on the fifth. It stays
  // at 0 until then, so each further start tries again.
  if (iterationCounter == 0)
    ShowRateUsPopUp();
  else
    --iterationCounter;
}

void RateUsScript::ShowRateUsPopUp() {
  if (runtime().preferences().getInt(kRatedKey) != 0 || !runtime().device().isReachable()) return;
  Image* dimmer = blackTexture.get();
  // The dimmer takes touches from the start of the fade, before the popup is there to be pressed.
  if (dimmer) dimmer->raycastTarget = true;
  setPaused(true);
  setCameraEnabled(false);
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
  Ref<RateUsScript> self(this);
  auto shown = [self] {
    if (!self) return;
    if (self->rateUsPopUp) self->rateUsPopUp->setActive(true);
    // Time stops only once the dimming is complete; without a dimmer the panel shows and time
    // stops at once.
    self->runtime().scene().time().setTimeScale(0);
  };
  if (dimmer)
    tweenColor(*dimmer, Color{1, 1, 1, 0.5f}, kDimDuration).onComplete(shown);
  else
    shown();
}

void RateUsScript::rateUsButton() {
  // The store page leaves the game: the popup stays up, paused, until a grown-up passes the gate.
  Ref<RateUsScript> self(this);
  GrownUpsGate::askOrRefuse(
      [self] {
        if (!self) return;
        self->runtime().scene().time().setTimeScale(1);
        // Records that the store page was opened; whether a rating follows is not known here.
        self->runtime().preferences().setInt(kRatedKey, 1);
        self->runtime().device().openUrl(std::string(MainMenuScript::kStorePage) +
                                         self->runtime().device().appIdentifier());
        AnalyticsSender::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::RateUs,
                                     Value("Rate Us Button Clicked On Ratus PopUp"));
        self->HideRateUs();
      },
      "the store page");
}

void RateUsScript::WillRateUsLaterButton() {
  runtime().scene().time().setTimeScale(1);
  iterationCounter = afterHowMuchIteration;
  HideRateUs();
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->EnableInteractiveItems();
}

// Puts back everything ShowRateUsPopUp changed except the time scale, which the caller must set to
// 1 first.
void RateUsScript::HideRateUs() {
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->EnableInteractiveItems();
  if (Image* dimmer = blackTexture.get()) {
    dimmer->raycastTarget = false;
    tweenColor(*dimmer, Color{1, 1, 1, 0}, kDimDuration);
  }
  if (rateUsPopUp) rateUsPopUp->setActive(false);
  setPaused(false);
  setCameraEnabled(true);
}

}  // namespace playtown

using playtown::RateUsScript;
PLAYTOWN_REGISTER_COMPONENT(RateUsScript)
