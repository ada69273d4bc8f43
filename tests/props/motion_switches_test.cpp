// Switches and state changers on the fixture place motion_switches, played through taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drag_state.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "props/motion_place.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"

namespace playtown {
namespace {

class Switches : public testing::MotionPlace {
 protected:
  Switches() : MotionPlace("motion_switches") {}

  std::string spriteOf(const std::string& path) {
    auto& sprite = component<SpriteRenderer>(path).sprite;
    return sprite ? sprite->name : "none";
  }
  bool switchedOn(const std::string& path) { return !component<SwitcherObject>(path).touchCount; }
};

TEST_F(Switches, AStateChangerStepsThroughItsLooksAndWrapsAround) {
  struct Case {
    const char* path;
    std::vector<std::string> looks;  // after each tap
  } cases[] = {
      {"Picture",
       {"render_red.svg", "render_green.svg", "render_blue.svg", "render_red.svg", "render_green.svg"}},
      // A touchCount beyond the looks (a scene value, or a saved count from a longer cycle)
      // starts the cycle over at the first look.
      {"PictureFive", {"render_red.svg", "render_green.svg", "render_blue.svg", "render_red.svg"}},
      // A count below the first look (a damaged save) starts there too, never reading outside.
      {"PictureBelow", {"render_red.svg", "render_green.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (const std::string& look : c.looks) {
      ASSERT_EQ(tap(c.path), "");
      EXPECT_EQ(spriteOf(c.path), look);
    }
  }
  EXPECT_EQ(component<StateChangerObject>("Picture").touchCount, 2);
  EXPECT_EQ(object("Picture").layerName(), "TappableObject");
}

TEST_F(Switches, AnAnimationStateChangerPlaysTheStateOfEachClipInTurn) {
  auto& animator = component<Animator>("Dancer");
  std::vector<std::string> states;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(tap("Dancer"), "");
    states.push_back(animator.currentState());
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Wave", "Spin", "Wave"}));
}

TEST_F(Switches, TheCameraStaysStillFromTheTouchsBeginningToItsEnd) {
  for (const char* path : {"Picture", "Lamp", "Fountain"}) {
    SCOPED_TRACE(path);
    press(path);
    EXPECT_TRUE(CameraController::stop);
    lift();
    EXPECT_FALSE(CameraController::stop);
    wait(0.2);
  }
}

TEST_F(Switches, ALampSwitchShowsItsLightAndLoopsItsSoundWhileOn) {
  auto& source = component<AudioSource>("Lamp");
  auto& glow = component<Animator>("Lamp");
  EXPECT_TRUE(object("Lamp").getComponent<BoxCollider2D>()->isTrigger);
  EXPECT_EQ(object("Lamp").layerName(), "TappableObject");

  const double start = now();
  ASSERT_EQ(tap("Lamp"), "");
  EXPECT_TRUE(switchedOn("Lamp"));
  EXPECT_TRUE(object("Lamp/Light").activeSelf());
  EXPECT_TRUE(glow.enabled());
  EXPECT_EQ(soundsSince(start, "Lamp"), (std::vector<std::string>{"blip.wav", "audio_chime.wav"}));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop);  // the source the switch made for itself loops
  wait(0.5);
  EXPECT_GT(object("Lamp/Light").localScale().x, 1.2f);  // the glow grows while on

  ASSERT_EQ(tap("Lamp"), "");
  EXPECT_FALSE(switchedOn("Lamp"));
  EXPECT_FALSE(object("Lamp/Light").activeSelf());
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.clip, nullptr);
  EXPECT_FALSE(glow.enabled());
  EXPECT_FLOAT_EQ(object("Lamp/Light").localScale().x, 1);  // back in its default pose
}

TEST_F(Switches, ALoopingParticleSwitchPlaysAndStopsItsParticlesAndSoundOnAlternateTaps) {
  auto& spray = component<ParticleSystem>("Fountain/Spray");
  auto& source = component<AudioSource>("Fountain");
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    ASSERT_EQ(tap("Fountain"), "");
    wait(0.5);
    EXPECT_EQ(spray.isEmitting(), on);
    EXPECT_EQ(source.isPlaying(), on);
    EXPECT_EQ(switchedOn("Fountain"), on);
  }
}

TEST_F(Switches, AOneOffParticleSwitchBurstsOnEveryTapAndItsSoundEndsWithTheBurst) {
  auto& confetti = component<ParticleSystem>("Popper/Confetti");
  auto& source = component<AudioSource>("Popper");
  for (int burst = 0; burst < 2; ++burst) {
    SCOPED_TRACE(burst);
    const double start = now();
    ASSERT_EQ(tap("Popper"), "");
    EXPECT_TRUE(confetti.isEmitting());
    EXPECT_EQ(soundsSince(start, "Popper"), (std::vector<std::string>{"blip.wav", "audio_chime.wav"}));
    EXPECT_FALSE(switchedOn("Popper"));  // every tap is a new burst
    wait(0.9);
    EXPECT_TRUE(source.isPlaying());
    wait(0.2);  // past the confetti's one second
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip, nullptr);
    wait(0.5);
  }
}

