/*
 * Passes ad requests on to the current ad network and shows on two texts how many rewarded ads
 * succeeded and failed. Without a network the requests do nothing. A rewarded ad reports back
 * through two callbacks that end in RewardSuccessfull or RewardFailed; scene files can bind these
 * two as well, and each call counts.
 */
#include "economy/ads_calling_script.h"

#include <string>

#include "economy/mob_ads_network.h"
#include "platform/ui/text.h"

namespace playtown {

void AdsCallingScript::describe(TypeBuilder<AdsCallingScript>& t) {
  t.field("success", &AdsCallingScript::success)
      .field("fails", &AdsCallingScript::fails)
      .field("successCount", &AdsCallingScript::successCount)
      .field("failCOunt", &AdsCallingScript::failCOunt)
      .operation("InitializeAds", &AdsCallingScript::InitializeAds)
      .operation("ShowIntersitial", &AdsCallingScript::ShowIntersitial)
      .operation("ShowBanner", &AdsCallingScript::ShowBanner)
      .operation("HideBanner", &AdsCallingScript::HideBanner)
      .operation("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd)
      .operation("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull)
      .operation("RewardFailed", &AdsCallingScript::RewardFailed);
}

void AdsCallingScript::InitializeAds() {
  if (MobAdsNetwork* manager = MobAdsNetwork::instance.get()) manager->InitializeAds();
  // A string of its own, not a literal: GCC 12 warns (-Wrestrict) on assigning "0", wrongly.
  const std::string zero(1, '0');
  // The texts are set to 0 whether or not there is a network to initialize.
  if (successCount) successCount->text = zero;
  if (failCOunt) failCOunt->text = zero;
}

void AdsCallingScript::ShowIntersitial() {
  if (MobAdsNetwork* manager = MobAdsNetwork::instance.get()) manager->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
  if (MobAdsNetwork* manager = MobAdsNetwork::instance.get()) manager->showBanner();
}

void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork* manager = MobAdsNetwork::instance.get()) manager->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
  MobAdsNetwork* manager = MobAdsNetwork::instance.get();
  // Without a network neither callback will run, so neither count changes.
  if (!manager) return;
  // The callbacks hold a Ref instead of a plain `this`, because the ad may end after the panel is
  // gone; get() then gives null and the result is dropped.
  Ref<AdsCallingScript> self(this);
  manager->ShowRewardedAd(
      [self] {
        if (AdsCallingScript* panel = self.get()) panel->RewardSuccessfull();
      },
      [self] {
        if (AdsCallingScript* panel = self.get()) panel->RewardFailed();
      });
}

void AdsCallingScript::RewardSuccessfull() {
  // Counted before the text is looked at, so the number stays right on a panel that has no text to
  // show it.
  ++success;
  if (successCount) successCount->text = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
  ++fails;
  if (failCOunt) failCOunt->text = std::to_string(fails);
}

}  // namespace playtown

using playtown::AdsCallingScript;
PLAYTOWN_REGISTER_COMPONENT(AdsCallingScript)
