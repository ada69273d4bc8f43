/*
 * Splits option strings into words, hands them to parseCommandLine and compares the outcome with
 * two tables: lines that must parse, with a check on the resulting CommandLine, and lines that
 * must be refused, with the exact message. A last test carries a parsed line on through
 * runtimeOptions into a Runtime. The table rows share no state, since each parses its own words
 * into its own result and error string.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/host.h"

using namespace playtown;

namespace {

// Splits at whitespace, so a run of spaces counts as one separator and "" gives an empty vector,
// the case of a call without options. There is no quoting, so a table row cannot express a value
// with a space in it.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The check is a plain function pointer. The lambdas in the table convert to it because they
// capture nothing; one with a capture would not compile here.
struct GoodCase {
  const char* args;
  void (*check)(const CommandLine&);
};

class CommandLineAccepts : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineAccepts, Options) {
  std::string error;
  auto cl = parseCommandLine(split(GetParam().args), &error);
  // An assertion that stops the test, because the next line dereferences the result.
  ASSERT_TRUE(cl) << GetParam().args << ": " << error;
  GetParam().check(*cl);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineAccepts,
    ::testing::Values(
        GoodCase{"",
                 [](const CommandLine& c) {
                   // With no words at all, every value checked here is a default.
                   EXPECT_FALSE(c.headless);
                   EXPECT_EQ(c.scene, "");
                   EXPECT_EQ(c.width, 1280);
                   EXPECT_EQ(c.height, 720);
                   EXPECT_FLOAT_EQ(c.frameTime, 1.0f / 60);
                   EXPECT_EQ(c.seed, 1u);
                   EXPECT_FALSE(c.offline);
                 }},
        GoodCase{"--headless --scene 3-LobbyScene --frames 120 --seed 42 --offline",
                 [](const CommandLine& c) {
                   EXPECT_TRUE(c.headless);
                   EXPECT_EQ(c.scene, "3-LobbyScene");
                   EXPECT_EQ(c.frames, 120);
                   EXPECT_EQ(c.seed, 42u);
                   EXPECT_TRUE(c.offline);
                 }},
        GoodCase{"--headless --seconds 2.5 --frame-time 0.02 --data-dir /tmp/d "
                 "--assets /tmp/a",
                 [](const CommandLine& c) {
                   // 2.5 has an exact binary form and can be compared with ==, while 0.02 has
                   // none, so the next line allows rounding.
                   EXPECT_EQ(c.seconds, 2.5);
                   EXPECT_FLOAT_EQ(c.frameTime, 0.02f);
                   EXPECT_EQ(c.dataDir, "/tmp/d");
                   EXPECT_EQ(c.assetRoot, "/tmp/a");
                 }},
        GoodCase{"--headless --scene S --script s.json --dump d.json "
                 "--screenshot p.png --size 640x360",
                 [](const CommandLine& c) {
                   EXPECT_EQ(c.script, "s.json");
                   EXPECT_EQ(c.dump, "d.json");
                   EXPECT_EQ(c.screenshot, "p.png");
                   EXPECT_EQ(c.width, 640);
                   EXPECT_EQ(c.height, 360);
                 }},
        GoodCase{"--list-scenes", [](const CommandLine& c) { EXPECT_TRUE(c.listScenes); }},
        GoodCase{"--validate",
                 [](const CommandLine& c) {
                   EXPECT_TRUE(c.validate);
                   EXPECT_TRUE(c.validateScenes.empty());
                 }},
        GoodCase{"--validate 2-BedRoomScene 3-LobbyScene --assets a",
                 [](const CommandLine& c) {
                   // The list of scene names ends at the next option: --assets and its value must
                   // not end up in it.
                   EXPECT_EQ(c.validateScenes, (std::vector<std::string>{"2-BedRoomScene", "3-LobbyScene"}));
                   EXPECT_EQ(c.assetRoot, "a");
                 }},
        GoodCase{"--headless --scene S --monkey 30 --seed 9",
                 [](const CommandLine& c) {
                   EXPECT_EQ(c.monkey, 30.0);
                   EXPECT_EQ(c.seed, 9u);
                 }},
        GoodCase{"--headless --frames 1 --timing", [](const CommandLine& c) { EXPECT_TRUE(c.timing); }},
        GoodCase{"--size 800x600", [](const CommandLine& c) { EXPECT_EQ(c.width, 800); }},
        GoodCase{"--help", [](const CommandLine& c) { EXPECT_TRUE(c.help); }}));

struct BadCase {
  const char* args;
  const char* error;
};

class CommandLineRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRefuses, WithTheReason) {
  std::string error;
  EXPECT_FALSE(parseCommandLine(split(GetParam().args), &error)) << GetParam().args;
  // The whole message is compared, not a part of it, so rewording one in the parser means changing
  // its row here.
  EXPECT_EQ(error, GetParam().error) << GetParam().args;
}

// Some rows differ from an accepted line in one point. "--frames 10" lacks only --headless, and
// "--scene --headless" shows that an option is not taken as the value of the one before it. Bounds
// are tried at the edge: a --frame-time of 0 is refused because its range is open at that end.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRefuses,
    ::testing::Values(
        BadCase{"--fly", "unknown option --fly (see --help)"},
        BadCase{"--headless --scene", "--scene needs a scene name"},
        BadCase{"--scene --headless", "--scene needs a scene name"},
        BadCase{"--headless --frames -1", "--frames needs a whole number >= 0"},
        BadCase{"--headless --frames 1.5", "--frames needs a whole number >= 0"},
        BadCase{"--headless --seconds inf", "--seconds needs a number of seconds from 0 to 86400"},
        BadCase{"--headless --frame-time 0", "--frame-time needs seconds in (0, 1]"},
        BadCase{"--size 1280", "--size needs WIDTHxHEIGHT in pixels, like 1280x720"},
        BadCase{"--size 0x720", "--size needs WIDTHxHEIGHT in pixels, like 1280x720"},
        BadCase{"--seed -3", "--seed needs a whole number >= 0"},
        BadCase{"--frames 10", "--frames and --seconds go with --headless"},
        BadCase{"--headless --monkey 0", "--monkey needs a number of seconds from 0 to 86400"},
        BadCase{"--monkey 10", "--monkey goes with --headless, and not with --frames, --seconds or --script"},
        BadCase{"--headless --monkey 10 --frames 5",
                "--monkey goes with --headless, and not with --frames, --seconds or --script"},
        BadCase{"--headless --frames 1 --seconds 1", "--frames and --seconds do not go together"},
        BadCase{"--dump d.json", "--script, --dump and --screenshot go with --headless"},
        BadCase{"--headless --script s.json --frames 3",
                "--script plays until its last step; it does not go with --frames or --seconds"}));

TEST(CommandLineRuntime, HeadlessKeepsNothingOnDiskUnlessGivenADataDir) {
  auto cl = parseCommandLine(split("--headless --offline --seed 9 --frame-time 0.05"), nullptr);
  ASSERT_TRUE(cl);
  RuntimeOptions headless = runtimeOptions(*cl, nullptr);
  EXPECT_TRUE(headless.dataDir.empty());
  EXPECT_TRUE(headless.offline);
  EXPECT_EQ(headless.seed, 9u);
  EXPECT_FLOAT_EQ(headless.frameTime, 0.05f);
  // Only the folder changes on the same parsed line, so the second conversion shows that a given
  // folder replaces the empty one.
  cl->dataDir = "/tmp/playtown-here";
  EXPECT_EQ(runtimeOptions(*cl, nullptr).dataDir, "/tmp/playtown-here");

  // Built from the options taken before the folder was set. This follows --offline to its last
  // stop, the reachability that the device reports.
  Runtime runtime(headless);
  EXPECT_EQ(runtime.device().reachability(), NetworkReachability::NotReachable);
}

}  // namespace
