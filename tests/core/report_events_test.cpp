/*
 * Checks which analytics event each report operation sends and what text it carries. A test builds
 * a ReportRun, whose send() invokes an operation by name and returns the event it added to the
 * analytics history; textOf() then reads one parameter. The level reports depend on call order,
 * since they carry the level set by the latest LevelClicked.
 */
#include "core/report_events.h"

#include <gtest/gtest.h>

#include <string>

#include "core/analytics_sender.h"
#include "platform/log.h"
#include "support/probes.h"

namespace playtown {
namespace {

// Members are built in this order and destroyed in reverse, so the runtime is there before the
// attachment and outlives it.
struct ReportRun {
  Runtime runtime{playtown::testing::fixtureOptions()};
  AnalyticsSender::Attachment attached{runtime};
  ReportEvents& reports = runtime.scene().createObject("Reports").addComponent<ReportEvents>();

  // Calls the operation as a scene-file control would and returns the one event it sent.
  AnalyticsEvent send(const char* operation, const Value& argument = {}) {
    // Without the count, an operation that sent nothing would hand back an earlier call's event.
    std::size_t before = runtime.analytics().history().size();
    EXPECT_TRUE(reports.call(operation, argument)) << operation;
    EXPECT_EQ(runtime.analytics().history().size(), before + 1) << operation;
    return runtime.analytics().history().back();
  }
};

std::string textOf(const AnalyticsEvent& e, const std::string& key) {
  auto it = e.params.find(key);
  // A value that is not a string counts as missing too, so a level sent as the number 12 instead
  // of "12" fails.
  return it != e.params.end() && it->second.isString() ? it->second.asString() : "<missing " + key + ">";
}

TEST(ReportEvents, PlayClickedSendsNoneWithoutALogLine) {
  ReportRun run;
  logSink().clear();
  AnalyticsEvent e = run.send("PlayClicked");
  EXPECT_EQ(e.name, "MainMenu");
  EXPECT_EQ(e.params.size(), 1u);
  EXPECT_EQ(textOf(e, "PlayButtonClicked"), "None");
  for (auto& line : logSink().lines()) EXPECT_EQ(line.text.find("Initialize on Startup"), std::string::npos);
}

TEST(ReportEvents, LevelReportsSendTheLevelChosenLast) {
  struct Case {
    const char* operation;
    const char* group;
    const char* key;
  };
  const Case cases[] = {
      {"PauseClicked", "GamePlay", "PauseClicked"},
      {"ResumeClicked", "GamePlay", "ResumedFromPause"},
      {"Levelfailed", "GamePlay", "LevelFailed"},
      {"LevelCleared", "GamePlay", "LevelCompleted"},
      {"GameplayStarted", "GamePlay", "GamePlayStartWithLevel"},
      {"GameQuited", "GamePlay", "QuitedGame"},
  };
  ReportRun run;
  // Before any level is chosen, "0".
  for (const Case& c : cases) {
    AnalyticsEvent e = run.send(c.operation);
    EXPECT_EQ(e.name, c.group) << c.operation;
    EXPECT_EQ(textOf(e, c.key), "0") << c.operation;
  }
  AnalyticsEvent chosen = run.send("LevelClicked", Value(12));
  EXPECT_EQ(chosen.name, "LevelsSelection");
  EXPECT_EQ(textOf(chosen, "LevelsSelected"), "12");
  EXPECT_EQ(run.reports.levelNo, 12);
  for (const Case& c : cases) EXPECT_EQ(textOf(run.send(c.operation), c.key), "12") << c.operation;
}

}  // namespace
}  // namespace playtown