TEST_F(Switches, ASwitchThatSilencesTheMusicGivesItBackItsVolume) {
  auto& music = component<AudioSource>("BGMusic");
  ASSERT_FLOAT_EQ(music.volume(), 0.6f);
  ASSERT_EQ(tap("Radio"), "");
  EXPECT_FLOAT_EQ(music.volume(), 0);
  EXPECT_TRUE(component<AudioSource>("Radio").isPlaying());
  wait(0.3);
  ASSERT_EQ(tap("Radio"), "");
  EXPECT_FLOAT_EQ(music.volume(), 0.6f);
  // Switches that leave the music alone never touch it.
  ASSERT_EQ(tap("Lamp"), "");
  EXPECT_FLOAT_EQ(music.volume(), 0.6f);
}

// A one-off burst that silences the music gives it back when its sound ends, also after taps
// that came while the music was already silent.
TEST_F(Switches, TheMusicComesBackWhenTheLastSwitchThatSilencedItLetsGo) {
  auto& music = component<AudioSource>("BGMusic");
  struct Step {
    const char* tap;
    float volume;
  } steps[] = {{"Radio", 0}, {"Radio2", 0}, {"Radio", 0}, {"Radio2", 0.6f}, {"Radio2", 0}, {"Radio2", 0.6f}};
  for (const Step& s : steps) {
    ASSERT_EQ(tap(s.tap), "");
    EXPECT_FLOAT_EQ(music.volume(), s.volume) << s.tap;
    wait(0.2);
  }
  // The music outlives the place; a child who leaves with the radio on hears it in the next one.
  ASSERT_EQ(tap("Radio"), "");
  ASSERT_FLOAT_EQ(music.volume(), 0);
  SceneLoadError error;
  ASSERT_TRUE(runtime_.loadScene("motion_doors", &error)) << error.describe();
  EXPECT_FLOAT_EQ(component<AudioSource>("BGMusic").volume(), 0.6f);
}

TEST_F(Switches, AOneOffBurstThatSilencesTheMusicGivesItBackWhenItsSoundEnds) {
  auto& music = component<AudioSource>("BGMusic");
  ASSERT_EQ(tap("MusicPopper"), "");
  EXPECT_FLOAT_EQ(music.volume(), 0);
  wait(0.5);
  ASSERT_EQ(tap("MusicPopper"), "");
  EXPECT_FLOAT_EQ(music.volume(), 0);
  wait(0.6);  // the first burst's second is over
  EXPECT_FLOAT_EQ(music.volume(), 0.6f);
  EXPECT_FALSE(component<AudioSource>("MusicPopper").isPlaying());
  wait(1);
  EXPECT_FLOAT_EQ(music.volume(), 0.6f);
}

TEST_F(Switches, TapsTheSwitchMustIgnore) {
  auto& guarded = component<SwitcherObject>("Guarded");
  struct Case {
    const char* what;
    std::string steps;  // played with the switch off; it must stay off and the camera free
    bool disable = false;
    bool dragging = false;
  } cases[] = {
      {"a tap on the button that covers it", R"([{"tap": "Guarded"}, {"frames": 1}])"},
      // The switch's own test, for a tap that reaches it while the finger is on the button.
      {"its tap action while a finger holds the button",
       R"([{"hold": "Canvas/Cover", "seconds": 0.1}, {"frames": 0}])"},
      {"a disabled switch",
       R"([{"call": "Guarded", "component": "SwitcherObject", "operation": "StartActivity"}])", true},
      {"while a prop is being dragged",
       R"([{"call": "Guarded", "component": "SwitcherObject", "operation": "StartActivity"}])", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guarded.setEnabled(!c.disable);
    if (c.dragging) DragState::selectedItem = &object("Picture");
    if (std::string(c.what).find("holds") != std::string::npos) {
      press("Canvas/Cover");
      ASSERT_EQ(play(R"([{"call": "Guarded", "component": "SwitcherObject", "operation": "StartActivity"}])"),
                "");
      EXPECT_FALSE(CameraController::stop);
      lift();
    } else {
      ASSERT_EQ(play(c.steps), "");
    }
    EXPECT_TRUE(guarded.touchCount);
    EXPECT_FALSE(object("Guarded/Light").activeSelf());
    EXPECT_FALSE(CameraController::stop);
    DragState::selectedItem.reset();
    guarded.setEnabled(true);
    wait(0.2);
  }
  // With nothing in the way the same switch works.
  ASSERT_EQ(play(R"([{"call": "Guarded", "component": "SwitcherObject", "operation": "StartActivity"}])"),
            "");
  EXPECT_FALSE(guarded.touchCount);
  EXPECT_TRUE(object("Guarded/Light").activeSelf());
}

TEST_F(Switches, ContentThatCannotWorkIsALoadError) {
  struct Case {
    const char* what;
    const char* component;
    const char* error;
  } cases[] = {
      {"a one-off particle switch without particles",
       R"({"type": "SwitcherObject", "isParticleSystemBased": true, "isParticleLoopBased": false})",
       "first particle system"},
      {"a sprite state changer without sprites", R"({"type": "StateChangerObject", "isSpriteBased": true})",
       "at least one sprite"},
      {"an animation state changer whose clip is no state",
       R"({"type": "StateChangerObject", "arrayOfAnimatioinClips": ["motion_wave.json"]}, {"type": "Animator", "controller": ["motion_spin.json"]})",
       "no state \"Wave\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = std::filesystem::temp_directory_path() / "motion_broken.json";
    std::ofstream(file) << R"({"scene": "motion_broken", "objects": [{"name": "Prop", "components": [)"
                        << c.component << "]}]}";
    SceneLoadError error;
    EXPECT_FALSE(runtime_.loader().loadFile(file, error));
    EXPECT_NE(error.describe().find(c.error), std::string::npos) << error.describe();
  }
}

}  // namespace
}  // namespace playtown
