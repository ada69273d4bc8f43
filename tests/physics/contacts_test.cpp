/*
 * Checks when contacts between colliders begin and end, and which objects hear of it. Objects are
 * placed or moved through a PhysicsRig, frames are run, and the probes on them write each hook
 * they hear to one shared journal. The tests compare the whole journal, so an extra, missing or
 * reordered event fails as well. The rig empties the journal when it is built; within a test it
 * has to be cleared by hand between stages.
 */
#include <gtest/gtest.h>

#include "physics/physics_probes.h"

using namespace playtown;
using namespace playtown::testing;

namespace {

using Journal = std::vector<std::string>;

// A cup that never moves, and a tea pot carried onto it frame by frame as the finger would.
struct TeaTable : PhysicsRig {
  // Both boxes are one unit wide and start five apart, so nothing touches before the pot is
  // carried.
  SceneObject& cup = box("Cup", {0, 0}, {1, 1});
  SceneObject& pot = box("Pot", {-5, 0}, {1, 1});
  TeaTable(bool cupIsTrigger, bool potHasKinematicBody, const BodyType* cupBody) {
    cup.getComponent<Collider2D>()->isTrigger = cupIsTrigger;
    if (cupBody) {
      auto& body = cup.addComponent<Rigidbody2D>();
      body.bodyType = *cupBody;
      // Keeps a dynamic cup from falling away before the pot arrives.
      body.gravityScale = 0;
    }
    cup.addComponent<PhysicsProbe>();
    pot.addComponent<PhysicsProbe>();
    if (potHasKinematicBody) pot.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    // Lets the world take in the starting places first, so that the carrying is seen as movement
    // from there.
    frames(1);
  }
  // Sets the position directly and runs one frame per step. The last step has i equal to steps and
  // so ends at the target: from x = -5 to -0.5 in 10 steps is 0.45 a frame.
  void carry(Vec2 to, int steps) {
    Vec3 from = pot.position();
    for (int i = 1; i <= steps; ++i) {
      pot.setPosition(lerp(from, Vec3(to, 0), static_cast<float>(i) / steps));
      frames(1);
    }
  }
};

// ContactCase keeps a pointer to the body type, so these need to live as long as the registered
// cases do.
const BodyType kKinematic = BodyType::Kinematic;
const BodyType kDynamic = BodyType::Dynamic;

struct ContactCase {
  const char* label;
  bool trigger;
  bool kinematic;
  const char* enter;
  const char* exit;
  const BodyType* cupBody = nullptr;  // none: a collider that never moves
};

class CarriedPropTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(CarriedPropTest, OneBeginOnBothSidesNoneWhileItStaysOneEndWhenItLeaves) {
  const ContactCase& c = GetParam();
  TeaTable table(c.trigger, c.kinematic, c.cupBody);
  // At this offset the two unit boxes overlap by 0.5 across and 0.8 up.
  table.carry({-0.5f, 0.2f}, 10);
  const std::string enter = c.enter;
  EXPECT_EQ(physicsJournal(), (Journal{"Cup:" + enter + ":Pot", "Pot:" + enter + ":Cup"}));
  // From here on, only events raised while the pot rests or moves within the contact would appear.
  physicsJournal().clear();
  table.frames(30);
  table.carry({-0.3f, 0.1f}, 5);  // still over the cup
  EXPECT_EQ(physicsJournal(), Journal{});
  table.carry({5, 0}, 10);
  const std::string exit = c.exit;
  EXPECT_EQ(physicsJournal(), (Journal{"Cup:" + exit + ":Pot", "Pot:" + exit + ":Cup"}));
}

// The "static" cases give the pot no body at all; its collider is moved by position alone and must
// still be reported.
INSTANTIATE_TEST_SUITE_P(
    Bodies, CarriedPropTest,
    ::testing::Values(
        ContactCase{"kinematic_onto_trigger", true, true, "TriggerEnter", "TriggerExit"},
        ContactCase{"kinematic_onto_solid", false, true, "CollisionEnter", "CollisionExit"},
        ContactCase{"static_onto_trigger", true, false, "TriggerEnter", "TriggerExit"},
        ContactCase{"static_onto_solid", false, false, "CollisionEnter", "CollisionExit"},
        ContactCase{"kinematic_onto_kinematic", false, true, "CollisionEnter", "CollisionExit", &kKinematic},
        ContactCase{"kinematic_onto_dynamic_trigger", true, true, "TriggerEnter", "TriggerExit", &kDynamic}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Contacts, PropTweenedOntoAColliderIsReported) {
  PhysicsRig rig;
  SceneObject& pot = rig.box("FlowerPot", {0, 0}, {1, 1});
  pot.addComponent<PhysicsProbe>();
  // Carries no probe, so only the pot's side of the contact is written down.
  SceneObject& can = rig.circle("WaterCan", {-4, 0}, 0.5f);
  rig.frames(1);
  rig.scene.tweens().move(can, {0.2f, 0.3f, 0}, 0.5f);
  rig.frames(40);
  EXPECT_EQ(physicsJournal(), Journal{"FlowerPot:CollisionEnter:WaterCan"});
}

TEST(Contacts, DynamicBodyFallingOntoTheGroundBeginsOnce) {
  PhysicsRig rig;
  SceneObject& ground = rig.box("Ground", {0, 0}, {20, 1});
  ground.addComponent<PhysicsProbe>();
  SceneObject& ball = rig.circle("Ball", {0, 3}, 0.5f);
  ball.addComponent<Rigidbody2D>();
  // The ground's top is at 0.5 and the ball's radius is 0.5, so at rest its centre is at about
  // 1.0. The long run also shows that resting raises no second begin.
  rig.frames(120);
  EXPECT_EQ(physicsJournal(), Journal{"Ground:CollisionEnter:Ball"});
  // It came to rest on the ground rather than through it.
  EXPECT_NEAR(ball.position().y, 1.0f, 0.05f);
}

TEST(Contacts, HandlerMayDestroyTheOtherObject) {
  PhysicsRig rig;
  SceneObject& barrier = rig.box("Barrier", {0, 0}, {1, 4});
  barrier.addComponent<PhysicsProbe>().destroyOther = true;
  SceneObject& obstacle = rig.box("Obstacle", {-3, 0}, {1, 1});
  obstacle.addComponent<PhysicsProbe>();
  rig.frames(1);
  // The centres are 0.6 apart and the half widths add up to 1, so the boxes overlap by 0.4.
  obstacle.setPosition({-0.6f, 0, 0});
  rig.frames(3);
  // The obstacle was destroyed before it could hear of the contact, and leaving raises nothing.
  EXPECT_EQ(physicsJournal(), Journal{"Barrier:CollisionEnter:Obstacle"});
  EXPECT_EQ(rig.scene.find("Obstacle"), nullptr);
  EXPECT_EQ(rig.world.colliderCount(), 1u);
}

TEST(Contacts, DisabledColliderLeavesSilentlyAndBeginsAgainWhenEnabled) {
  PhysicsRig rig;
  SceneObject& cup = rig.box("Cup", {0, 0}, {1, 1});
  cup.addComponent<PhysicsProbe>();
  SceneObject& pot = rig.box("Pot", {0.5f, 0}, {1, 1});
  pot.addComponent<PhysicsProbe>();
  rig.frames(1);
  EXPECT_EQ(physicsJournal(), (Journal{"Cup:CollisionEnter:Pot", "Pot:CollisionEnter:Cup"}));
  physicsJournal().clear();
  // Switching the collider off in mid-contact raises no exit. Enabling it while the object is
  // inactive raises nothing either: the contact begins anew only when both are on.
  pot.getComponent<Collider2D>()->setEnabled(false);
  rig.frames(2);
  pot.setActive(false);
  pot.getComponent<Collider2D>()->setEnabled(true);
  rig.frames(2);
  EXPECT_EQ(physicsJournal(), Journal{});
  pot.setActive(true);
  rig.frames(1);
  EXPECT_EQ(physicsJournal(), (Journal{"Cup:CollisionEnter:Pot", "Pot:CollisionEnter:Cup"}));
}

TEST(Contacts, DisabledComponentsDoNotHear) {
  PhysicsRig rig;
  SceneObject& cup = rig.box("Cup", {0, 0}, {1, 1});
  // Only the probe is disabled. The cup's collider still takes part, so the pot hears the contact.
  cup.addComponent<PhysicsProbe>().setEnabled(false);
  rig.box("Pot", {0.5f, 0}, {1, 1}).addComponent<PhysicsProbe>();
  rig.frames(1);
  EXPECT_EQ(physicsJournal(), Journal{"Pot:CollisionEnter:Cup"});
}

TEST(Contacts, CollidersOfOneObjectNeverTouchEachOther) {
  PhysicsRig rig;
  SceneObject& snowman = rig.box("Snowman", {0, 0}, {1, 1});
  // Overlaps the box collider on the same object from the start, so any contact between the two
  // would be in the journal.
  snowman.addComponent<CircleCollider2D>().radius = 0.5f;
  snowman.addComponent<PhysicsProbe>();
  rig.frames(3);
  EXPECT_EQ(physicsJournal(), Journal{});
}

}  // namespace
