// A child's first run with the house ads, on the shipped scenes, as a finger plays it: the consent
// popup, the menu, the loading screen's interstitial, the street's video button, a video watched
// to the end and one closed early.
#include <gtest/gtest.h>

#include "economy/mob_ads_network.h"
#include "flow/flow_run.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/house_ads_backend.h"

namespace playtown {
namespace {

using testing::FlowRun;

class FirstRunAdsTest : public ::testing::Test {
 protected:
  FirstRunAdsTest() {
    run.runtime.preferences().setInt("Consent", 0);  // a first run: the popup has not been accepted
    auto backend = std::make_unique<HouseAdsBackend>(run.runtime.assets());
    house = backend.get();
    run.runtime.system<AdsService>()->setBackend(std::move(backend));
  }
  ~FirstRunAdsTest() override { MobAdsNetwork::reset(); }

  void play(const std::string& steps) { ASSERT_EQ(run.play(steps), ""); }
  // Runs frames until a card is open (or the limit); true when one is.
  bool cardOpensWithin(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (house->openCard()) return true;
      run.runtime.tick();
    }
    return house->openCard() != 0;
  }
  bool reachStreet() {
    for (int frame = 0; frame < 20 * 60 && run.sceneName() != "1-OutDoorScene"; ++frame) run.runtime.tick();
    return run.sceneName() == "1-OutDoorScene";
  }
  int coins() { return run.runtime.preferences().getInt("CurrentCoinAmount"); }
  bool shown(const std::string& path) { return run.object(path).activeInHierarchy(); }

  FlowRun run;
  HouseAdsBackend* house = nullptr;
};

TEST_F(FirstRunAdsTest, FromTheConsentToTheRewardInTheWallet) {
  run.load("MainMenu");
  run.runtime.runSeconds(1.2);
  ASSERT_TRUE(shown("ConsentCanvas/ConsentPopUp"));
  play(R"([{"tap": "ConsentCanvas/ConsentPopUp/Panel/AcceptButton"}, {"wait": 0.6},
           {"tap": "Canvas/PlayButton"}])");

  // The loading screen shows an interstitial; its close comes after a moment, and closing it lets
  // the loading go on into the street.
  ASSERT_TRUE(cardOpensWithin(8));
  EXPECT_EQ(run.sceneName(), "LoadingScene");
  run.runtime.runSeconds(HouseAdsBackend::kCloseAfter + 0.1);
  play(R"([{"tap": "HouseAd/Close"}])");
  EXPECT_EQ(house->openCard(), 0u);
  ASSERT_TRUE(reachStreet());
  run.runtime.runSeconds(1.5);

  // The video, watched to the end: the reward reaches the wallet and the button stays away.
  const int before = coins();
  play(R"([{"tap": "VideoCanvas/RewardedVideoButton"}, {"wait": 0.3},
           {"tap": "VideoCanvas/VideoAdPopUp/Panel/YesButton"}])");
  ASSERT_TRUE(cardOpensWithin(1));
  run.runtime.runSeconds(HouseAdsBackend::kRewardAfter + 0.2);
  play(R"([{"tap": "HouseAd/Close"}, {"wait": 4}])");
  EXPECT_EQ(coins(), before + 20);
  EXPECT_FALSE(shown("VideoCanvas/VideoAdPopUp"));
  EXPECT_FALSE(shown("VideoCanvas/RewardedVideoButton"));
  EXPECT_EQ(run.soundsPlayed("ad_reward.wav"), 1);

  // Next visit, a video closed before its ring is full gives nothing and asks again.
  run.load("1-OutDoorScene");
  run.runtime.runSeconds(1.5);
  play(R"([{"tap": "VideoCanvas/RewardedVideoButton"}, {"wait": 0.3},
           {"tap": "VideoCanvas/VideoAdPopUp/Panel/YesButton"}])");
  ASSERT_TRUE(cardOpensWithin(1));
  run.runtime.runSeconds(HouseAdsBackend::kCloseAfter + 0.5);
  play(R"([{"tap": "HouseAd/Close"}, {"wait": 4}])");
  EXPECT_EQ(coins(), before + 20);
  EXPECT_TRUE(shown("VideoCanvas/VideoAdPopUp"));
  play(R"([{"tap": "VideoCanvas/VideoAdPopUp/Panel/NoButton"}, {"wait": 0.3}])");
  EXPECT_TRUE(shown("VideoCanvas/RewardedVideoButton"));
  EXPECT_FLOAT_EQ(run.runtime.scene().time().timeScale(), 1);
}

}  // namespace
}  // namespace playtown
