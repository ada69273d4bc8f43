/*
 * Runs the ad manager through scene loads and frames against a scripted ad backend and judges it
 * by the calls that arrive there. A typical test plans how an ad kind behaves, loads the menu so
 * that its manager initializes and requests its ads, runs a few frames for the answers, and then
 * asks for an ad. Plans have to be set before the request they should affect. The manager is
 * static and survives scene loads, so tests that loop over cases have to replace it or reset its
 * state between them.
 */
#include "economy/mob_ads_network.h"

#include <gtest/gtest.h>

#include <optional>

#include "economy/ads_fixture.h"

namespace playtown::testing {
namespace {

using MobAdsNetworkTest = AdsTest;
using Units = std::vector<std::string>;

TEST_F(MobAdsNetworkTest, TheFirstManagerOutlivesItsSceneAndASecondOneGoes) {
  load("MainMenu");
  frames(1);
  MobAdsNetwork* first = MobAdsNetwork::instance.get();
  ASSERT_NE(first, nullptr);
  // This place brings a manager of its own with another package name. It has to go before it takes
  // over the instance or logs that name.
  load("ads_place");
  frames(1);
  EXPECT_EQ(MobAdsNetwork::instance.get(), first);
  EXPECT_EQ(rt().scene().findComponents<MobAdsNetwork>(true).size(), 1u);
  EXPECT_EQ(manager().PackageName, "com.playtown.test");
  EXPECT_FALSE(logged("Package Name IS :com.playtown.second"));
}

TEST_F(MobAdsNetworkTest, OfflineCallsWithinASecondMakeOneRetryAndOneAttemptAfterFiveSeconds) {
  setOnline(false);
  load("MainMenu");
  for (int i = 0; i < 3; ++i) {
    manager().InitializeAds();
    rt().runSeconds(0.3);
  }
  EXPECT_TRUE(manager().initializedCalled);
  rt().runSeconds(4.0);  // 4.9 s after the first call
  EXPECT_TRUE(callsOf("initialize").empty());
  setOnline(true);
  rt().runSeconds(0.2);
  EXPECT_EQ(callsOf("initialize").size(), 1u);
  EXPECT_FALSE(manager().initializedCalled);
  // Long enough for two more five-second waits, so retries left over from the second and third
  // call would show as extra attempts.
  rt().runSeconds(11);
  EXPECT_EQ(callsOf("initialize").size(), 1u);
  EXPECT_TRUE(manager().initialized);
}

TEST_F(MobAdsNetworkTest, InitializingTwiceAfterCompletionAsksNothing) {
  load("MainMenu");
  frames(2);
  ASSERT_TRUE(manager().initialized);
  manager().InitializeAds();
  EXPECT_EQ(callsOf("initialize").size(), 1u);
  // A repeated call must not move the rotation either, or the next interstitial would skip a unit.
  EXPECT_EQ(manager().interstitialCounter, 0);
}

// One step per closed interstitial and per ShowInterstitial that finds none loaded.
TEST_F(MobAdsNetworkTest, InterstitialsRotateOverClosesAndFailedShows) {
  load("MainMenu");
  frames(3);
  manager().ShowInterstitial();  // loaded: shown, closed, the next one loads
  frames(3);
  // Affects only loads that start from now on. inter-1 is already loaded, so the first unit to
  // fail is inter-2.
  backend_->plan(AdKind::Interstitial).fill = false;
  manager().ShowInterstitial();  // inter-1 did load: shown and closed
  frames(3);
  backend_->plan(AdKind::Interstitial).fill = true;
  manager().ShowInterstitial();  // inter-2 failed to load: the next unit is asked for
  frames(3);
  // After the third unit the rotation wraps round to inter-0.
  EXPECT_EQ(callsOf("create interstitial"), (Units{"inter-0", "inter-1", "inter-2", "inter-0"}));
  // With 30 frames needed, inter-1 cannot be ready within the three frames run below, so the next
  // call finds nothing to show and moves on to inter-2.
  backend_->plan(AdKind::Interstitial).loadFrames = 30;
  manager().ShowInterstitial();  // inter-0 loaded: shown and closed; inter-1 is still loading
  frames(3);
  manager().ShowInterstitial();
  EXPECT_EQ(callsOf("create interstitial"),
            (Units{"inter-0", "inter-1", "inter-2", "inter-0", "inter-1", "inter-2"}));
  Units shown = callsOf("show");
  // The banner's show is recorded under the same operation and would otherwise mix with the
  // interstitials.
  std::erase(shown, "banner-unit");
  EXPECT_EQ(shown, (Units{"inter-0", "inter-1", "inter-0"}));
  EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
  EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: No fill"));
}

// An index within the list is used as it is, so 2 gives inter-2. An index of 5 falls back on the
// rotation, which steps from 0 to 1 and gives inter-1.
TEST_F(MobAdsNetworkTest, AnIndexPastTheListLoadsTheNextUnitAndAnEmptyListLoadsNothing) {
  struct Case {
    std::vector<std::string> ids;
    int index;
    std::optional<std::string> created;
  } cases[] = {
      {{"inter-0", "inter-1", "inter-2"}, 5, "inter-1"},
      {{"inter-0", "inter-1", "inter-2"}, 2, "inter-2"},
      {{}, 5, std::nullopt},
      {{}, 0, std::nullopt},
  };
  load("MainMenu");
  frames(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    manager().InterstitialIds = c.ids;
    // Set back for each case, because the unit chosen for an index past the end depends on it.
    manager().interstitialCounter = 0;
    std::size_t before = callsOf("create interstitial").size();
    manager().LoadInterstitial(c.index);
    Units created = callsOf("create interstitial");
    if (c.created) {
      EXPECT_EQ(created.back(), *c.created);
    } else {
      EXPECT_EQ(created.size(), before);
    }
  }
}

TEST_F(MobAdsNetworkTest, TheBannerFollowsTheLastWishEvenBeforeItHasLoaded) {
  for (bool hideFirst : {true, false}) {
    SCOPED_TRACE(hideFirst ? "hidden while loading" : "left alone");
    // Lets the menu's manager become the instance again, so each round has a banner that is still
    // loading.
    MobAdsNetwork::reset();
    backend_->plan(AdKind::Banner).loadFrames = 10;
    load("MainMenu");
    // The list of calls keeps growing over both rounds, so only the difference belongs to this
    // one.
    std::size_t shownBefore = callsOf("show").size();
    frames(2);
    // The wish comes after 2 frames and the banner needs 10, so the load finishes with hiding
    // already asked for and must not show it.
    if (hideFirst) manager().HideBanner();
    frames(15);
    EXPECT_TRUE(logged("HandleAdLoaded event received"));
    EXPECT_EQ(callsOf("show").size() - shownBefore, hideFirst ? 0u : 1u);
    EXPECT_EQ(manager().statusOfBanner, hideFirst ? BannerStatus::Hide : BannerStatus::Show);
    // The manager outlives its scene, so it has to be destroyed by hand before the next round
    // loads the menu.
    rt().scene().destroy(manager().object());
    frames(1);
  }
}

TEST_F(MobAdsNetworkTest, RequestsArePersonalisedOnlyWithConsentSetToOne) {
  // Without the key the mediation is told nothing at all, while 0 and 2 are both passed on as a
  // refusal. Only 1 counts as consent.
  struct Case {
    std::optional<int> consentSet;
    bool npa;
    std::vector<std::string> mediation;
  } cases[] = {
      {std::nullopt, true, {}},
      {0, true, {"setMediationConsent false"}},
      {2, true, {"setMediationConsent false"}},
      {1, false, {"setMediationConsent true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.consentSet ? std::to_string(*c.consentSet) : "absent");
    restart();
    if (c.consentSet) rt().preferences().setInt("ConsentSet", *c.consentSet);
    // Set in every case, to show that this key alone does not make requests personalised.
    rt().preferences().setInt("Consent", 1);
    load("MainMenu");
    frames(3);
    std::vector<std::string> mediation;
    int loads = 0;
    for (const AdCall& call : service_->calls()) {
      if (call.operation.starts_with("setMediationConsent")) mediation.push_back(call.operation);
      if (call.operation != "load") continue;
      ++loads;
      EXPECT_EQ(call.request.keywords, (Units{"game"}));
      EXPECT_EQ(call.request.extras.contains("npa"), c.npa) << call.adUnit;
      if (c.npa) {
        EXPECT_EQ(call.request.extras.at("npa"), "1");
      }
    }
    // Makes sure the checks in the loop really ran; with no loads recorded they would all pass
    // unseen.
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(mediation, c.mediation);
  }
}

TEST_F(MobAdsNetworkTest, RewardedOutcomesReachTheCallerOnce) {
  // Failing to show counts as a failure, but an ad closed early calls neither callback: the player
  // simply gets no reward.
  struct Case {
    const char* name;
    bool online;
    bool fill;
    bool failToShow;
    bool closeAfterReward;
    int successes, failures;
    bool notReadyLine;
  } cases[] = {
      {"offline, one held but not loaded", false, false, false, true, 0, 1, true},
      {"online, not loaded", true, false, false, true, 0, 1, true},
      {"fails to show", true, true, true, true, 0, 1, false},
      {"closed before the reward", true, true, false, false, 0, 0, false},
      {"watched to the end", true, true, false, true, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    logSink().clear();
    backend_->plan(AdKind::Rewarded).fill = c.fill;
    backend_->plan(AdKind::Rewarded).failToShow = c.failToShow;
    backend_->plan(AdKind::Rewarded).closeAfterReward = c.closeAfterReward;
    load("MainMenu");
    frames(3);
    // Switched only after the menu has run, so the offline case still has a rewarded ad object
    // that was created while online.
    setOnline(c.online);
    int successes = 0, failures = 0;
    std::size_t rewardedBefore = callsOf("create rewarded").size();
    manager().ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    frames(5);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(logged("Rewarded ad is not ready yet"), c.notReadyLine);
    // Every shown ad is replaced by a fresh one; a missing one is asked for again when online.
    bool reloaded = callsOf("create rewarded").size() > rewardedBefore;
    EXPECT_EQ(reloaded, c.online);
  }
}

// Being offline from the start means no rewarded ad was ever created, unlike the offline case
// above, which holds one that has not loaded and logs the line.
TEST_F(MobAdsNetworkTest, WithoutARewardedAdHeldOfflineTheFailureComesWithoutTheNotReadyLine) {
  setOnline(false);
  load("MainMenu");
  frames(1);
  logSink().clear();
  int failures = 0;
  manager().ShowRewardedAd([] { FAIL() << "no reward offline"; }, [&] { ++failures; });
  // No frame runs in between, so the failure must be reported within the call itself.
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(logged("Rewarded ad is not ready yet"));
}

TEST_F(MobAdsNetworkTest, ASecondRewardEventForTheSameAdGivesNothing) {
  backend_->plan(AdKind::Rewarded).showFrames = -1;  // the test closes the ad itself
  load("MainMenu");
  frames(3);
  int successes = 0;
  manager().ShowRewardedAd([&] { ++successes; }, [] {});
  frames(2);
  backend_->close(MobAdsNetwork::rewardedAd, true);
  // The close has already delivered the reward, so the success callback must be used up by now;
  // otherwise one ad would pay twice.
  manager().OnSuccess();  // a stray second reward event
  frames(2);
  EXPECT_EQ(successes, 1);
}

// A phone's ad network is told before every full-screen ad whether the app is muted; here the
// game's sound switch decides it.
TEST_F(MobAdsNetworkTest, AFullScreenAdIsAsQuietAsTheGame) {
  struct Case {
    bool soundOn;
    AdKind kind;
    const char* told;
  } cases[] = {
      {true, AdKind::Interstitial, "setApplicationMuted false"},
      {false, AdKind::Interstitial, "setApplicationMuted true"},
      {false, AdKind::Rewarded, "setApplicationMuted true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.kind)) + (c.soundOn ? ", sound on" : ", sound off"));
    restart();
    GameManager::soundState = c.soundOn;
    load("MainMenu");
    frames(5);
    // No frame runs between this request and the check, so the last two calls recorded are the
    // ones it made.
    if (c.kind == AdKind::Interstitial)
      manager().ShowInterstitial();
    else
      manager().ShowRewardedAd([] {}, [] {});
    const auto& calls = service_->calls();
    // Guards the index arithmetic below, since an unsigned size minus 2 would wrap round on a
    // shorter list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 1].operation, "show");
    // The order matters: told after the show, the ad could already have started with the wrong
    // sound setting.
    EXPECT_EQ(calls[calls.size() - 2].operation, c.told);
  }
}

}  // namespace
}  // namespace playtown::testing
