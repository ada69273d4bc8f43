/*
 * Checks the process-wide log sink, which stores each line in memory and can also echo it to
 * stderr. The echo switch and level affect only what is printed, while storage is limited by a
 * fixed capacity. As the sink is shared, the fixture restores its settings around each test.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace playtown {
namespace {

class LogTest : public ::testing::Test {
 protected:
  // Reset on both sides: before, so leftovers of other code do not count; after, so a test that
  // turned the echo off does not silence later ones.
  void SetUp() override { resetSink(); }
  void TearDown() override { resetSink(); }

  static void resetSink() {
    logSink().clear();
    logSink().setEcho(true);
    logSink().setEchoLevel(LogLevel::Info);
  }

  static void writeOneOfEach() {
    logDebug("d");
    logInfo("i");
    logWarning("w");
    logError("e");
  }
};

TEST_F(LogTest, CapturesEveryLevelInOrder) {
  logSink().setEcho(false);
  writeOneOfEach();
  const auto& lines = logSink().lines();
  // Must stop the test on a mismatch, since the loop below indexes the four-element `expected` by
  // the sink's size.
  ASSERT_EQ(lines.size(), 4u);
  const LogLine expected[] = {
      {LogLevel::Debug, "d"}, {LogLevel::Info, "i"}, {LogLevel::Warning, "w"}, {LogLevel::Error, "e"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].level, expected[i].level) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
  }
}

TEST_F(LogTest, EchoFiltersWhatIsPrintedButCapturesEverything) {
  struct Case {
    bool echo;
    LogLevel minimum;
    const char* printed;
  };
  // The level is an inclusive minimum: with Info, three of the four lines are printed. With echo
  // off, even the Debug level prints nothing.
  const Case cases[] = {
      {true, LogLevel::Info, "[info] i\n[warning] w\n[error] e\n"},
      {true, LogLevel::Debug, "[debug] d\n[info] i\n[warning] w\n[error] e\n"},
      {true, LogLevel::Error, "[error] e\n"},
      {false, LogLevel::Debug, ""},
  };
  for (const Case& c : cases) {
    logSink().clear();
    logSink().setEcho(c.echo);
    logSink().setEchoLevel(c.minimum);
    ::testing::internal::CaptureStderr();
    writeOneOfEach();
    // Ends the capture begun above; each round needs its own pair, or the printed text of two
    // cases would mix.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed) << "echo level " << toString(c.minimum);
    ASSERT_EQ(logSink().lines().size(), 4u);
    EXPECT_EQ(logSink().lines().front().level, LogLevel::Debug);
  }
}

TEST_F(LogTest, KeepsTheNewestLinesUpToTheCap) {
  logSink().setEcho(false);
  const std::size_t extra = 7;
  for (std::size_t i = 0; i < LogSink::kCapacity + extra; ++i) logInfo("line " + std::to_string(i));
  const auto& lines = logSink().lines();
  ASSERT_EQ(lines.size(), LogSink::kCapacity);
  EXPECT_EQ(lines.front().text, "line " + std::to_string(extra));
  EXPECT_EQ(lines.back().text, "line " + std::to_string(LogSink::kCapacity + extra - 1));

  logSink().clear();
  EXPECT_TRUE(logSink().lines().empty());
}

}  // namespace
}  // namespace playtown
