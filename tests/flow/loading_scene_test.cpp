// The loading screen on the shipped scene: the bar and its text frame by frame, the
// interstitial requests half way, the captions, and the scene it opens for each number.
#include "flow/loading_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/scene_catalogue.h"
#include "flow_run.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace playtown {
namespace {

using testing::FlowRun;

constexpr const char* kLoadingLine = ".....................Loading The Desired Scene.....................";

struct Frame {
  float fill;
  std::string text;
  int requests;  // interstitial requests so far
};

// Runs the loading screen until it is replaced; what each of its frames showed.
std::vector<Frame> watchLoading(FlowRun& run) {
  std::vector<Frame> frames;
  for (int i = 0; i < 400 && run.sceneName() == kLoadingScene; ++i) {
    Image& bar = run.component<Image>("Canvas/BarFrame/BarFill");
    Text& text = run.component<Text>("Canvas/Percentage");
    run.runtime.tick();
    if (run.sceneName() != kLoadingScene) break;
    frames.push_back({bar.fillAmount, text.text, run.logged("interstitial requested")});
  }
  return frames;
}

TEST(LoadingScreen, FillsItsBarFrameByFrameAndOpensTheSceneOnce) {
  FlowRun run;
  GameManager::showAds = true;
  LoadingScene::LoadScene(run.runtime, kBedroomIndex);
  run.runtime.tick();  // the requested load happens at the end of the frame
  ASSERT_EQ(run.sceneName(), kLoadingScene);
  // Shown before its first frame: an empty bar at 0%.
  EXPECT_FLOAT_EQ(run.component<Image>("Canvas/BarFrame/BarFill").fillAmount, 0);
  EXPECT_EQ(run.component<Text>("Canvas/Percentage").text, "0%");
  // The scene file's speed is replaced by the screen's own.
  run.component<LoadingScene>("Loader").LoadingTime = 3;

  const std::vector<Frame> frames = watchLoading(run);
  ASSERT_GT(frames.size(), 190u);
  EXPECT_EQ(run.sceneName(), "2-BedRoomScene");
  EXPECT_EQ(run.logged(kLoadingLine), 1);
  EXPECT_EQ(LoadingScene::SceneNumber, kBedroomIndex);  // kept after use

  int halfWay = -1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const Frame& f = frames[i];
    EXPECT_EQ(f.text, std::to_string(std::lround(f.fill * 100)) + "%");
    if (i > 0) {
      EXPECT_GE(f.fill, frames[i - 1].fill);
    }
    if (halfWay < 0 && f.fill * 100 >= 50) halfWay = static_cast<int>(i);
    EXPECT_EQ(f.requests, halfWay >= 0 ? 1 : 0) << "the request comes in the frame the bar reaches half way";
  }
  // 0.3 a second: half way after about 1.67 s, full after about 3.33 s.
  EXPECT_NEAR(halfWay / 60.0, 1.67, 0.05);
  EXPECT_NEAR(frames.size() / 60.0, 3.33, 0.05);
  EXPECT_EQ(frames.front().text, "1%");
  EXPECT_EQ(frames.back().text, "100%");
  EXPECT_FLOAT_EQ(frames.back().fill, 1);
}

struct CaptionCase {
  const char* name;
  bool showAds, showAdsOnHome;
  bool adsCaption;
  int requests;
};

class LoadingCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(LoadingCaptions, OnlyShowAdsSwitchesTheCaptionAndEachArmedFlagAsksOnce) {
  const CaptionCase& c = GetParam();
  FlowRun run;
  GameManager::showAds = c.showAds;
  GameManager::showAdsOnHome = c.showAdsOnHome;
  LoadingScene::LoadScene(run.runtime, kMainMenuIndex);
  run.runtime.tick();
  run.runtime.tick();
  EXPECT_EQ(run.object("Canvas/AdsCaption").activeSelf(), c.adsCaption);
  EXPECT_EQ(run.object("Canvas/LoadingCaption").activeSelf(), !c.adsCaption);
  const std::vector<Frame> frames = watchLoading(run);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().requests, c.requests);
  // Both requests of a doubly armed screen come in one frame.
  int firstRequest = -1;
  for (std::size_t i = 0; i < frames.size() && firstRequest < 0; ++i)
    if (frames[i].requests > 0) firstRequest = static_cast<int>(i);
  if (c.requests > 0) {
    EXPECT_EQ(frames[firstRequest].requests, c.requests);
  }
  EXPECT_FALSE(GameManager::showAds);
  EXPECT_FALSE(GameManager::showAdsOnHome);
}

INSTANTIATE_TEST_SUITE_P(Flags, LoadingCaptions,
                         ::testing::Values(CaptionCase{"NoneArmed", false, false, false, 0},
                                           CaptionCase{"AfterAPlace", true, false, true, 1},
                                           CaptionCase{"FromTheHomeButton", false, true, false, 1},
                                           CaptionCase{"BothArmed", true, true, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
  int sceneNumber;
  const char* opens;
  bool complains;
};

class LoadingTargets : public ::testing::TestWithParam<TargetCase> {};

// A number outside the catalogue, or a place not shipped yet, must not leave the child on a full
// bar for ever: the main menu opens instead.
TEST_P(LoadingTargets, OpensTheCatalogueSceneOrTheMainMenu) {
  const TargetCase& c = GetParam();
  FlowRun run;
  LoadingScene::LoadScene(run.runtime, c.sceneNumber);
  run.runtime.tick();
  ASSERT_EQ(run.sceneName(), kLoadingScene);
  watchLoading(run);
  EXPECT_EQ(run.sceneName(), c.opens);
  EXPECT_EQ(run.logged(kLoadingLine), 1);
  EXPECT_EQ(run.logged("opening the main menu instead"), c.complains ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LoadingTargets,
    ::testing::Values(TargetCase{0, "MainMenu", false}, TargetCase{2, "2-BedRoomScene", false},
                      TargetCase{6, "MinigameSelectionScene", false}, TargetCase{5, "MainMenu", true},
                      TargetCase{7, "MainMenu", true}, TargetCase{-1, "MainMenu", true},
                      TargetCase{3, "3-LobbyScene", false}, TargetCase{4, "4-KitchenScene", false}),
    [](const auto& info) {
      const int n = info.param.sceneNumber;
      return n < 0 ? "Minus" + std::to_string(-n) : "Number" + std::to_string(n);
    });

}  // namespace
}  // namespace playtown
