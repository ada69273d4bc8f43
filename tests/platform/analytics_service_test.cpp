/*
 * Runs an analytics service against a folder in the temp directory and reads back the file it
 * writes. Events sent go into a queue, flush appends them to the file, and history still lists
 * them afterwards. The folder names carry the process id and are cleared first, so test processes
 * running at once and leftovers of a killed run do not mix.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics_service.h"
#include "platform/data_folder.h"
#include "platform/json_value.h"

using namespace playtown;

namespace {

TEST(AnalyticsService, FlushAppendsOneJsonLinePerEvent) {
  auto dir = std::filesystem::temp_directory_path() / ("playtown-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  DataFolder folder(dir);
  AnalyticsService service(&folder);
  service.sendCustomEvent("GamePlay", {{"GameScene", Value("3-LobbyScene")}});
  EXPECT_FALSE(std::filesystem::exists(dir / AnalyticsService::kFileName));  // queued until flushed
  EXPECT_TRUE(service.flush());
  service.sendCustomEvent("MainMenu", {{"PlayButtonClicked", Value("None")}});
  EXPECT_TRUE(service.flush());

  std::ifstream in(dir / AnalyticsService::kFileName);
  std::vector<Value> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(*parseJson(line, nullptr));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].find("name")->asString(), "GamePlay");
  EXPECT_EQ(lines[0].find("params")->find("GameScene")->asString(), "3-LobbyScene");
  EXPECT_EQ(lines[0].find("params")->asObject().size(), 1u);
  // A time in seconds counted from the start of the process would be far below this bound.
  EXPECT_GT(lines[0].find("time")->asNumber(), 1.7e9);
  EXPECT_EQ(lines[1].find("name")->asString(), "MainMenu");
  EXPECT_EQ(service.history().size(), 2u);
  std::filesystem::remove_all(dir);
}

// A moment when the file cannot be written (here: a folder in its way) loses nothing: the events
// wait in the queue and the next flush writes them, in order.
TEST(AnalyticsService, EventsThatCouldNotBeWrittenWaitForTheNextFlush) {
  auto dir =
      std::filesystem::temp_directory_path() / ("playtown-analytics-retry-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // A folder under the file's own name makes opening it for writing fail even for root, whom
  // permission bits would not stop.
  std::filesystem::create_directories(dir / AnalyticsService::kFileName);
  DataFolder folder(dir);
  AnalyticsService service(&folder);
  service.sendCustomEvent("GamePlay", {{"GameScene", Value("2-BedRoomScene")}});
  service.sendCustomEvent("MainMenu", {{"MenuScene", Value("Play")}});
  EXPECT_FALSE(service.flush());
  std::filesystem::remove(dir / AnalyticsService::kFileName);
  EXPECT_TRUE(service.flush());
  std::ifstream in(dir / AnalyticsService::kFileName);
  std::string first, second, more;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_NE(first.find("GamePlay"), std::string::npos);
  EXPECT_NE(second.find("MainMenu"), std::string::npos);
  // Two events give exactly two lines: one written by both flushes would show up as a third.
  EXPECT_FALSE(std::getline(in, more));
  std::filesystem::remove_all(dir);
}

TEST(AnalyticsService, WithoutADataFolderEventsStayInMemory) {
  AnalyticsService service;
  service.sendCustomEvent("GamePlay", {{"GameScene", Value("x")}});
  // Having no folder counts as success, so a caller need not treat memory-only use as a failed
  // write.
  EXPECT_TRUE(service.flush());
  EXPECT_EQ(service.history().size(), 1u);
  EXPECT_TRUE(service.initializeOnStartup());
}

}  // namespace
