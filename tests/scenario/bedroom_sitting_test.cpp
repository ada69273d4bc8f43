// A child on the bed sits on it: her legs fold and she comes down onto the mattress with all she
// wears and holds, and when she gets up everything is where it was. Played on the shipped scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/host.h"
#include "characters/sitting_pose.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kMiaInBar = "Main Camera/CharacterBar/Slot1/Mia";
constexpr Vec2 kOnTheBed{-7.1f, -0.2f};    // the finger, over the bed's third place
constexpr Vec2 kOnTheFloor{-2.0f, -1.7f};  // the finger, Mia's feet land on the floor

// Every transform the pose may touch, and what rides on them, as local values.
struct Pose {
  Vec3 figure, hatChain, hatHop, shadow, legsScale, hat, leftPoint, heldToy;
  std::string hatParent, heldToyParent;
};

// The bedroom with its character bar open, and Mia in it.
class MiasBedroom {
 public:
  MiasBedroom() {
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    SceneLoadError error;
    loaded_ = runtime_.loadScene("2-BedRoomScene", &error);
    EXPECT_TRUE(loaded_) << error.describe();
    if (loaded_) {
      EXPECT_EQ(play(R"([{"wait": 1.2}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
    }
  }
  bool loaded() const { return loaded_; }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  SceneObject& mia() {
    SceneObject* o = runtime_.scene().findByName("Mia");
    EXPECT_NE(o, nullptr);
    return *o;
  }
  SceneObject& part(const std::string& path) {
    SceneObject* o = mia().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Mia carried by her body and let go with the finger at `finger`.
  std::string carryMia(Vec2 finger, double wait) {
    const std::string from = mia().parent() && mia().parent()->name().rfind("Slot", 0) == 0
                                 ? std::string(R"(")") + kMiaInBar + R"(/Figure/Body")"
                                 : worldTarget(part("Figure/Body").position().xy());
    return play(R"([{"drag": )" + from + R"(, "to": )" + worldTarget(finger) +
                R"(, "seconds": 0.5}, {"wait": )" + std::to_string(wait) + "}]");
  }
  Pose pose() {
    Pose p;
    p.figure = part("Figure").localPosition();
    p.hatChain = part("HatChain").localPosition();
    p.hatHop = part("HatLift/HatHop").localPosition();
    p.shadow = part("Figure/Shadow").localPosition();
    p.legsScale = part("Figure/Body/Legs").localScale();
    // Her hat, on its hop or on her head.
    SceneObject* hat = mia().findPath("HatChain/Hips/Neck/Crown/HatBone/Hat");
    if (!hat) hat = mia().findPath("HatLift/HatHop/Hat");
    p.hat = hat->localPosition();
    p.hatParent = hat->parent()->name();
    p.leftPoint = part("Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point").localPosition();
    if (SceneObject* toy = part("Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point").child(0)) {
      p.heldToy = toy->localPosition();
      p.heldToyParent = toy->parent()->name();
    }
    return p;
  }
  static void expectSame(const Pose& a, const Pose& b) {
    auto same = [](Vec3 x, Vec3 y, const char* what) {
      EXPECT_NEAR(x.x, y.x, 1e-5f) << what;
      EXPECT_NEAR(x.y, y.y, 1e-5f) << what;
    };
    same(a.figure, b.figure, "figure");
    same(a.hatChain, b.hatChain, "hat chain");
    same(a.hatHop, b.hatHop, "hat hop");
    same(a.shadow, b.shadow, "shadow");
    same(a.legsScale, b.legsScale, "legs");
    same(a.hat, b.hat, "hat");
    same(a.leftPoint, b.leftPoint, "hand");
    same(a.heldToy, b.heldToy, "held toy");
    EXPECT_EQ(a.hatParent, b.hatParent);
    EXPECT_EQ(a.heldToyParent, b.heldToyParent);
  }
  // How high her head stands above her feet, in her own units.
  float headHeight() { return part("Figure/Body/Head").position().y - mia().position().y; }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 5;
    return o;
  }()};
  bool loaded_ = false;
};

// On the floor with the cup in her hand and her hat on; onto the bed, where she sits lower, the
// hat on her head and the cup in her hand; back onto the floor, where every part is as before.
TEST(BedroomSitting, SheSitsOnTheBedAndStandsUpWithEverythingWhereItWas) {
  MiasBedroom room;
  ASSERT_TRUE(room.loaded());
  ASSERT_EQ(room.carryMia(kOnTheFloor, 3.0), "");
  ASSERT_EQ(room.mia().parent(), nullptr) << "on the floor";
  const std::string palm = "Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point";
  const Vec3 cup = room.runtime_.scene().find("Room/Desk/Point[2]/Cup")->position();
  const Vec3 hand = room.part(palm).position();
  ASSERT_EQ(room.play(R"([{"drag": )" + worldTarget({cup.x, cup.y + 0.25f}) + R"(, "to": )" +
                      worldTarget({hand.x, hand.y + 0.25f}) + R"(, "seconds": 0.5}, {"wait": 1.0}])"),
            "");
  ASSERT_NE(room.part(palm).child(0), nullptr) << "the cup is in her hand";
  const Pose standing = room.pose();
  const float standingHead = room.headHeight();
  auto* sitting = room.mia().getComponent<SittingPose>();
  EXPECT_FALSE(sitting->isSitting());

  ASSERT_EQ(room.carryMia(kOnTheBed, 1.0), "");
  ASSERT_NE(room.mia().parent(), nullptr);
  ASSERT_EQ(room.mia().parent()->parent()->name(), "Bed");
  EXPECT_TRUE(sitting->isSitting());
  EXPECT_LT(room.headHeight(), standingHead - 0.3f) << "she sits: her head comes down";
  const Pose seated = room.pose();
  EXPECT_EQ(seated.hatParent, standing.hatParent);
  EXPECT_NEAR(seated.hat.y, standing.hat.y, 1e-5f) << "the hat stays on her head";
  EXPECT_NE(room.part(palm).child(0), nullptr) << "the cup is still in her hand";

  ASSERT_EQ(room.carryMia(kOnTheFloor, 1.0), "");
  ASSERT_EQ(room.mia().parent(), nullptr);
  EXPECT_FALSE(sitting->isSitting());
  room.expectSame(room.pose(), standing);
  EXPECT_NEAR(room.headHeight(), standingHead, 0.05f) << "only her breathing differs";
}

// Picked up from the bar her hat hops onto her head, a hop of more than a second: carried
// straight onto the bed it lands while she sits. Standing up afterwards, the hat sits on her head
// as it does on a Mia who never sat down.
TEST(BedroomSitting, AHatThatHopsWhileSheSitsIsOnHerHeadWhenSheStands) {
  MiasBedroom room;
  ASSERT_TRUE(room.loaded());
  ASSERT_EQ(room.carryMia(kOnTheBed, 3.0), "");
  ASSERT_TRUE(room.mia().getComponent<SittingPose>()->isSitting());
  ASSERT_EQ(room.carryMia(kOnTheFloor, 1.0), "");
  const Pose afterSitting = room.pose();

  MiasBedroom neverSat;
  ASSERT_TRUE(neverSat.loaded());
  ASSERT_EQ(neverSat.carryMia(kOnTheFloor, 3.0), "");
  EXPECT_EQ(afterSitting.hatParent, neverSat.pose().hatParent);
  EXPECT_NEAR(afterSitting.hat.x, neverSat.pose().hat.x, 1e-4f);
  EXPECT_NEAR(afterSitting.hat.y, neverSat.pose().hat.y, 1e-4f);
}

}  // namespace
}  // namespace playtown
