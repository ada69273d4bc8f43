/*
 * Checks how a clip's JSON becomes an AnimationClip and what message a malformed clip or
 * controller gives. The fixture's tests write clips into a temporary folder of their own and read
 * them back through an AssetLibrary rooted there, which reports a failure through an error string.
 * The last test goes one level up: it writes a whole scene whose Animator has a bad controller and
 * loads it through a Runtime, where the message must lead from the scene file down to the faulty
 * entry.
 */
#include "platform/animation/animation_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/runtime.h"
#include "support/probes.h"

namespace playtown {
namespace {

// An asset folder of its own for clips written by the test, with one sprite to swap to.
class ClipFiles : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side apart, and the test's name keeps
  // apart the tests of one process. GoogleTest builds a new fixture for each test while that test
  // is current, so the test info can be read here.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("playtown-clips-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Must stay below root: members are initialised in the order of declaration, and this one is
  // built from root. The folder itself does not exist until SetUp.
  AssetLibrary assets{root};

  void SetUp() override {
    std::filesystem::create_directories(root / "animations");
    std::filesystem::create_directories(root / "sprites");
    // An ofstream does not create folders, hence the two calls before. The unnamed stream closes
    // at the end of the statement, so the file is complete before a test reads it.
    std::ofstream(root / "sprites" / "dot.svg") << "<svg width=\"10\" height=\"10\"></svg>";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The name may hold a folder, as "door/open.json" does, so the parent folder is made first.
  // Writing a name again replaces its old text.
  void write(const std::string& name, const std::string& text) {
    auto file = root / "animations" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

TEST_F(ClipFiles, ReadsCurvesEventsAndNames) {
  // The curves give their values in three forms: a list of numbers, a single number and a sprite's
  // file name. The events stand in the wrong order on purpose, 1.5 s before 0.5 s.
  write("door/open.json", R"({ "length": 2, "loop": true,
    "curves": [{ "path": "Lid", "property": "position", "keyframes": [{ "t": 0, "v": [0, 0, 0] }, { "t": 2, "v": [0, 1, 3] }] },
               { "property": "rotation", "keyframes": [{ "t": 1, "v": 30 }] },
               { "property": "sprite", "keyframes": [{ "t": 0, "v": "dot.svg" }] }],
    "events": [{ "t": 1.5, "operation": "Creak", "argument": "loud" }, { "t": 0.5, "operation": "Click" }] })");
  std::string error;
  auto clip = assets.get<AnimationClip>("door/open.json", &error);
  ASSERT_TRUE(clip) << error;
  // The name keeps the folder and extension it was asked for with; the state name drops both, so
  // "door/open.json" gives "open".
  EXPECT_EQ(clip->name, "door/open.json");
  EXPECT_EQ(clip->stateName, "open");
  EXPECT_TRUE(clip->loop);
  ASSERT_EQ(clip->tracks.size(), 3u);
  EXPECT_EQ(clip->tracks[0].path, "Lid");
  // One bit for each axis the curve drives: three numbers in a key set three bits, a lone rotation
  // number only the bit of z.
  EXPECT_EQ(clip->tracks[0].axes, 0b111u);
  EXPECT_EQ(clip->tracks[1].axes,
            0b100u);  // degrees about z: x and y stay the object's
  EXPECT_EQ(clip->tracks[1].vectorAt(0).z,
            30);  // before the first key: its value
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].operation, "Click");  // in time order
  // The argument moved with its event: "loud" was written first but belongs to 1.5 s, now the
  // second entry.
  EXPECT_EQ(clip->events[1].argument, Value("loud"));
}

TEST_F(ClipFiles, BrokenClipsNameTheFileAndThePlaceInIt) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Each text breaks one rule, and its second string is a part of the message, so the message may
  // say more. The last text ends in the middle of the object: it has no key to name, and the
  // message gives a line instead.
  const Case cases[] = {
      {R"({ "curves": [] })", "length: a clip needs its length"},
      {R"({ "length": 1, "lenght": 2 })", "lenght: unknown key"},
      {R"({ "length": -1 })", "length: expected a number of seconds"},
      {R"({ "length": 0, "loop": true })", "length: a looping clip needs a length above 0"},
      {R"({ "length": 1, "curves": [{ "property": "wobble", "keyframes": [{ "t": 0, "v": 1 }] }] })",
       "curves[0].property: unknown property \"wobble\""},
      {R"({ "length": 1, "curves": [{ "property": "scale", "keyframes": [] }] })",
       "curves[0].keyframes: a curve needs"},
      {R"({ "length": 1, "curves": [{ "property": "position", "keyframes": [{ "t": 0, "v": [0, 0] }, { "t": 1, "v": "up" }] }] })",
       "curves[0].keyframes[1].v:"},
      {R"({ "length": 1, "curves": [{ "property": "position", "keyframes": [{ "t": 0, "v": [0, 0] }, { "t": 1, "v": [0, 0, 1] }] }] })",
       "curves[0].keyframes[1].v: every keyframe of a curve gives its value in "
       "the same form"},
      {R"({ "length": 1, "curves": [{ "property": "color", "keyframes": [{ "t": 2, "v": [1, 1, 1] }] }] })",
       "curves[0].keyframes[0].t: after the end of the clip, at 1 s"},
      {R"({ "length": 1, "curves": [{ "property": "active", "keyframes": [{ "t": 0.5, "v": true }, { "t": 0.2, "v": false }] }] })",
       "curves[0].keyframes[1].t: keyframes must be in time order"},
      {R"({ "length": 1, "curves": [{ "path": "A", "property": "sprite", "keyframes": [{ "t": 0, "v": "gone.svg" }] }] })",
       "curves[0].keyframes[0].v: missing sprite"},
      {R"({ "length": 1, "events": [{ "t": 0.5 }] })", "events[0].operation: an event needs"},
      {R"({ "length": 1, "events": [{ "operation": "Ping" }] })", "events[0].t: expected a time"},
      {R"({ "length": 1, )", "line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write("broken.json", c.text);
    // A new library for each case, as the same file name comes back with other text and nothing
    // loaded earlier may answer for it.
    AssetLibrary fresh{root};
    std::string error;
    EXPECT_FALSE(fresh.get<AnimationClip>("broken.json", &error));
    EXPECT_NE(error.find((root / "animations" / "broken.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
}

TEST(AnimationScenes, ABrokenClipOrControllerFailsTheSceneLoadWithFileAndPath) {
  struct Case {
    const char* controller;
    // Parts of the message that must each occur, in whatever order.
    std::vector<std::string> mentions;
  };
  // A controller is either a list of states or an object with "states" and "defaultState". In the
  // third case the names collide because the blink clip already gives its state the name "Blink".
  const Case cases[] = {
      {R"(["animation_blink.json", "animation_broken_key.json"])",
       {"objects[0].components[0].controller", "states[1]", "animations/animation_broken_key.json",
        "curves[0].keyframes[1].v"}},
      {R"({ "states": ["animation_blink.json"], "defaultState": "Glow" })",
       {"objects[0].components[0].controller", "defaultState: no state named \"Glow\""}},
      {R"({ "states": ["animation_blink.json", { "name": "Blink" }] })",
       {"objects[0].components[0].controller", "states[1]: a second state named \"Blink\""}},
      {R"([{ "clip": "animation_bounce.json", "lop": true }])",
       {"objects[0].components[0].controller", "states[0]: unknown key \"lop\""}},
      {R"(["animation_gone.json"])", {"states[0]", "missing asset", "animation_gone.json"}},
  };
  // Written outside the fixture scenes, which all load.
  auto folder =
      std::filesystem::temp_directory_path() / ("playtown-broken-scene-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto file = folder / "Broken.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    // The controller's JSON is spliced in without quotes, so it can be a list or an object. The
    // stream lives until the semicolon and is closed before the scene is loaded.
    std::ofstream(file)
        << R"({ "scene": "Broken", "objects": [{ "name": "Lamp", "components": [{ "type": "Animator", "controller": )"
        << c.controller << " }] }] }";
    Runtime runtime{playtown::testing::fixtureOptions()};
    SceneLoadError error;
    EXPECT_FALSE(runtime.loader().loadFile(file, error));
    std::string text = error.describe();
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    for (const std::string& m : c.mentions)
      EXPECT_NE(text.find(m), std::string::npos) << text << "\nlacks " << m;
  }
  // Reached after failed checks too, since EXPECT, unlike ASSERT, does not leave the function.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace playtown
