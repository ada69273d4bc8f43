/*
 * Plays short JSON scripts against the "script_play" scene and compares the returned text, empty
 * on success, and the touches and calls that the probes logged. The fixture clears both logs and
 * loads the scene before each test. Scripts played one after another within a test continue on the
 * same runtime, so frames, counts and logged calls carry over. The groups cover gestures, buttons,
 * direct calls and time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "script/script_fixture.h"

using namespace playtown;
using playtown::testing::ScriptTest;
using playtown::testing::SeenTouch;
using playtown::testing::TouchProbe;

namespace {

// What the watcher saw, Stationary frames left out unless asked for.
std::vector<SeenTouch> watched(bool withStationary = false) {
  // Each active probe logs the same touch, so only the entries of "Probe" are kept; otherwise a
  // touch would be counted once per probe.
  std::vector<SeenTouch> out;
  for (const SeenTouch& t : TouchProbe::seen())
    if (t.who == "Probe" && (withStationary || t.phase != TouchPhase::Stationary)) out.push_back(t);
  return out;
}

using ScriptedGesture = ScriptTest;

TEST_F(ScriptedGesture, DragIsBeganThenMovesThenEndedAtItsEnd) {
  ASSERT_EQ(play(R"([{"drag": {"world": [0, 0.5]}, "to": {"world": [2, 0.5]}, "seconds": 0.1}])"), "");
  auto touches = watched(true);
  // 0.1 s at 1/60 s a frame is 6 moves, then the lift on the next frame.
  ASSERT_EQ(touches.size(), 8u);
  EXPECT_EQ(touches.front().phase, TouchPhase::Began);
  EXPECT_NEAR(touches.front().world.x, 0, 1e-3);
  // Skips the first and the last entry, leaving the moves. Each must lie further right than the
  // one before and come exactly one frame later, so no frame is skipped or repeated.
  for (std::size_t i = 1; i + 1 < touches.size(); ++i) {
    EXPECT_EQ(touches[i].phase, TouchPhase::Moved) << i;
    EXPECT_GT(touches[i].world.x, touches[i - 1].world.x) << i;
    EXPECT_NEAR(touches[i].world.y, 0.5, 1e-3) << i;
    EXPECT_EQ(touches[i].frame, touches[i - 1].frame + 1) << i;
  }
  // Index 0 is the press and 1 to 6 are the moves, so the finger has reached the end before it
  // lifts, and the lift happens on the spot.
  EXPECT_NEAR(touches[6].world.x, 2, 1e-3);
  EXPECT_EQ(touches.back().phase, TouchPhase::Ended);
  EXPECT_NEAR(touches.back().world.x, 2, 1e-3);
}

TEST_F(ScriptedGesture, HoldStaysDownForItsSeconds) {
  ASSERT_EQ(play(R"([{"hold": {"screen": [100, 200]}, "seconds": 0.5}, {"frames": 3}])"), "");
  auto touches = watched(true);
  ASSERT_GE(touches.size(), 2u);
  EXPECT_EQ(touches.front().phase, TouchPhase::Began);
  EXPECT_EQ(touches.front().screen, Vec2(100, 200));
  EXPECT_EQ(touches.back().phase, TouchPhase::Ended);
  // 0.5 s at 1/60 s a frame is 30 frames from press to lift. The three frames after it must add no
  // touch, or the last entry would not be Ended.
  EXPECT_EQ(touches.back().frame - touches.front().frame, 30);
  for (std::size_t i = 1; i + 1 < touches.size(); ++i)
    EXPECT_EQ(touches[i].phase, TouchPhase::Stationary) << i;
}

TEST_F(ScriptedGesture, TapOnAnObjectPathLandsOnTheObjectThroughTheCamera) {
  // The toy is turned and scaled by its parent: (0.5, 0) in a room at (1, -1), turned 90 degrees
  // and doubled, is (1, 0) in the world; the camera at (1, 0.5) shows it below the centre.
  ASSERT_EQ(play(R"([{"tap": "Room/Toy"}])"), "");
  auto touches = watched();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
  EXPECT_EQ(touches[1].frame, touches[0].frame + 1);
  EXPECT_NEAR(touches[0].screen.x, 640, 1e-2);
  // Screen y grows upwards. The centre of the 720 rows is 360, and the toy lies 0.5 units below
  // the camera; 90 pixels for that half unit means 180 pixels a unit.
  EXPECT_NEAR(touches[0].screen.y, 270, 1e-2);
  EXPECT_NEAR(touches[0].world.x, 1, 1e-3);
  EXPECT_NEAR(touches[0].world.y, 0, 1e-3);
  const Rect bounds = runtime_.scene().find("Room/Toy")->getComponent<SpriteRenderer>()->bounds();
  EXPECT_TRUE(bounds.contains(touches[0].world));
  // And the press reaches the toy's components through its collider.
  EXPECT_EQ(TouchProbe::calls(),
            (std::vector<std::string>{"Room/Toy:onPointerDown()", "Room/Toy:onPointerUp()"}));
}

TEST_F(ScriptedGesture, APressBesideTheObjectDoesNotReachIt) {
  // Half a unit to the right of the toy's centre at (1, 0), which must be outside its collider.
  ASSERT_EQ(play(R"([{"tap": {"world": [1.5, 0]}}])"), "");
  EXPECT_TRUE(TouchProbe::calls().empty());
}

TEST_F(ScriptedGesture, GesturesWithoutACameraOrOnAMissingObjectFailNamingTheStep) {
  EXPECT_EQ(play(R"([{"frames": 1}, {"tap": "Room/Nothing"}])"),
            "step 1 (\"tap\"): no object \"Room/Nothing\"");
  runtime_.scene().destroy(*runtime_.scene().find("Main Camera"));
  // Runs a frame after the removal, before the next script looks for a camera.
  runtime_.tick();
  // The end is a screen point, but the start is an object with a place in the world, so the drag
  // still needs a camera.
  EXPECT_EQ(play(R"([{"drag": "Room/Toy", "to": {"screen": [0, 0]}, "seconds": 1}])"),
            "step 0 (\"drag\"): the scene has no camera to turn world points into screen points");
  // A screen point needs no camera.
  EXPECT_EQ(play(R"([{"tap": {"screen": [5, 5]}}])"), "");
}

using ScriptedUi = ScriptTest;

TEST_F(ScriptedUi, TapOnAButtonPathClicksItThroughTheUi) {
  ASSERT_EQ(play(R"([{"tap": "Canvas/Play"}])"), "");
  // The logged call is the button's binding. The tap names only the button, and the 10 comes from
  // the scene.
  EXPECT_EQ(TouchProbe::calls(), std::vector<std::string>{"Probe:Add(10)"});
  EXPECT_EQ(probe("Probe").count, 10);
}

TEST_F(ScriptedUi, PressFiresTheBindingButNotOnANonInteractableButton) {
  // Three presses lead to two calls. Pressing the locked button is no error: the script goes on
  // and the binding stays silent. An object without a Button, as below, does stop the script.
  ASSERT_EQ(play(R"([{"press": "Canvas/Play"}, {"press": "Canvas/Locked"}, {"press": "Canvas/Play"}])"), "");
  EXPECT_EQ(TouchProbe::calls(), (std::vector<std::string>{"Probe:Add(10)", "Probe:Add(10)"}));
  EXPECT_EQ(play(R"([{"press": "Probe"}])"), "step 0 (\"press\"): object \"Probe\" has no Button");
}

struct CallCase {
  const char* name;
  const char* step;
  const char* error;   // "" when the step runs
  const char* called;  // the probe call it makes, "" for none
};

class ScriptedCall : public ScriptTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(ScriptedCall, InvokesTheOperationThroughTheTypeRegistry) {
  const CallCase& c = GetParam();
  // The frames step in front puts the tested step at index 1, so the expected messages also show
  // that the count is right.
  EXPECT_EQ(play(std::string("[{\"frames\": 1}, ") + c.step + "]"), c.error);
  std::vector<std::string> expected;
  // Tests the first character, which is the terminating zero when the case expects no call.
  if (*c.called) expected.push_back(c.called);
  // The log must match exactly, so a refused call may not have run the operation even in part.
  EXPECT_EQ(TouchProbe::calls(), expected);
}

// "component" may be left out, and the operation is then looked up among the object's components.
// An object argument is written as a path and resolved before the call: "Room/Toy[1]" reaches
// Follow as an object whose path() gives the same text back.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptedCall,
    ::testing::Values(
        CallCase{"NoArgument", R"({"call": "Probe", "operation": "Count"})", "", "Probe:Count()"},
        CallCase{"IntByComponent",
                 R"({"call": "Probe", "component": "TouchProbe", "operation": "Add", "argument": 3})", "",
                 "Probe:Add(3)"},
        CallCase{"String", R"({"call": "Room/Toy", "operation": "Rename", "argument": "ball"})", "",
                 "Room/Toy:Rename(ball)"},
        CallCase{"ObjectByPath", R"({"call": "Probe", "operation": "Follow", "argument": "Room/Toy[1]"})", "",
                 "Probe:Follow(Room/Toy[1])"},
        CallCase{"MissingObject", R"({"call": "Nobody", "operation": "Count"})",
                 "step 1 (\"call\"): no object \"Nobody\"", ""},
        CallCase{"MissingComponent", R"({"call": "Probe", "component": "Camera", "operation": "Count"})",
                 "step 1 (\"call\"): object \"Probe\" has no Camera", ""},
        CallCase{"UnknownOperation", R"({"call": "Probe", "operation": "Jump"})",
                 "step 1 (\"call\"): no component of \"Probe\" has an operation \"Jump\"", ""},
        CallCase{"WrongArgument", R"({"call": "Probe", "operation": "Add", "argument": "three"})",
                 "step 1 (\"call\"): TouchProbe.Add takes a whole number argument, not a string", ""},
        CallCase{"ArgumentToNone", R"({"call": "Probe", "operation": "Count", "argument": 1})",
                 "step 1 (\"call\"): TouchProbe.Count takes no argument", ""},
        CallCase{"MissingArgumentObject",
                 R"({"call": "Probe", "operation": "Follow", "argument": "Room/Gone"})",
                 "step 1 (\"call\"): no object \"Room/Gone\" for the argument", ""}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

using ScriptedTime = ScriptTest;

TEST_F(ScriptedTime, TimeScaleWaitAndLoadSteps) {
  const double start = runtime_.scene().time().time();
  const auto frames = runtime_.scene().time().frameCount();
  ASSERT_EQ(play(R"([{"timeScale": 0.5}, {"wait": 1}, {"frames": 2}])"), "");
  EXPECT_FLOAT_EQ(runtime_.scene().time().timeScale(), 0.5f);
  // The wait takes 60 frames even at half speed, so it counts unscaled seconds; the frames step
  // adds 2.
  EXPECT_EQ(runtime_.scene().time().frameCount() - frames, 62);
  // 62 frames of 1/60 s at a scale of 0.5 advance the scene time by 31/60 s.
  EXPECT_NEAR(runtime_.scene().time().time() - start, 31.0 / 60, 1e-6);

  // Any value other than 0 would do, so that the reset by the load can be seen. The probe is
  // looked up again afterwards, because a reference from before the load would belong to the old
  // scene.
  probe("Probe").count = 5;
  ASSERT_EQ(play(R"([{"load": "script_play"}])"), "");
  EXPECT_EQ(probe("Probe").count, 0) << "a fresh copy of the scene";
  // A wait of 0 is valid and passes, so the failure is reported for step 1. Only the start of the
  // message is compared.
  EXPECT_EQ(play(R"([{"wait": 0}, {"load": "no_such_scene"}])").rfind("step 1 (\"load\"): ", 0), 0u);
}

}  // namespace
