/*
 * Checks the consent popup of the main menu and its effect on advertising, on the scripted ad
 * backend of AdsTest. Tests set the stored preferences, the connection and the static GameManager
 * flags first, then load a scene, run time forward and press buttons through AdsScript. They read
 * the outcome from object visibility, volumes, the time scale, the stored consent keys and the ad
 * calls the service recorded.
 */
#include "economy/ads_script.h"

#include <gtest/gtest.h>

#include "economy/ads_fixture.h"
#include "platform/audio/audio_source.h"

namespace playtown::testing {
namespace {

using AdsScriptTest = AdsTest;

float volumeOf(SceneObject& object) { return object.getComponent<AudioSource>()->volume(); }

TEST_F(AdsScriptTest, AFirstRunFreezesAndHushesTheMenuBehindThePopupAfterOneSecond) {
  load("MainMenu");
  frames(1);
  for (const char* button : {"Play", "Privacy", "Spare"}) EXPECT_FALSE(at(button).activeSelf()) << button;
  // The two waits bracket the one-second delay: slightly over 0.9 s the popup is still hidden, and
  // at about 1.1 s it is open. The buttons are hidden from the first frame on.
  rt().runSeconds(0.9);
  EXPECT_FALSE(at("ConsentPopUp").activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1);
  rt().runSeconds(0.2);
  EXPECT_TRUE(at("ConsentPopUp").activeSelf());
  EXPECT_FALSE(at("ExitPopUp").activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_FLOAT_EQ(volumeOf(at("Birds")), 0);
  EXPECT_FLOAT_EQ(volumeOf(at("Fountain")), 0);
  // The music and the SoundManager's own source keep their volume; just the ambient sounds are
  // hushed.
  EXPECT_FLOAT_EQ(volumeOf(at("BGMusic")), 1);
  EXPECT_FLOAT_EQ(volumeOf(at("SoundManager")), 1);
  EXPECT_TRUE(GameManager::mobAdsInitialized);
}

TEST_F(AdsScriptTest, AcceptingGivesBackTheButtonsThatWereShownAndTheSoundsAtHalfVolume) {
  load("MainMenu");
  rt().runSeconds(1.5);
  at("Consent").getComponent<AdsScript>()->PrivacyPolicyPopUpButtonPressed();
  EXPECT_FALSE(at("ConsentPopUp").activeSelf());
  EXPECT_TRUE(at("ExitPopUp").activeSelf());
  EXPECT_TRUE(at("Play").activeSelf());
  EXPECT_TRUE(at("Privacy").activeSelf());
  // Spare was not shown before the popup, so a restore that switched on every button would fail
  // here.
  EXPECT_FALSE(at("Spare").activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_FLOAT_EQ(volumeOf(at("Birds")), 0.5f);
  EXPECT_FLOAT_EQ(volumeOf(at("Fountain")), 0.5f);
  EXPECT_FLOAT_EQ(volumeOf(at("BGMusic")), 1);
  EXPECT_EQ(rt().preferences().getInt("Consent"), 1);
  EXPECT_EQ(rt().preferences().getInt("ConsentSet"), 1);
}

// Until a grown-up accepts the popup every request asks for non-personalised ads; after it,
// none does.
TEST_F(AdsScriptTest, NoRequestIsPersonalisedBeforeThePopupIsAccepted) {
  load("MainMenu");
  rt().runSeconds(3);  // the popup stays open; real-time loads go on behind it
  EXPECT_FALSE(rt().preferences().hasKey("ConsentSet"));
  std::size_t beforeAccepting = 0;
  for (const AdCall& call : service_->calls()) {
    if (call.operation != "load") continue;
    ++beforeAccepting;
    EXPECT_EQ(call.request.extras.count("npa"), 1u) << call.adUnit;
  }
  // One load for each interstitial unit. The exact count also keeps the loop above from passing
  // because it met no loads at all.
  EXPECT_EQ(beforeAccepting, 3u);
  at("Consent").getComponent<AdsScript>()->PrivacyPolicyPopUpButtonPressed();
  // Showing interstitials is what brings on further loads, which the second loop needs.
  manager().ShowInterstitial();
  frames(3);
  manager().ShowInterstitial();
  frames(3);
  std::size_t after = 0;
  for (std::size_t i = 0; i < service_->calls().size(); ++i) {
    const AdCall& call = service_->calls()[i];
    if (call.operation != "load") continue;
    // The counter runs over all loads since the start of the run, so with 3 loads before
    // accepting, the counts 0, 1 and 2 are skipped and the fourth load is the first one checked.
    if (after++ < beforeAccepting) continue;
    EXPECT_EQ(call.request.extras.count("npa"), 0u) << call.adUnit;
  }
  // Proves that at least one load was made after accepting, so the check above really ran.
  EXPECT_GT(after, beforeAccepting);
}

TEST_F(AdsScriptTest, ALaterRunSkipsThePopup) {
  rt().preferences().setInt("Consent", 1);
  load("MainMenu");
  rt().runSeconds(2);
  EXPECT_FALSE(at("ConsentPopUp").activeSelf());
  EXPECT_TRUE(at("Play").activeSelf());
  EXPECT_FALSE(at("Spare").activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(AdsScriptTest, OfflineTheMenuStartsNoAdvertisingButThePopupStillShows) {
  setOnline(false);
  load("MainMenu");
  rt().runSeconds(1.5);
  EXPECT_TRUE(at("ConsentPopUp").activeSelf());
  EXPECT_FALSE(GameManager::mobAdsInitialized);
  EXPECT_TRUE(callsOf("initialize").empty());
}

TEST_F(AdsScriptTest, EnteringAPlaceOfflineCancelsADueInterstitialOnceAdsAreStarted) {
  struct Case {
    bool adsStarted;
    bool online;
    bool showAdsAfter;
  } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.adsStarted ? "started" : "not started") +
                 (c.online ? ", online" : ", offline"));
    restart();
    // Both flags must be set after restart(), which clears them, and before the load, which reads
    // them.
    GameManager::mobAdsInitialized = c.adsStarted;
    GameManager::showAds = true;
    setOnline(c.online);
    load("ads_place");
    EXPECT_EQ(GameManager::showAds, c.showAdsAfter);
  }
}

TEST_F(AdsScriptTest, ThePrivacyButtonOpensThePopupAgainWithoutFreezingTheMenu) {
  rt().preferences().setInt("Consent", 1);
  load("MainMenu");
  frames(2);
  at("Consent").getComponent<AdsScript>()->PrivacyPolicyButtonPressed();
  EXPECT_TRUE(at("ConsentPopUp").activeSelf());
  EXPECT_FALSE(at("ExitPopUp").activeSelf());
  EXPECT_FALSE(at("Play").activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1);
  at("Consent").getComponent<AdsScript>()->PrivacyPolicyPopUpButtonPressed();
  EXPECT_TRUE(at("Play").activeSelf());
  EXPECT_FALSE(at("Spare").activeSelf());
}

// The privacy page's choice: the next request follows it, and a started network hears it at once;
// before the network has started there is nothing to tell.
TEST_F(AdsScriptTest, ChangingThePersonalisedAdsChoiceReachesTheNextRequest) {
  struct Case {
    bool started;
    bool allowed;
    std::vector<std::string> told;  // the adapter's consent calls after the change
    // How many "npa" entries the next request holds: 1 asks for non-personalised ads, 0 leaves
    // them personalised.
    std::size_t npa;
  } cases[] = {
      {true, false, {"setMediationConsent false"}, 1},
      {true, true, {"setMediationConsent true"}, 0},
      {false, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.started ? "started" : "not started") + (c.allowed ? ", allowed" : ", plain"));
    restart();
    // ConsentSet starts at the opposite of the choice under test, so an operation that stored
    // nothing would be caught. Consent is 1 to keep the popup away.
    rt().preferences().setInts({{"Consent", 1}, {"ConsentSet", c.allowed ? 0 : 1}});
    // Being offline is how a case keeps the network from starting, as the menu then initialises no
    // ads.
    setOnline(c.started);
    load("MainMenu");
    frames(3);
    std::size_t before = service_->calls().size();
    at("Consent").getComponent<AdsScript>()->SetPersonalisedAds(c.allowed);
    EXPECT_EQ(rt().preferences().getInt("ConsentSet"), c.allowed ? 1 : 0);
    EXPECT_EQ(AdsScript::personalisedAds(rt().preferences()), c.allowed);
    std::vector<std::string> told;
    // Starts at the count taken before the change, which leaves out the calls made while the menu
    // loaded. No frame runs in between, so these calls were made at once.
    for (std::size_t i = before; i < service_->calls().size(); ++i)
      told.push_back(service_->calls()[i].operation);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(manager().CreateAdRequest().extras.count("npa"), c.npa);
  }
}

}  // namespace
}  // namespace playtown::testing
