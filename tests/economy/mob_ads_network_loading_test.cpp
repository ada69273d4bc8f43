// The loading screen's interstitial reaches the ad manager that the menu started.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "economy/mob_ads_network.h"
#include "flow/flow_run.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/scripted_ads_backend.h"

namespace playtown {
namespace {

TEST(MobAdsNetworkLoading, AnArmedLoadingScreenShowsTheManagersInterstitialOnceAndThePlacePauses) {
  // The manager and this flag are static and outlive a scene, so both are put back before the run
  // and again at the end for the tests that follow.
  MobAdsNetwork::reset();
  GameManager::mobAdsInitialized = false;
  testing::FlowRun run;
  auto backend = std::make_unique<ScriptedAdsBackend>();
  backend->plan(AdKind::Interstitial).showFrames = -1;  // stays open until closed here
  // The service takes ownership of the backend below, so this plain pointer is kept for reading
  // the calls and closing the ad; it is valid only while the service holds the backend.
  ScriptedAdsBackend* ads = backend.get();
  run.runtime.system<AdsService>()->setBackend(std::move(backend));
  ASSERT_TRUE(run.load("MainMenu"));
  run.runtime.runSeconds(1);
  ASSERT_TRUE(MobAdsNetwork::instance && MobAdsNetwork::instance->initialized);
  GameManager::showAds = true;
  ASSERT_TRUE(run.load("LoadingScene"));
  run.runtime.runSeconds(3);
  auto shows = std::count_if(ads->calls.begin(), ads->calls.end(),
                             [](const std::string& c) { return c.starts_with("show interstitial"); });
  EXPECT_EQ(shows, 1);
  // The open ad holds time at 0, which is why the loading screen is still there after three
  // seconds and moves on only once the ad is closed.
  EXPECT_FLOAT_EQ(run.runtime.scene().time().timeScale(), 0);
  EXPECT_EQ(run.sceneName(), "LoadingScene");
  ads->close(MobAdsNetwork::interstitial, false);
  run.runtime.runSeconds(4);
  EXPECT_NE(run.sceneName(), "LoadingScene");
  MobAdsNetwork::reset();
  GameManager::mobAdsInitialized = false;
}

}  // namespace
}  // namespace playtown
