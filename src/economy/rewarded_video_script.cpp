/*
 * Moves a button between random points and runs the offer of coins for a video. Each update hides
 * or restores the button for the character bar, steps it toward newPosition and picks a new point
 * on arrival. A press swaps the button for videoAdPopUp; from there the flow ends in a reward, a
 * failure popup or a no-internet popup, and the three closing operations all go through
 * closePopup. The ad's outcome comes back through callbacks that can outlive the component, which
 * is why bankReward is a free function needing only a Runtime and an amount.
 */
#include "economy/rewarded_video_script.h"

#include <algorithm>
#include <cmath>

#include "characters/character_bar_controller.h"
#include "core/analytics_sender.h"
#include "core/clamping.h"
#include "core/enable_disable_items.h"
#include "core/runtime_defaults.h"
#include "economy/coin_collection_system.h"
#include "economy/mob_ads_network.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

// The quoted names stand apart from the C++ identifiers: renaming a member here does not rename
// the string, and scene-file calls find an operation by its string.
void RewardedVideoScript::describe(TypeBuilder<RewardedVideoScript>& t) {
  t.field("videoAdButton", &RewardedVideoScript::videoAdButton)
      .field("minX", &RewardedVideoScript::minX)
      .field("maxX", &RewardedVideoScript::maxX)
      .field("minY", &RewardedVideoScript::minY)
      .field("maxY", &RewardedVideoScript::maxY)
      .field("speed", &RewardedVideoScript::speed)
      .field("NoInternetPopUp", &RewardedVideoScript::NoInternetPopUp)
      .field("RewardedVideoNotAvailablePopUp", &RewardedVideoScript::RewardedVideoNotAvailablePopUp)
      .field("videoAdPopUp", &RewardedVideoScript::videoAdPopUp)
      .field("coinsToAward", &RewardedVideoScript::coinsToAward)
      .operation("VideoAdButtonPressed", &RewardedVideoScript::VideoAdButtonPressed)
      .operation("YesPressed", &RewardedVideoScript::YesPressed)
      .operation("ShowRewardedAd", &RewardedVideoScript::ShowRewardedAd)
      .operation("NoPressed", &RewardedVideoScript::NoPressed)
      .operation("RewardSuccessfull", &RewardedVideoScript::RewardSuccessfull)
      .operation("RewardFailed", &RewardedVideoScript::RewardFailed)
      .operation("OkButtonPressedForRewardedVideoNotAvailable",
                 &RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable)
      .operation("OKButtonPressedForNoInternet", &RewardedVideoScript::OKButtonPressedForNoInternet)
      .operation("GetNewPosition", &RewardedVideoScript::GetNewPosition);
}

namespace {

// A button on a screen canvas drifts in the canvas's units (its anchored position); a button in
// the world drifts in world units.
Vec3 positionOf(SceneObject& button) {
  if (RectTransform* rect = button.getComponent<RectTransform>()) {
    Vec2 p = rect->anchoredPosition;
    return {p.x, p.y, button.position().z};
  }
  return button.position();
}

// Counterpart of positionOf and must branch the same way, or the button would be read in one unit
// and written in the other. For a widget at.z is dropped, since an anchored position has only x
// and y.
void place(SceneObject& button, Vec3 at) {
  if (RectTransform* rect = button.getComponent<RectTransform>()) {
    rect->anchoredPosition = {at.x, at.y};
    return;
  }
  button.setPosition(at);
}

}  // namespace

// The start-up work runs on the first enable only; a later enable goes on with the old target.
// currentPosition has to be read before GetNewPosition, which copies its z into the target.
void RewardedVideoScript::onEnable() {
  if (started_) return;
  started_ = true;
  if (videoAdButton) currentPosition = positionOf(*videoAdButton);
  GetNewPosition();
}

void RewardedVideoScript::GetNewPosition() {
  Random& random = randomOf(*this);
  // Keeping the current z makes the drift flat: only x and y are drawn from the rectangle.
  newPosition = {random.range(minX, maxX), random.range(minY, maxY), currentPosition.z};
}

void RewardedVideoScript::update() {
  if (!videoAdButton) return;
  // Runs ahead of the movement, and the movement does not depend on it: a button hidden for the
  // bar is still moved, so it can reappear at another spot.
  followCharacterBar();
  Vec3 to = newPosition - currentPosition;
  float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
  float step = speed * scene().time().deltaTime();
  // The last step lands exactly on the target instead of overshooting. The same test keeps a
  // distance of zero away from the division. With speed 0.5 and a frame of 0.02 s the step is
  // 0.01, so at distance 2 the button covers 0.005 of the remaining vector.
  Vec3 next = distance <= step ? newPosition : currentPosition + to * (step / distance);
  place(*videoAdButton, next);
  // Read back rather than copied from next, so the following frame starts from what the object
  // really holds.
  currentPosition = positionOf(*videoAdButton);
  if (next == newPosition) GetNewPosition();
}

