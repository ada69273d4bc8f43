// A balloon given to a child stays in her hand by its string: it floats above the hand with the
// thread running down to it, goes wherever she is carried, and can be taken out of her hand
// again. Both of the bedroom's balloons: the red one tied to the bed and the free yellow one.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/host.h"
#include "core/attacher_objects.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kPalm = "Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point";
constexpr float kGrip = 0.6f;  // the finger takes a balloon by its middle, above the knot

class BedroomBalloon : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
        {"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": {"world": [-1.0, -1.6]}, "seconds": 0.5},
        {"wait": 1.0}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"),
              "");
    leo_ = runtime_.scene().findByName("Leo");
    ASSERT_NE(leo_, nullptr);
    ASSERT_EQ(leo_->parent(), nullptr) << "Leo stands on the floor";
  }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  std::string drag(Vec2 from, Vec2 to, double wait = 1.0) {
    return play(R"([{"drag": )" + worldTarget(from) + R"(, "to": )" + worldTarget(to) +
                R"(, "seconds": 0.5}, {"wait": )" + std::to_string(wait) + "}]");
  }
  SceneObject& palm() { return *leo_->findPath(kPalm); }
  AttacherObjects& balloon() {
    SceneObject* o = runtime_.scene().findByName(GetParam());
    EXPECT_NE(o, nullptr);
    return *o->getComponent<AttacherObjects>();
  }
  Vec3 threadStart() { return balloon().threadUsing->arrayOfThreadPoints.front()->position(); }
  Vec3 threadEnd() { return balloon().threadUsing->arrayOfThreadPoints.back()->position(); }
  void expectHeld() {
    SceneObject& b = balloon().object();
    ASSERT_EQ(b.parent(), &palm()) << "in Leo's hand";
    const Vec3 hand = palm().position();
    EXPECT_NEAR(b.position().x, hand.x, 0.02f) << "straight above the hand";
    EXPECT_GT(b.position().y, hand.y + 0.8f) << "a string's length above it";
    EXPECT_NEAR(b.eulerAngles().z, 0.0f, 0.01f) << "upright";
    EXPECT_LT(distance(threadStart(), hand), 0.01f) << "the thread starts at the hand";
    EXPECT_LT(distance(threadEnd(), b.findPath("Knot")->position()), 0.01f) << "and ends at the knot";
  }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 5;
    return o;
  }()};
  SceneObject* leo_ = nullptr;
};

TEST_P(BedroomBalloon, AHandHoldsItByTheStringWhereverSheGoesAndLetsItGo) {
  const Vec3 home = balloon().object().position();
  const Vec3 hand = palm().position();
  ASSERT_EQ(drag({home.x, home.y + kGrip}, {hand.x, hand.y + kGrip}), "");
  expectHeld();

  // Carried across the room by her body, the balloon comes along and catches up with the hand.
  const Vec3 body = leo_->findPath("Figure/Body")->position();
  ASSERT_EQ(drag(body.xy(), {body.x + 4.0f, body.y}, 1.5), "");
  ASSERT_GT(leo_->position().x, hand.x + 3.0f);
  expectHeld();

  // Taken out of her hand and let go over the floor, it leaves the hand.
  const Vec3 held = balloon().object().position();
  ASSERT_EQ(drag({held.x, held.y + kGrip}, {held.x + 2.0f, held.y + kGrip}, 1.5), "");
  EXPECT_EQ(palm().children().size(), 0u) << "the hand is empty";
  if (std::string(GetParam()) == "RedBalloon") {
    EXPECT_EQ(balloon().object().parent(), balloon().initParent.get());
    EXPECT_LT(distance(balloon().object().position(), home), 0.02f) << "back where it was tied";
    EXPECT_LT(distance(threadStart(), balloon().startingStaticPoint->position()), 0.01f)
        << "its thread tied to the bed again";
  } else {
    EXPECT_NEAR(balloon().object().position().y, runtime_.scene().find("Room/Ceiling")->position().y, 0.02f)
        << "the free balloon floats up to the ceiling";
    EXPECT_LT(distance(threadStart(), threadEnd()), 0.01f) << "its string tucked in again";
  }
}

INSTANTIATE_TEST_SUITE_P(Balloons, BedroomBalloon, ::testing::Values("RedBalloon", "YellowBalloon"));

}  // namespace
}  // namespace playtown
