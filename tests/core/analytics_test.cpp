/*
 * Tests that reports sent through the static AnalyticsSender reach the attached Runtime, which
 * appends each one as a JSON line to a file in its data folder and keeps it in an in-memory
 * history. The fixture gives each test a folder of its own and attaches a fresh runtime; tests
 * then send reports and read back the file, the history and the shared log sink. Attachment
 * decides which runtime the static calls reach, so it has to exist before a report is sent and end
 * before its runtime does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/analytics_sender.h"
#include "platform/json_value.h"
#include "platform/log.h"
#include "support/probes.h"

namespace playtown {
namespace {

// A runtime writing to its own data folder, with the reports attached to it.
class AnalyticsTest : public ::testing::Test {
 protected:
  // The process id and test name keep test processes running side by side out of each other's
  // folders. Leftovers are removed before the runtime starts, and the log is cleared last so that
  // only lines caused by the test body are counted.
  AnalyticsTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("playtown-core-analytics-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
    auto options = playtown::testing::fixtureOptions();
    options.dataDir = dir_;
    runtime_ = std::make_unique<Runtime>(options);
    attachment_ = std::make_unique<AnalyticsSender::Attachment>(*runtime_);
    logSink().clear();
  }
  // The attachment refers to the runtime and so goes first; the folder is deleted only once the
  // runtime that writes to it is gone.
  ~AnalyticsTest() override {
    attachment_.reset();
    runtime_.reset();
    std::filesystem::remove_all(dir_);
  }

  // The lines of analytics.jsonl as they are on disk now.
  std::vector<Value> fileLines() const {
    // Reads the file afresh on each call, so a test sees what has reached the disk by then. A file
    // that can't be opened yields an empty list.
    std::vector<Value> lines;
    std::ifstream in(dir_ / AnalyticsService::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(*parseJson(line, nullptr));
    return lines;
  }
  std::vector<std::string> startupLines() const {
    std::vector<std::string> out;
    // The search text is also part of "Not Initialize on Startup", so both variants are collected
    // and the comparison in the test tells them apart.
    for (auto& line : logSink().lines())
      if (line.text.find("Initialize on Startup") != std::string::npos) out.push_back(line.text);
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<AnalyticsSender::Attachment> attachment_;
};

TEST_F(AnalyticsTest, AReportIsOneEventNamedAfterItsSceneGroupAndIsOnDiskWhenItReturns) {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                               Value("3-LobbyScene"));

  auto lines = fileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("name")->asString(), "GamePlay");
  const Value::Object& params = lines[0].find("params")->asObject();
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params.at("GameScene").asString(), "3-LobbyScene");
  // Only a lower bound, since the clock differs on every run; a zero or missing timestamp value
  // would fail it.
  EXPECT_GT(lines[0].find("time")->asNumber(), 1.7e9);
  EXPECT_EQ(startupLines(), std::vector<std::string>{"Initialize on Startup"});

  // The same event is in the run's history for the state dump.
  ASSERT_EQ(runtime_->analytics().history().size(), 1u);
  EXPECT_EQ(runtime_->analytics().history().back().name, "GamePlay");
}

TEST_F(AnalyticsTest, TheTwoArgumentFormSendsNoneAndLogsNothing) {
  AnalyticsSender::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
  auto lines = fileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("name")->asString(), "MainMenu");
  EXPECT_EQ(lines[0].find("params")->find("PlayButtonClicked")->asString(), "None");
  EXPECT_TRUE(startupLines().empty());
}

TEST_F(AnalyticsTest, TheStartupSettingDecidesTheLogLine) {
  // The setting changes the wording of the log line only: the report below is still written, with
  // the leading space of its value intact.
  runtime_->analytics().setInitializeOnStartup(false);
  AnalyticsSender::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::RewardGiven,
                                  Value(" Rewarded Given"));
  EXPECT_EQ(startupLines(), std::vector<std::string>{"Not Initialize on Startup"});
  ASSERT_EQ(fileLines().size(), 1u);
  EXPECT_EQ(fileLines()[0].find("params")->find("RewardGiven")->asString(), " Rewarded Given");
}

// Names are the wire format, spelled as the enumerations spell them.
TEST_F(AnalyticsTest, EveryGroupAndEventTravelsByItsName) {
  struct Case {
    analyticsScenes scene;
    analyticsGameEvents event;
    const char* group;
    const char* key;
  };
  const Case cases[] = {
      {analyticsScenes::MainMenu, analyticsGameEvents::FirstTimePlay, "MainMenu", "FirstTimePlay"},
      {analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected, "LevelsSelection",
       "LevelsSelected"},
      {analyticsScenes::MiniGame, analyticsGameEvents::QuitedGame, "MiniGame", "QuitedGame"},
      {analyticsScenes::Loading, analyticsGameEvents::CharacterRewardedByTimer, "Loading",
       "CharacterRewardedByTimer"},
  };
  for (const Case& c : cases) AnalyticsSender::EventReport(c.scene, c.event, Value("x"));
  AnalyticsSender::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::Banner, Value("b"));
  AnalyticsSender::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::RewardedAdFailed,
                                  Value("f"));

  auto lines = fileLines();
  ASSERT_EQ(lines.size(), std::size(cases) + 2);
  // Lines are matched to cases by index, which also checks that the file keeps the order of
  // sending.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i].find("name")->asString(), cases[i].group);
    EXPECT_NE(lines[i].find("params")->find(cases[i].key), nullptr) << cases[i].key;
  }
  // The two ads reports follow the four cases, hence indices 4 and 5; adding a case shifts both.
  EXPECT_NE(lines[4].find("params")->find("Banner"), nullptr);
  EXPECT_NE(lines[5].find("params")->find("RewardedAdFailed"), nullptr);
}

// Uses no fixture, because the fixture would hold an attachment for the whole test. The runtime
// outlives the inner scope, so its empty history shows that a detached runtime receives nothing.
TEST(AnalyticsSender, WithoutARuntimeAReportIsDropped) {
  Runtime runtime(playtown::testing::fixtureOptions());
  {
    AnalyticsSender::Attachment attached(runtime);
    EXPECT_EQ(AnalyticsSender::attached(), &runtime);
  }
  EXPECT_EQ(AnalyticsSender::attached(), nullptr);
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene, Value("lost"));
  EXPECT_TRUE(runtime.analytics().history().empty());
}

}  // namespace
}  // namespace playtown