void RewardedVideoScript::followCharacterBar() {
  CharacterBarController* bar = CharacterBarController::instance.get();
  const bool barOut = bar && (bar->isCharacterPanelOpen || bar->isMoving());
  // The flag is set only when this method did the hiding. A button already hidden by a press or a
  // reward leaves hiddenForBar_ false, so the bar going away does not bring it back.
  if (barOut && videoAdButton->activeSelf()) {
    videoAdButton->setActive(false);
    hiddenForBar_ = true;
  } else if (!barOut && hiddenForBar_) {
    hiddenForBar_ = false;
    videoAdButton->setActive(true);
  }
}

void RewardedVideoScript::VideoAdButtonPressed() {
  // Button and items stay off while any of the popups is up; closePopup is what undoes both.
  if (videoAdButton) videoAdButton->setActive(false);
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
  if (videoAdPopUp) videoAdPopUp->setActive(true);
}

void RewardedVideoScript::YesPressed() { ShowRewardedAd(); }

void RewardedVideoScript::ShowRewardedAd() {
  // Checked before anything is logged or requested, so an offline press counts neither as shown
  // nor as failed in the analytics. The question popup gives way to the no-internet one, whose OK
  // button restores the place.
  if (!runtime().device().isReachable()) {
    if (videoAdPopUp) videoAdPopUp->setActive(false);
    if (NoInternetPopUp) NoInternetPopUp->setActive(true);
    return;
  }
  logInfo("Rewarded Video Shown");
  AnalyticsSender::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::RewardedAdShown,
                                  Value(" Rewarded Ad Shown"));
  MobAdsNetwork* manager = MobAdsNetwork::instance.get();
  // A missing ad manager takes the same path as a failed video, so the player still gets an answer
  // on screen.
  if (!manager) {
    RewardFailed();
    return;
  }
  // The outcome may arrive after this place has closed (the card was open over a scene change):
  // the coins then still reach the stored balance.
  Ref<RewardedVideoScript> self(this);
  // Runtime and amount are captured on their own because the success callback needs them exactly
  // when self is empty and coinsToAward can no longer be read. A failure that arrives then is
  // dropped, as its popup belonged to the closed place.
  Runtime* where = &runtime();
  std::int32_t coins = coinsToAward;
  manager->ShowRewardedAd(
      [self, where, coins] {
        if (RewardedVideoScript* script = self.get())
          script->RewardSuccessfull();
        else
          bankReward(*where, coins);
      },
      [self] {
        if (RewardedVideoScript* script = self.get()) script->RewardFailed();
      });
}

void RewardedVideoScript::RewardSuccessfull() {
  logInfo("Rewarded Video Successfull");
  if (videoAdPopUp) videoAdPopUp->setActive(false);
  AnalyticsSender::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::RewardGiven,
                                  Value(" Rewarded Given"));
  if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get())
    wallet->ShowOnDisplay(coinsToAward, true);
  else
    bankReward(runtime(), coinsToAward);
}

void RewardedVideoScript::RewardFailed() {
  logInfo("Rewarded Video Failed");
  AnalyticsSender::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::RewardedAdFailed,
                                  Value(" Rewarded Ad Failed"));
  if (videoAdPopUp) videoAdPopUp->setActive(false);
  if (RewardedVideoNotAvailablePopUp) RewardedVideoNotAvailablePopUp->setActive(true);
}

// Common end of "no" and both OK buttons. The popup may be unset: items and button are restored
// all the same, so a scene lacking one popup does not stay locked.
void RewardedVideoScript::closePopup(Ref<SceneObject>& popup) {
  if (popup) popup->setActive(false);
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->EnableInteractiveItems();
  if (videoAdButton) videoAdButton->setActive(true);
}

void RewardedVideoScript::NoPressed() { closePopup(videoAdPopUp); }
void RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable() {
  closePopup(RewardedVideoNotAvailablePopUp);
}
void RewardedVideoScript::OKButtonPressedForNoInternet() { closePopup(NoInternetPopUp); }

void bankReward(Runtime& runtime, std::int32_t coins) {
  // The wallet is looked up at the time of the call, so a reward arriving late goes to the wallet
  // of whichever place is open by then.
  if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get()) {
    wallet->ShowOnDisplay(coins, true);
    return;
  }
  Preferences& store = runtime.preferences();
  std::string key(CoinCollectionSystem::kCoinKey);
  // A plain + on two 32-bit values could overflow when the stored total is near its limit, hence
  // the saturating helper.
  store.setInt(key, saturatedSum(store.getInt(key), coins));
}

}  // namespace playtown

using playtown::RewardedVideoScript;
PLAYTOWN_REGISTER_COMPONENT(RewardedVideoScript)
