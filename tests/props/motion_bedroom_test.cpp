// The bedroom's wall lamp, wall clock, curtains and bell as a child plays them: the shipped
// scene, driven by taps at the fixed frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/camera_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/runtime.h"
#include "props/clock_script.h"
#include "support/script_play.h"

namespace playtown {
namespace {

// Plays the shipped bedroom scene in a whole runtime whose audio goes to a recording device, so
// that sounds can be checked by clip name. Tests send taps and holds as JSON steps through play,
// then read scene objects and the sound log. SetUp loads the scene and lets 1.2 seconds pass
// before a test body begins. One test walks the props through a chain of states, the other
// measures their colliders.
class BedroomProps : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
  }
  // The flag is static and outlives the runtime, so a test that ended with the camera held would
  // pass that on to the next one.
  void TearDown() override { CameraController::stop = false; }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  // Throws on a wrong path, so callers can use the reference without a null check and the test
  // fails with the path in its message.
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::vector<std::string> soundsSince(double since) {
    std::vector<std::string> out;
    // The bound is inclusive: a sound logged at the very moment the caller read now() still
    // counts.
    for (const SoundLogEntry& e : audio_->soundLog())
      if (e.time >= since) out.push_back(e.clip);
    return out;
  }
  double now() { return runtime_.scene().time().time(); }

  // Runs while runtime_ is being initialised, before audio_ is set, so it must not use either
  // member.
  RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    return o;
  }
  Runtime runtime_{options()};
  AudioSystem* audio_ = nullptr;
};

TEST_F(BedroomProps, EachWallPropAnswersATapWithItsSoundAndItsMove) {
  auto& clock = *object("WallClock").getComponent<ClockScript>();
  struct Case {
    const char* what;
    const char* steps;
    std::vector<std::string> sounds;
    // A predicate and not a value, because it has to look at the scene after the steps have run.
    std::function<bool()> done;
  } cases[] = {
      {"the curtains open",
       R"([{"tap": "Curtains/Left"}, {"wait": 1}])",
       {"curtain.wav"},
       [&] { return object("Curtains/Left").localScale().x < 0.35f; }},
      {"and close again",
       R"([{"tap": "Curtains/Right"}, {"wait": 1}])",
       {"curtain.wav"},
       [&] { return object("Curtains/Right").localScale().x > 0.99f; }},
      {"the lamp lights",
       R"([{"tap": "WallLamp"}, {"wait": 0.2}])",
       {"switch_click.wav"},
       [&] { return object("WallLamp/Light").activeInHierarchy(); }},
      {"and goes out",
       R"([{"tap": "WallLamp"}, {"wait": 0.2}])",
       {},
       [&] { return !object("WallLamp/Light").activeInHierarchy(); }},
      {"the clock races",
       R"([{"tap": "WallClock"}, {"wait": 0.2}])",
       {"button_tap.wav"},
       [&] { return clock.touchCount; }},
      {"the bell rings while held",
       R"([{"hold": "Bell", "seconds": 0.3}])",
       {"door_bell.wav"},
       [&] {
         // Once the hold ends the bell must hang at exactly zero with its Animator off, not stop
         // in mid-swing.
         return object("Bell").localEulerAngles().z == 0 &&
                !object("Bell").getComponent<Animator>()->enabled();
       }},
  };
  // The cases share one scene and their order matters: the second closes the curtains the first
  // opened, and the lamp can only go out after it was lit. The empty sound list for that case
  // demands silence.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double start = now();
    ASSERT_EQ(play(c.steps), "");
    EXPECT_EQ(soundsSince(start), c.sounds);
    EXPECT_TRUE(c.done());
    EXPECT_FALSE(CameraController::stop);
    ASSERT_EQ(play(R"([{"wait": 0.3}])"), "");
  }
}

TEST_F(BedroomProps, EveryWallPropIsLargeEnoughForASmallFinger) {
  for (const char* path : {"WallLamp", "WallClock", "Curtains/Left", "Curtains/Right", "Bell"}) {
    SCOPED_TRACE(path);
    auto* collider = object(path).getComponent<Collider2D>();
    ASSERT_NE(collider, nullptr);
    if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
      const Vec3 scale = object(path).lossyScale();
      // The smaller side in world units decides. The absolute value keeps a mirrored prop, whose
      // scale is negative, from giving a negative size.
      EXPECT_GE(std::min(box->size.x * std::abs(scale.x), box->size.y * std::abs(scale.y)), 0.9f);
    } else {
      EXPECT_GE(dynamic_cast<CircleCollider2D*>(collider)->radius * 2, 0.9f);
    }
  }
  // Open curtains are gathered narrow; their colliders still take a finger.
  ASSERT_EQ(play(R"([{"tap": "Curtains/Left"}, {"wait": 1}])"), "");
  // Opening squeezes the curtains sideways, so only the width is measured again. At a world scale
  // of 0.3, for example, the box must be at least 3 wide to leave 0.9. One tap on the left curtain
  // has to open both.
  for (const char* path : {"Curtains/Left", "Curtains/Right"}) {
    const auto& box = *object(path).getComponent<BoxCollider2D>();
    EXPECT_GE(box.size.x * std::abs(object(path).lossyScale().x), 0.9f) << path;
  }
}

}  // namespace
}  // namespace playtown
