/*
 * Writes small JSON files to a temporary folder and reads them back with readScriptFile. One test
 * checks the fields filled in for each kind of step; the others check that a refused script yields
 * no result and a message that starts with the file's path. Where a single step is at fault, the
 * message goes on with its index, counted from 0, and usually its verb.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/script/script.h"

using namespace playtown;

namespace {

// The folder is shared and never emptied, so each test needs file names of its own; an existing
// file is overwritten. The stream is a temporary that closes at the end of its statement, so the
// text is on disk before the path is returned.
std::filesystem::path writeScript(const std::string& name, const std::string& text) {
  auto dir = std::filesystem::temp_directory_path() / "playtown-script-parse";
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  std::ofstream(file) << text;
  return file;
}

TEST(ScriptParse, ReadsEveryKindOfStep) {
  auto file = writeScript("all.json", R"([
    {"wait": 0.5}, {"frames": 3},
    {"tap": "Room/Toy"}, {"hold": {"world": [1, -2]}, "seconds": 2},
    {"drag": {"screen": [10, 20]}, "to": "Room/Shelf[1]", "seconds": 0.25},
    {"press": "Canvas/Play"},
    {"call": "Room/Toy", "component": "Door", "operation": "Open", "argument": 2},
    {"screenshot": "out/a.png"}, {"dump": "out/a.json"}, {"load": "3-LobbyScene"}, {"timeScale": 0}
  ])");
  std::string error;
  auto script = readScriptFile(file, &error);
  ASSERT_TRUE(script) << error;
  // The size is asserted because the checks below index up to s[10].
  ASSERT_EQ(script->size(), 11u);
  using Kind = ScriptStep::Kind;
  const Script& s = *script;
  EXPECT_EQ(s[0].kind, Kind::Wait);
  EXPECT_EQ(s[0].seconds, 0.5);
  EXPECT_EQ(s[1].frames, 3);
  EXPECT_EQ(s[2].target.kind, ScriptTarget::Kind::Object);
  EXPECT_EQ(s[2].target.path, "Room/Toy");
  EXPECT_EQ(s[3].target.kind, ScriptTarget::Kind::World);
  // Small whole numbers are exact in floating point, so the points can be compared without a
  // tolerance.
  EXPECT_EQ(s[3].target.point, Vec2(1, -2));
  EXPECT_EQ(s[3].seconds, 2);
  EXPECT_EQ(s[4].target.kind, ScriptTarget::Kind::Screen);
  // A drag has two ends that are read independently: here it starts at a screen point and ends at
  // an object path.
  EXPECT_EQ(s[4].to.path, "Room/Shelf[1]");
  // One path field serves several kinds: the button to press here, the picture file in s[7] and
  // the scene name in s[9]. Its meaning depends on the kind of the step.
  EXPECT_EQ(s[5].path, "Canvas/Play");
  EXPECT_EQ(s[6].component, "Door");
  EXPECT_EQ(s[6].operation, "Open");
  EXPECT_EQ(s[6].argument, Value(2));
  EXPECT_EQ(s[7].path, "out/a.png");
  EXPECT_EQ(s[9].path, "3-LobbyScene");
  EXPECT_EQ(s[10].kind, Kind::TimeScale);
  EXPECT_EQ(s[10].timeScale, 0);
  // Each step keeps its own position, counted from 0 like the numbers in the error messages.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(s[i].index, i);
}

// The name serves both as file name and as test name, so it has to be unique in the table and made
// of characters that GoogleTest allows in a test name.
struct ParseCase {
  const char* name;
  const char* text;
  const char* error;  // after "<file>: "
};

class ScriptParseError : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParseError, NamesTheFileAndTheStep) {
  const ParseCase& c = GetParam();
  auto file = writeScript(std::string(c.name) + ".json", c.text);
  std::string error;
  EXPECT_FALSE(readScriptFile(file, &error));
  // Compares the complete message, path included, so nothing may come before or after the expected
  // text.
  EXPECT_EQ(error, file.string() + ": " + c.error);
}

// The allowed keys depend on the verb: "seconds" is unknown to a tap but required by a hold. A
// missing key gets the same message as one with a bad value, as HoldWithoutSeconds and
// NegativeWait show. In TwoVerbs the expected message names "press" before "tap", although the
// step has them the other way round.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParseError,
    ::testing::Values(
        ParseCase{"NotAList", R"({"wait": 1})", "a script is a JSON list of steps, found an object"},
        ParseCase{"StepNotAnObject", R"([{"wait": 1}, 3])",
                  "step 1: a step is a JSON object, found a number"},
        ParseCase{
            "NoVerb", R"([{"seconds": 1}])",
            R"(step 0: a step needs one of "wait", "frames", "tap", "hold", "drag", "press", "call", "screenshot", "dump", "load", "timeScale")"},
        ParseCase{"TwoVerbs", R"([{"frames": 1}, {"tap": "A", "press": "B"}])",
                  R"(step 1: "press" and "tap" in one step)"},
        ParseCase{"UnknownKey", R"([{"tap": "A", "seconds": 1}])",
                  R"(step 0 ("tap"): unknown key "seconds")"},
        ParseCase{"HoldWithoutSeconds", R"([{"hold": "A"}])",
                  R"(step 0 ("hold"): "seconds" must be a number of seconds >= 0)"},
        ParseCase{"NegativeWait", R"([{"wait": -1}])",
                  R"(step 0 ("wait"): "wait" must be a number of seconds >= 0)"},
        ParseCase{"FractionOfAFrame", R"([{"frames": 1.5}])",
                  R"(step 0 ("frames"): "frames" must be a whole number >= 0)"},
        ParseCase{"ShortPoint", R"([{"tap": {"world": [1]}}])",
                  R"(step 0 ("tap"): "tap".world must be [x, y])"},
        ParseCase{"UnknownPointForm", R"([{"tap": {"pixel": [1, 2]}}])",
                  R"(step 0 ("tap"): "tap" must be an object path, {"world": [x, y]} or {"screen": [x, y]})"},
        ParseCase{"DragWithoutTo", R"([{"drag": "A", "seconds": 1}])",
                  R"(step 0 ("drag"): "to" must be an object path, {"world": [x, y]} or {"screen": [x, y]})"},
        ParseCase{"CallWithoutOperation", R"([{"call": "A"}])",
                  R"(step 0 ("call"): "operation" must be an operation name)"},
        ParseCase{"EmptyPress", R"([{"press": ""}])",
                  R"(step 0 ("press"): "press" must be the path of an object with a Button)"},
        ParseCase{"NegativeTimeScale", R"([{"timeScale": -2}])",
                  R"(step 0 ("timeScale"): "timeScale" must be a number >= 0)"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(ScriptParse, BrokenJsonAndMissingFilesNameTheFile) {
  std::string error;
  // The list is never closed, so this fails as JSON before any step can be judged.
  auto broken = writeScript("broken.json", "[{\"wait\": 1},");
  EXPECT_FALSE(readScriptFile(broken, &error));
  // rfind with position 0 can match only at the start, which makes this a prefix test. The wording
  // after the path is left open.
  EXPECT_EQ(error.rfind(broken.string() + ": ", 0), 0u) << error;
  auto missing = broken.parent_path() / "missing.json";
  EXPECT_FALSE(readScriptFile(missing, &error));
  // The same string is reused. A message left from the broken file would fail here, because its
  // path differs.
  EXPECT_EQ(error.rfind(missing.string() + ": ", 0), 0u) << error;
}

}  // namespace
