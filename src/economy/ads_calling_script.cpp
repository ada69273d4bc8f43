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
  if (successCount) successCount->text = "0";
  if (failCOunt) failCOunt->text = "0";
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
  if (!manager) return;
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
