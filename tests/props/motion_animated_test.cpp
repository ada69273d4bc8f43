// Props that move by themselves or through their animations, on the fixture place
// motion_animated: the helicopter, a car, the fan switch, the clock, clouds, a scrolling
// background and a horse cart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture_offset.h"
#include "props/animation_script.h"
#include "props/clock_script.h"
#include "props/cloud_animation.h"
#include "props/exhaust_script.h"
#include "props/motion_place.h"
#include "props/single_animation_script.h"

namespace playtown {
namespace {

class Animated : public testing::MotionPlace {
 protected:
  Animated() : MotionPlace("motion_animated") {}

  float spin(const std::string& path) { return component<Rigidbody2D>(path).angularVelocity; }
  int clicks(double since) {
    int n = 0;
    for (const std::string& clip : soundsSince(since, "SoundManager/Effects")) n += clip == "blip.wav";
    return n;
  }
};

TEST_F(Animated, TheHelicopterFliesOnceATapSpinningItsRotorUntilTheFlightEnds) {
  auto& flight = component<Animator>("helicopter");
  auto& collider = component<BoxCollider2D>("helicopter");
  auto& body = component<Animator>("helicopter/Body");
  auto& puff = component<ParticleSystem>("Puff");
  const double start = now();

  ASSERT_EQ(tap("helicopter"), "");
  EXPECT_EQ(flight.currentState(), "Fly");
  EXPECT_FALSE(collider.enabled());
  EXPECT_TRUE(body.enabled());
  EXPECT_TRUE(component<AudioSource>("helicopter").isPlaying());
  EXPECT_TRUE(puff.isEmitting());
  EXPECT_EQ(object("Puff").position(), (Vec3{-6, 2, 0}));
  EXPECT_EQ(clicks(start), 1);
  EXPECT_FLOAT_EQ(spin("helicopter/Rotor"), 720);

  // A tap in flight finds no collider: no second click, the flight goes on.
  wait(0.5);
  const float rotorAngle = object("helicopter/Rotor").eulerAngles().z;
  ASSERT_EQ(tap("helicopter"), "");
  EXPECT_EQ(clicks(start), 1);
  EXPECT_NE(object("helicopter/Rotor").eulerAngles().z, rotorAngle);
  wait(0.6);
  EXPECT_FLOAT_EQ(object("helicopter").localScale().x, -1);  // turned round at the top

  wait(1.0);
  EXPECT_TRUE(collider.enabled());
  EXPECT_FALSE(component<SingleAnimationScript>("helicopter").rotateObject);
  EXPECT_EQ(spin("helicopter/Rotor"), 0) << "the rotor must stop exactly";
  EXPECT_FALSE(body.enabled());
  EXPECT_FALSE(component<AudioSource>("helicopter").isPlaying());
  EXPECT_FALSE(puff.isEmitting());
  EXPECT_EQ(object("helicopter").position(), (Vec3{-6, 2, 0}));  // back where it was parked
  EXPECT_FLOAT_EQ(object("helicopter").localScale().x, 1);
  const float parked = object("helicopter/Rotor").eulerAngles().z;
  wait(0.5);
  EXPECT_FLOAT_EQ(object("helicopter/Rotor").eulerAngles().z, parked);

  ASSERT_EQ(tap("helicopter"), "");  // ready for the next flight
  EXPECT_EQ(clicks(start), 2);
  EXPECT_FALSE(collider.enabled());
}

TEST_F(Animated, ACarTurnsItsTyresAsItsClipSaysAndPuffsSmokeWhileUntouchable) {
  auto& car = component<BoxCollider2D>("Car");
  auto& smoke = component<ParticleSystem>("Car/Smoke");
  auto& engine = component<AudioSource>("Car");
  struct Moment {
    double at;  // seconds into the drive
    float tyres;
    bool touchable, engineOn;
  } moments[] = {{0.25, 360, true, true},
                 {0.75, 360, false, true},
                 {1.25, -360, false, true},
                 {1.75, -360, true, true},
                 {2.5, 0, true, false}};
  double clock = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    wait(m.at - clock);
    clock = m.at;
    EXPECT_FLOAT_EQ(spin("Car/FrontTyre"), m.tyres);
    EXPECT_FLOAT_EQ(spin("Car/BackTyre"), m.tyres);
    // Only the car's own children tagged "tyre" turn.
    EXPECT_FLOAT_EQ(spin("Car/BackTyre/Hubcap"), 0);
    EXPECT_FLOAT_EQ(spin("Car/Lamp"), 0);
    EXPECT_EQ(car.enabled(), m.touchable);
    EXPECT_EQ(smoke.isEmitting(), !m.touchable);
    EXPECT_EQ(engine.isPlaying(), m.engineOn);
  }
}

TEST_F(Animated, TheFanFollowsEachTapOnceItsSwitchIsPressedDown) {
  auto& fan = component<ExhaustScript>("Wall/FanSwitch");
  auto& hum = component<AudioSource>("Wall/FanSwitch");
  auto& prefs = runtime_.preferences();
  auto height = [&] { return object("Wall/FanSwitch").localPosition().y; };

  ASSERT_EQ(tap("Wall/FanSwitch"), "");
  EXPECT_TRUE(fan.fanState);  // at once
  EXPECT_FALSE(fan.rotateFan);
  wait(0.3);
  EXPECT_GT(height(), 2.716f);
  EXPECT_FLOAT_EQ(spin("Wall/Fan"), 0);  // still being pressed
  wait(0.3);
  EXPECT_TRUE(fan.rotateFan);
  EXPECT_TRUE(hum.isPlaying());
  EXPECT_EQ(prefs.getInt("FanSwitch"), 1);
  EXPECT_FLOAT_EQ(spin("Wall/Fan"), -300);
  wait(0.6);
  EXPECT_FLOAT_EQ(height(), ExhaustScript::kReleasedY);

  // Two quick taps: off, then on again; each tap's state lands when its press completes.
  ASSERT_EQ(tap("Wall/FanSwitch"), "");
  ASSERT_EQ(tap("Wall/FanSwitch"), "");
  EXPECT_TRUE(fan.fanState);
  std::vector<bool> turning{fan.rotateFan};
  for (int frame = 0; frame < 72; ++frame) {
    runtime_.tick();
    if (fan.rotateFan != turning.back()) turning.push_back(fan.rotateFan);
  }
  EXPECT_EQ(turning, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(hum.isPlaying());
  EXPECT_EQ(prefs.getInt("FanSwitch"), 1);
  EXPECT_FLOAT_EQ(height(), ExhaustScript::kReleasedY);

  // The fan is off whenever the place opens, whatever it was when the child left.
  SceneLoadError error;
  ASSERT_TRUE(runtime_.loadScene("motion_animated", &error)) << error.describe();
  runtime_.runFrames(3);
  EXPECT_EQ(prefs.getInt("FanSwitch"), 0);
  EXPECT_FALSE(component<ExhaustScript>("Wall/FanSwitch").rotateFan);
  EXPECT_FLOAT_EQ(spin("Wall/Fan"), 0);
}

TEST_F(Animated, TheHourHandTurnsATwelfthOfTheMinuteHandInEveryFrameInBothModes) {
  auto& clock = component<ClockScript>("Clock");
  auto& ticking = component<AudioSource>("Clock");
  for (bool racing : {false, true, false}) {
    SCOPED_TRACE(racing ? "racing" : "calm");
    if (racing != clock.touchCount) {
      const double start = now();
      ASSERT_EQ(tap("Clock"), "");
      EXPECT_EQ(clicks(start), 1);
    }
    EXPECT_EQ(clock.touchCount, racing);
    EXPECT_FLOAT_EQ(ticking.pitch, racing ? 1.5f : 1.0f);
    const float speed = racing ? 240.0f : 6.0f;
    for (int frame = 0; frame < 5; ++frame) {
      const float minute = object("Clock/Minute").localEulerAngles().z;
      const float hour = object("Clock/Hour").localEulerAngles().z;
      runtime_.tick();
      const float dMinute = object("Clock/Minute").localEulerAngles().z - minute;
      const float dHour = object("Clock/Hour").localEulerAngles().z - hour;
      EXPECT_NEAR(dMinute, -speed / 60, 1e-3);  // clockwise
      EXPECT_NEAR(dHour, dMinute / 12, 1e-4);
    }
  }
}

TEST_F(Animated, CloudsComeExactlyTheirDelayApartAndLeaveWhenTheyArrive) {
  auto& sky = component<CloudAnimation>("Sky");
  const std::size_t objectsAtStart = runtime_.scene().objectCount();
  std::vector<double> born;
  std::vector<Ref<SceneObject>> seen = sky.clouds;  // born in the place's first frame, before the watch
  ASSERT_EQ(seen.size(), 1u);
  std::size_t most = 0;
  int arrivedAndKept = 0;  // frames times clouds still listed at their destination
  // Weak references: a new cloud may take a removed one's memory.
  // Two minutes: a cloud every two seconds, each nine seconds on its way across the sky.
  for (int frame = 0; frame < 120 * 60; ++frame) {
    runtime_.tick();
    for (const Ref<SceneObject>& cloud : sky.clouds) {
      if (!cloud ||
          std::any_of(seen.begin(), seen.end(), [&](const Ref<SceneObject>& s) { return s == cloud; }))
        continue;
      seen.push_back(cloud);
      born.push_back(now());
      EXPECT_TRUE(cloud->activeInHierarchy());
      EXPECT_GE(cloud->position().y, 3);
      EXPECT_LE(cloud->position().y, 4.5);
      EXPECT_EQ(cloud->eulerAngles().z, 0);
    }
    most = std::max(most, sky.clouds.size());
    for (const Ref<SceneObject>& cloud : sky.clouds) arrivedAndKept += cloud->position().x >= 9;
  }
  ASSERT_GT(born.size(), 50u);
  for (std::size_t i = 1; i < born.size(); ++i) EXPECT_NEAR(born[i] - born[i - 1], 2 + 1.0 / 60, 1e-4) << i;
  EXPECT_EQ(arrivedAndKept, 0);
  EXPECT_LE(most, 5u);
  EXPECT_LE(runtime_.scene().objectCount(), objectsAtStart + 5);
}

// A spawner switched off in the middle of its wait (a traffic light turned red hides it) makes
// nothing while off, and once switched on again sends the next cloud at once and keeps going.
TEST_F(Animated, CloudsStopWhileTheSkyIsOffAndComeAgainOnceItIsOn) {
  auto& sky = component<CloudAnimation>("Sky");
  SceneObject& skyObject = object("Sky");
  std::size_t made = 0;
  auto countNew = [&](std::vector<Ref<SceneObject>>& seen) {
    for (const Ref<SceneObject>& cloud : sky.clouds)
      if (cloud &&
          std::none_of(seen.begin(), seen.end(), [&](const Ref<SceneObject>& s) { return s == cloud; })) {
        seen.push_back(cloud);
        ++made;
      }
  };
  std::vector<Ref<SceneObject>> seen = sky.clouds;
  wait(1);  // half way to the next cloud
  skyObject.setActive(false);
  wait(5);
  countNew(seen);
  EXPECT_EQ(made, 0u) << "no clouds while switched off";

  skyObject.setActive(true);
  runtime_.tick();
  countNew(seen);
  EXPECT_EQ(made, 1u) << "the next cloud at once";
  wait(4.1);
  countNew(seen);
  EXPECT_EQ(made, 3u) << "then one every two seconds, as before";
}

// A clip switches the seesaw's AnimationScript off half way through each swing and on again,
// and its collider with it: no finger catches the seesaw while it is up.
TEST_F(Animated, AClipThatSwitchesTheAnimationScriptSwitchesThePropsCollider) {
  auto& collider = component<BoxCollider2D>("Seesaw");
  struct Moment {
    double at;
    bool touchable;
  } moments[] = {{0.25, true}, {0.75, false}, {1.25, true}, {2.25, false}};
  double clock = now();
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    wait(m.at - clock);
    clock = m.at;
    EXPECT_EQ(collider.enabled(), m.touchable);
    EXPECT_EQ(object("Seesaw").getComponent<AnimationScript>()->enabled(), m.touchable);
  }
}

TEST_F(Animated, TheHillsScrollWithTheGameClockAndTheCartsHoovesFollowItsClip) {
  wait(2);
  EXPECT_NEAR(component<TextureOffset>("Hills").offset.x, now() * 0.25, 1e-5);
  EXPECT_EQ(component<TextureOffset>("Hills").offset.y, 0);

  auto& hooves = component<AudioSource>("Cart");
  ASSERT_EQ(play(R"([{"call": "Cart", "operation": "PlaySound"}])"), "");
  EXPECT_FLOAT_EQ(hooves.volume(), 1);
  ASSERT_EQ(play(R"([{"call": "Cart", "operation": "StopSound"}])"), "");
  EXPECT_FLOAT_EQ(hooves.volume(), 0);
  EXPECT_TRUE(hooves.isPlaying());  // silent, never restarted out of step
}

TEST_F(Animated, ContentThatCannotWorkIsALoadError) {
  struct Case {
    const char* what;
    const char* object;
    const char* error;
  } cases[] = {
      {"a single animation that rests in its own animation",
       R"({"name": "Toy", "components": [{"type": "BoxCollider2D"}, {"type": "Animator", "controller": ["motion_fly.json"]},
           {"type": "SingleAnimationScript", "animationClipToPlay": "motion_fly.json"}]})",
       "play for ever"},
      {"a helicopter without its rotor",
       R"({"name": "helicopter", "components": [{"type": "BoxCollider2D"},
           {"type": "Animator", "controller": {"states": [{"name": "Parked"}, "motion_fly.json"]}},
           {"type": "SingleAnimationScript", "animationClipToPlay": "motion_fly.json"}],
           "children": [{"name": "Body", "components": [{"type": "Animator", "controller": ["motion_wobble.json"]}]}]})",
       "second child with a Rigidbody2D"},
      {"a door without its box collider", R"({"name": "Door", "components": [{"type": "DoorScript"}]})",
       "BoxCollider2D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = std::filesystem::temp_directory_path() / "motion_broken.json";
    std::ofstream(file) << R"({"scene": "motion_broken", "objects": [)" << c.object << "]}";
    SceneLoadError error;
    EXPECT_FALSE(runtime_.loader().loadFile(file, error));
    EXPECT_NE(error.describe().find(c.error), std::string::npos) << error.describe();
  }
}

}  // namespace
}  // namespace playtown
