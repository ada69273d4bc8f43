// The bedroom answers what the child does: a toy or a character coming down on the floor lands
// with a soft sound, higher for a small thing, lower for a big one; pick-up whooshes and placing
// pops heard again and again vary a little in pitch. Played on the shipped scene, heard through
// the recorded sound log.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/interactable.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kLanding = "place_thud.wav";

class BedroomSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
  }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  double now() { return runtime_.scene().time().time(); }
  std::vector<SoundLogEntry> heardSince(double since, const std::string& clip) const {
    std::vector<SoundLogEntry> heard;
    for (const SoundLogEntry& entry : audio_->soundLog())
      if (entry.time >= since && entry.clip == clip) heard.push_back(entry);
    return heard;
  }
  std::string drag(Vec2 from, Vec2 to) {
    return play(R"([{"drag": )" + worldTarget(from) + R"(, "to": )" + worldTarget(to) +
                R"(, "seconds": 0.5}, {"wait": 1.0}])");
  }
  Vec2 at(const std::string& name) { return runtime_.scene().findByName(name)->position().xy(); }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 11;
    return o;
  }()};
  AudioSystem* audio_ = nullptr;
};

// Let go on the floor, straight onto it or above it (it glides down), the thing lands with one soft
// sound; a character sounds lower than a toy, and a place point's own sound is not doubled by it.
TEST_F(BedroomSounds, ALandingOnTheFloorSoundsSoftlyPitchedBySize) {
  struct Case {
    const char* what;
    Vec2 to;
  } cases[] = {{"straight onto the floor", {-0.8f, -3.0f}}, {"above the floor, gliding down", {-0.8f, 0.6f}}};
  std::vector<float> toyPitches;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double since = now();
    const Vec2 ball = at("Ball");
    ASSERT_EQ(drag({ball.x, ball.y + 0.45f}, c.to), "");
    const std::vector<SoundLogEntry> landed = heardSince(since, kLanding);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_LT(landed[0].volume, 1.0f) << "soft";
    toyPitches.push_back(landed[0].pitch);
  }
  // Onto the desk: the desk's own placing sound, no floor landing.
  {
    const double since = now();
    const Vec2 ball = at("Ball");
    ASSERT_EQ(drag({ball.x, ball.y + 0.45f}, at("Desk") + Vec2{0.45f, 1.7f}), "");
    EXPECT_TRUE(heardSince(since, kLanding).empty());
  }
  ASSERT_EQ(play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
  const double since = now();
  ASSERT_EQ(play(R"([{"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
                 worldTarget({2.0f, -2.4f}) + R"(, "seconds": 0.5}, {"wait": 1.0}])"),
            "");
  const std::vector<SoundLogEntry> leo = heardSince(since, kLanding);
  ASSERT_EQ(leo.size(), 1u);
  for (float toy : toyPitches) EXPECT_LT(leo[0].pitch, toy) << "Leo is bigger than the ball";
}

// The same whoosh and the same pop, heard over and over, never at one pitch, and never more than
// 5 % off the recording: a block goes onto the desk and back onto the floor, again and again.
TEST_F(BedroomSounds, RepeatedWhooshesAndPopsVaryALittleInPitch) {
  const double since = now();
  const Vec2 desk = at("Desk") + Vec2{0.45f, 1.7f};
  for (int i = 0; i < 4; ++i) {
    Vec2 block = at("BlockC");
    ASSERT_EQ(drag({block.x, block.y + 0.45f}, desk), "");
    block = at("BlockC");
    ASSERT_EQ(drag({block.x, block.y + 0.45f}, {-0.5f, -3.0f}), "");
  }
  struct Heard {
    std::vector<const char*> clips;
    std::size_t atLeast;
  } kinds[] = {{{"whoosh.wav"}, 8}, {{"click.wav", "pop.wav"}, 4}};
  for (const Heard& kind : kinds) {
    SCOPED_TRACE(kind.clips[0]);
    std::set<float> pitches;
    std::size_t count = 0;
    for (const char* clip : kind.clips)
      for (const SoundLogEntry& e : heardSince(since, clip)) {
        EXPECT_GE(e.pitch, 0.95f);
        EXPECT_LE(e.pitch, 1.05f);
        pitches.insert(e.pitch);
        ++count;
      }
    EXPECT_GE(count, kind.atLeast);
    EXPECT_GE(pitches.size(), count - 1) << "hardly ever the same pitch twice";
  }
}

}  // namespace
}  // namespace playtown
