#pragma once
// Ad pacing and consent. In the main menu it starts the advertising once the device is online and,
// on the very first run, shows the personalisation and privacy popup over a hushed, frozen menu
// until a grown-up accepts it. In every scene it cancels a due interstitial when the device is
// offline as the scene starts.
//
// Ads are asked for non-personalised until the popup has been accepted: "ConsentSet" = 1 is
// written by the acceptance, never before it.
#include <cstdint>
#include <vector>

#include "platform/type_registry.h"

namespace playtown {

class AudioSource;
class Preferences;

class AdsScript : public Component {
 public:
  static void describe(TypeBuilder<AdsScript>& t);

  static constexpr float kOpenDelay = 1.0f;
  static constexpr float kVolumeAfterConsent = 0.5f;

  Ref<SceneObject> personalizeObjectPopUp;
  std::vector<Ref<SceneObject>> UIButtons;
  bool showBannerAd = true;
  Ref<SceneObject> exitPopUp;

  void StopAnimations();
  void PrivacyPolicyPopUpButtonPressed();
  void PrivacyPolicyButtonPressed();
  // The grown-up's choice on the privacy page: true allows personalised ads ("ConsentSet" = 1),
  // false asks for ads that are the same for everyone. The next ad request follows it, and a
  // started ad network is told at once.
  void SetPersonalisedAds(bool allowed);
  static bool personalisedAds(const Preferences& store);

 protected:
  void onEnable() override;

 private:
  Sequence openPopup();
  void hideButtons();
  void showButtons();
  // Every audio source of the scene but the music's and the sound manager's gets this volume.
  void setVolumes(float volume);

  std::vector<Ref<AudioSource>> audios;
  std::vector<int> buttonsWhichAreFalse;
  bool started_ = false;
};

}  // namespace playtown
