#include "core/game_manager.h"

#include <gtest/gtest.h>

#include "support/probes.h"

namespace playtown {
namespace {

// The shared state lives for the whole test program, as it lives for a whole run of the game:
// each test puts back what it changed.
class GameManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GameManager::sceneCounter = saved_.sceneCounter;
    GameManager::showAds = saved_.showAds;
  }

 private:
  struct {
    std::int32_t sceneCounter = GameManager::sceneCounter;
    bool showAds = GameManager::showAds;
  } saved_;
};

TEST_F(GameManagerTest, StartsWithTheInitialSharedState) {
  EXPECT_FALSE(GameManager::showAds);
  EXPECT_FALSE(GameManager::showAdsOnHome);
  EXPECT_FALSE(GameManager::mobAdsInitialized);
  EXPECT_EQ(GameManager::sceneCounter, 0);
  EXPECT_EQ(GameManager::maxSceneCounter, 0);
  EXPECT_FLOAT_EQ(GameManager::gameSpeed, 0.5f);
  EXPECT_TRUE(GameManager::musicState);
  EXPECT_TRUE(GameManager::soundState);
  EXPECT_FLOAT_EQ(GameManager::musicValue, 1.0f);
  EXPECT_FLOAT_EQ(GameManager::soundValue, 1.0f);
  EXPECT_FALSE(GameManager::disableVibration);
  EXPECT_TRUE(GameManager::showPopUp);
  EXPECT_TRUE(GameManager::enableTouchCondition);
  EXPECT_EQ(GameManager::buttonIndex, 0);
}

TEST_F(GameManagerTest, ShowAdsOnSceneArmsTheInterstitialOnlyWhileOnline) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("core_place"));
  GameManager* manager = GameManager::instance.get();
  ASSERT_NE(manager, nullptr);

  // Every call is a decision point: two scene changes in a row while online both arm it.
  for (int change = 0; change < 2; ++change) {
    manager->ShowAdsOnScene();
    EXPECT_TRUE(GameManager::showAds) << "change " << change;
    EXPECT_EQ(GameManager::sceneCounter, 0) << "change " << change;
  }
  // Offline disarms even an interstitial that was due.
  runtime.device().setOffline(true);
  manager->ShowAdsOnScene();
  EXPECT_FALSE(GameManager::showAds);
  EXPECT_EQ(GameManager::sceneCounter, 0);
}

TEST_F(GameManagerTest, AnOfflineRunNeverArmsTheInterstitial) {
  auto options = playtown::testing::fixtureOptions();
  options.offline = true;
  Runtime runtime(options);
  ASSERT_TRUE(runtime.loadScene("core_place"));
  GameManager::showAds = true;
  GameManager::instance->ShowAdsOnScene();
  EXPECT_FALSE(GameManager::showAds);
}

TEST_F(GameManagerTest, EachSceneHasItsOwnManagerStartingUnpaused) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("core_place"));
  Ref<GameManager> first = GameManager::instance;
  first->gamePaused = true;  // left with its pause popup open

  ASSERT_TRUE(runtime.loadScene("core_place"));
  runtime.tick();
  EXPECT_FALSE(first);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(GameManager::instance->gamePaused);

  // A scene without a manager leaves the reference empty, never dangling.
  ASSERT_TRUE(runtime.loadScene("core_sounds"));
  runtime.tick();
  EXPECT_FALSE(GameManager::instance);
}

}  // namespace
}  // namespace playtown
