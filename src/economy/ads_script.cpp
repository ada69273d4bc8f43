/*
 * Starts advertising from the main menu, runs the consent popup and keeps the stored ad choice.
 * onEnable makes the first pass: it hides the menu buttons, then opens the popup or shows the
 * buttons again, depending on the stored consent. Accepting the popup undoes the silence and the
 * freeze that openPopup set up. hideButtons and showButtons are a pair joined by
 * buttonsWhichAreFalse, so hiding has to come first.
 */
#include "economy/ads_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "economy/mob_ads_network.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace playtown {

namespace {
constexpr const char* kMenuScene = "MainMenu";
// "Consent" records that the popup was accepted, "ConsentSet" the choice about personalised ads. A
// later refusal through SetPersonalisedAds changes only the second, so it does not bring the popup
// back.
constexpr const char* kConsentKey = "Consent";
constexpr const char* kConsentSetKey = "ConsentSet";
}  // namespace

void AdsScript::describe(TypeBuilder<AdsScript>& t) {
  t.field("personalizeObjectPopUp", &AdsScript::personalizeObjectPopUp)
      .field("UIButtons", &AdsScript::UIButtons)
      .field("showBannerAd", &AdsScript::showBannerAd)
      .field("exitPopUp", &AdsScript::exitPopUp)
      .operation("StopAnimations", &AdsScript::StopAnimations)
      .operation("PrivacyPolicyPopUpButtonPressed", &AdsScript::PrivacyPolicyPopUpButtonPressed)
      .operation("PrivacyPolicyButtonPressed", &AdsScript::PrivacyPolicyButtonPressed)
      .operation("SetPersonalisedAds", &AdsScript::SetPersonalisedAds);
}

void AdsScript::onEnable() {
  if (started_) return;
  started_ = true;
  Preferences& store = runtime().preferences();
  bool online = runtime().device().isReachable();
  if (scene().name() == kMenuScene) {
    if (online) {
      if (MobAdsNetwork* manager = MobAdsNetwork::instance.get()) manager->InitializeAds();
      GameManager::mobAdsInitialized = true;
    }
    // Hiding comes before the consent check because it also notes which buttons were off already;
    // showButtons needs that list.
    hideButtons();
    int consent = store.getInt(kConsentKey);
    if (consent == 0 && GameManager::showPopUp) StopAnimations();
    if (consent == 1) showButtons();
  }
  // Until some main menu has started online, showAds stays untouched.
  if (!GameManager::mobAdsInitialized) return;
  if (!online) GameManager::showAds = false;
}

void AdsScript::StopAnimations() { startSequence(openPopup()); }

Sequence AdsScript::openPopup() {
  co_await waitSeconds(kOpenDelay);
  // The sound and the time scale change only after the opening delay, together with the popup
  // appearing.
  setVolumes(0);
  if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(true);
  if (exitPopUp) exitPopUp->setActive(false);
  scene().time().setTimeScale(0);
}

void AdsScript::PrivacyPolicyPopUpButtonPressed() {
  if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(false);
  showButtons();
  if (exitPopUp) exitPopUp->setActive(true);
  // The grown-up's acceptance is what allows personalised ads.
  runtime().preferences().setInts({{kConsentKey, 1}, {kConsentSetKey, 1}});
  scene().time().setTimeScale(1);
  setVolumes(kVolumeAfterConsent);
}

void AdsScript::PrivacyPolicyButtonPressed() {
  hideButtons();
  if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(true);
  if (exitPopUp) exitPopUp->setActive(false);
}

void AdsScript::SetPersonalisedAds(bool allowed) {
  runtime().preferences().setInt(kConsentSetKey, allowed ? 1 : 0);
  logInfo(allowed ? "Personalised ads allowed" : "Personalised ads not allowed");
  // The choice is already stored here, so without a started network only the immediate notice is
  // skipped.
  if (MobAdsNetwork* manager = MobAdsNetwork::instance.get(); manager && manager->initialized)
    if (AdsService* service = runtime().system<AdsService>()) service->setMediationConsent(allowed);
}

// Any stored value other than 1 counts as not personalised.
bool AdsScript::personalisedAds(const Preferences& store) { return store.getInt(kConsentSetKey) == 1; }

void AdsScript::hideButtons() {
  for (std::size_t i = 0; i < UIButtons.size(); ++i) {
    SceneObject* button = UIButtons[i].get();
    if (!button) continue;
    // Positions are noted, not objects: with three buttons and the middle one off, the list gets
    // 1, and showButtons later switches on 0 and 2 only.
    if (!button->activeSelf()) buttonsWhichAreFalse.push_back(static_cast<int>(i));
    button->setActive(false);
  }
}

void AdsScript::showButtons() {
  for (std::size_t i = 0; i < UIButtons.size(); ++i) {
    SceneObject* button = UIButtons[i].get();
    bool wasOff = std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), static_cast<int>(i)) !=
                  buttonsWhichAreFalse.end();
    if (button && !wasOff) button->setActive(true);
  }
}

// Sets one fixed level and does not remember earlier volumes, so after consent the affected
// sources play at kVolumeAfterConsent whatever they had before.
void AdsScript::setVolumes(float volume) {
  audios.clear();
  for (AudioSource* source : scene().findComponents<AudioSource>(true)) {
    audios.emplace_back(source);
    const std::string& owner = source->object().name();
    if (owner == "BGMusic" || owner == "SoundManager") continue;
    source->setVolume(volume);
  }
}

}  // namespace playtown

using playtown::AdsScript;
PLAYTOWN_REGISTER_COMPONENT(AdsScript)
