// The bedroom's furniture answers a tap: the bed, the desk, the toy box and the bin give a little
// squash-and-stretch bounce with a sound of their own, and stay what they were: places to put
// toys on. Played on the shipped scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

class BedroomAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
  }
  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::vector<std::string> heardSince(double since) const {
    std::vector<std::string> clips;
    for (const SoundLogEntry& entry : audio_->soundLog())
      if (entry.time >= since) clips.push_back(entry.clip);
    return clips;
  }
  double now() { return runtime_.scene().time().time(); }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 2;
    return o;
  }()};
  AudioSystem* audio_ = nullptr;
};

TEST_F(BedroomAnswers, FurnitureBouncesWithASoundWhenTappedAndStillTakesToys) {
  struct Case {
    const char* furniture;
    Vec2 tapAt;  // on its top, where no toy stands
    const char* sound;
  } cases[] = {
      {"Room/Bed", {-7.1f, -0.55f}, "bin_boing.wav"},
      {"Room/Desk", {3.95f, -0.05f}, "click.wav"},
      {"Room/Bin", {-4.3f, -1.15f}, "pop.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.furniture);
    SceneObject& furniture = object(c.furniture);
    const double since = now();
    ASSERT_EQ(play(R"([{"tap": )" + worldTarget(c.tapAt) + R"(}, {"wait": 0.1}])"), "");
    const Vec3 squashed = furniture.localScale();
    EXPECT_NE(squashed.y, 1.0f) << "it bounces";
    const std::vector<std::string> heard = heardSince(since);
    EXPECT_NE(std::find(heard.begin(), heard.end(), c.sound), heard.end());
    ASSERT_EQ(play(R"([{"wait": 0.5}])"), "");
    EXPECT_FLOAT_EQ(furniture.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(furniture.localScale().y, 1.0f);
    EXPECT_TRUE(furniture.getComponent<Collider2D>()->enabled()) << "it takes toys again";
  }
  // The desk still takes a toy dropped onto it.
  SceneObject& ball = object("Toys/Ball");
  const Vec3 from = ball.position();
  ASSERT_EQ(play(R"([{"drag": )" + worldTarget({from.x, from.y + 0.45f}) + R"(, "to": )" +
                 worldTarget({3.95f, 0.0f}) + R"(, "seconds": 0.5}, {"wait": 1.0}])"),
            "");
  ASSERT_NE(ball.parent(), nullptr);
  EXPECT_TRUE(ball.isDescendantOf(&object("Room/Desk")));
}

// The desk's drawer answers a tap of its own: it slides out towards the child with the sound of a
// drawer and back in, while the desk stays still.
TEST_F(BedroomAnswers, TheDeskDrawerSlidesOutAndBackWithItsSound) {
  SceneObject& drawer = object("Room/Desk/Drawer");
  SceneObject& desk = object("Room/Desk");
  const Vec3 shut = drawer.localPosition();
  const Vec3 front = drawer.position();
  const double since = now();
  ASSERT_EQ(play(R"([{"tap": )" + worldTarget({front.x, front.y - 0.1f}) + R"(}, {"wait": 0.35}])"), "");
  EXPECT_LT(drawer.localPosition().y, shut.y - 0.08f) << "pulled out, it comes down towards the child";
  EXPECT_GT(drawer.localScale().x, 1.05f) << "and nearer";
  EXPECT_FLOAT_EQ(desk.localScale().y, 1.0f) << "the desk does not bounce";
  const std::vector<std::string> heard = heardSince(since);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "toy_box.wav"), heard.end());
  ASSERT_EQ(play(R"([{"wait": 0.7}])"), "");
  EXPECT_NEAR(drawer.localPosition().y, shut.y, 1e-4f) << "pushed back in";
  EXPECT_FLOAT_EQ(drawer.localScale().x, 1.0f);
  EXPECT_TRUE(drawer.getComponent<Collider2D>()->enabled()) << "ready for the next tap";
}

}  // namespace
}  // namespace playtown

namespace playtown {
namespace {

// The character the child picks up shows her dress button bigger; the one picked up before shows
// hers at its own size again.
TEST_F(BedroomAnswers, TheTouchedCharactersDressButtonIsDrawnLarger) {
  ASSERT_EQ(play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
  const float own = object("Main Camera/CharacterBar/Slot1/Mia/DressButton").localScale().x;
  ASSERT_EQ(play(R"([{"drag": "Main Camera/CharacterBar/Slot1/Mia/Figure/Body", "to": )" +
                 worldTarget({-2, -1.8f}) + R"(, "seconds": 0.5}, {"wait": 0.6}])"),
            "");
  EXPECT_NEAR(object("Mia/DressButton").localScale().x, own * 1.4f, 1e-3f);
  ASSERT_EQ(play(R"([{"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
                 worldTarget({2, -1.8f}) + R"(, "seconds": 0.5}, {"wait": 0.6}])"),
            "");
  EXPECT_NEAR(object("Leo/DressButton").localScale().x, own * 1.4f, 1e-3f);
  EXPECT_NEAR(object("Mia/DressButton").localScale().x, own, 1e-3f);
}

}  // namespace
}  // namespace playtown
