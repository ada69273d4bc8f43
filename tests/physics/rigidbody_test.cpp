/*
 * Runs bodies for a counted number of frames and compares the resulting angle or position with a
 * value worked out by hand. A static body stays put, a kinematic one follows its own velocities,
 * and a dynamic one falls under gravity as well. Outcomes are read mainly from the object's
 * transform, so these tests also fix that the simulation writes back there, and that a collider
 * remains once its body is disabled.
 */
#include <gtest/gtest.h>

#include "physics/physics_probes.h"

using namespace playtown;
using namespace playtown::testing;

namespace {

struct TurnCase {
  const char* label;
  BodyType type;
  float degreesPerSecond;
  bool withCollider;
};

class WheelTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(WheelTest, AngularVelocityTurnsTheWheelOverASecond) {
  const TurnCase& c = GetParam();
  PhysicsRig rig;
  // Without gravity the dynamic wheel stays in place like the kinematic ones, so the same position
  // check serves them all.
  rig.world.setGravity({0, 0});
  SceneObject& wheel = rig.scene.createObject("Tyre");
  if (c.withCollider) wheel.addComponent<CircleCollider2D>();
  auto& body = wheel.addComponent<Rigidbody2D>();
  body.bodyType = c.type;
  body.angularVelocity = c.degreesPerSecond;
  rig.frames(60);
  // Sixty frames of 1/60 s make one second, so the angle equals the speed. It is not wrapped: -360
  // degrees per second must read -360 and not 0.
  EXPECT_NEAR(wheel.eulerAngles().z, c.degreesPerSecond, 0.05f);
  EXPECT_NEAR(wheel.position().x, 0, 1e-4f);
  EXPECT_NEAR(wheel.position().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, WheelTest,
                         ::testing::Values(TurnCase{"kinematic", BodyType::Kinematic, 90, true},
                                           TurnCase{"kinematic_backward", BodyType::Kinematic, -360, true},
                                           TurnCase{"kinematic_without_collider", BodyType::Kinematic, 180,
                                                    false},
                                           TurnCase{"dynamic_without_gravity", BodyType::Dynamic, 90, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Rigidbody, StaticBodyDoesNotTurn) {
  PhysicsRig rig;
  SceneObject& fan = rig.scene.createObject("Fan");
  auto& body = fan.addComponent<Rigidbody2D>();
  body.bodyType = BodyType::Static;
  body.angularVelocity = 90;
  rig.frames(60);
  EXPECT_EQ(fan.eulerAngles().z, 0);
}

TEST(Rigidbody, WheelOfAMovingCarFollowsTheCarAndTurns) {
  PhysicsRig rig;
  SceneObject& car = rig.scene.createObject("Car");
  car.setLocalEulerAngles({0, 0, 10});
  SceneObject& tyre = rig.circle("Tyre", {1, -0.5f}, 0.3f, &car);
  auto& body = tyre.addComponent<Rigidbody2D>();
  body.bodyType = BodyType::Kinematic;
  body.angularVelocity = -360;  // clockwise, driving right
  // The car's tilt and motion stay out of the wheel's own spin: at -360 degrees per second each
  // frame adds -6 degrees in local terms, while the local position must hold.
  for (int i = 0; i < 60; ++i) {
    car.setLocalPosition({i * 0.05f, 0, 0});
    rig.frames(1);
  }
  // A full turn, and still at its place on the car.
  EXPECT_NEAR(tyre.localEulerAngles().z, -360, 0.1f);
  EXPECT_NEAR(tyre.localPosition().x, 1, 1e-3f);
  EXPECT_NEAR(tyre.localPosition().y, -0.5f, 1e-3f);
}

TEST(Rigidbody, StoppingSetsTheAngleStill) {
  PhysicsRig rig;
  SceneObject& rotor = rig.scene.createObject("Rotor");
  auto& body = rotor.addComponent<Rigidbody2D>();
  body.bodyType = BodyType::Kinematic;
  body.angularVelocity = 120;
  rig.frames(30);
  body.angularVelocity = 0;
  // Read after the speed is set to 0 but before another frame, so this is the angle left by 30
  // frames at 120 degrees per second: 60.
  float stopped = rotor.eulerAngles().z;
  rig.frames(30);
  EXPECT_NEAR(stopped, 60, 0.05f);
  EXPECT_EQ(rotor.eulerAngles().z, stopped);
}

class GravityScaleTest : public ::testing::TestWithParam<float> {};

TEST_P(GravityScaleTest, DynamicBodyFallsByItsGravityScale) {
  const float scale = GetParam();
  PhysicsRig rig;
  SceneObject& ball = rig.circle("Ball", {0, 0}, 0.25f);
  ball.addComponent<Rigidbody2D>().gravityScale = scale;
  rig.frames(30);
  // Semi-implicit Euler over 30 steps of 1/60 s: y = -g s h^2 n(n+1)/2.
  const float h = 1.0f / 60, n = 30;
  // For scale 1 this gives -9.81 x 465 / 3600, about -1.267; the exact curve would give -1.226,
  // which the tolerance would reject.
  EXPECT_NEAR(ball.position().y, -9.81f * scale * h * h * n * (n + 1) / 2, 1e-3f);
  EXPECT_NEAR(ball.getComponent<Rigidbody2D>()->velocity.y, -9.81f * scale * n * h, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST(Rigidbody, KinematicBodyMovesByItsVelocity) {
  PhysicsRig rig;
  SceneObject& cloud = rig.box("Cloud", {0, 0}, {1, 1});
  auto& body = cloud.addComponent<Rigidbody2D>();
  body.bodyType = BodyType::Kinematic;
  body.velocity = {1.5f, 0};
  rig.frames(60);
  EXPECT_NEAR(cloud.position().x, 1.5f, 1e-3f);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {1.5f, 0}, 0)), std::vector<std::string>{"Cloud"});
}

TEST(Rigidbody, DisablingTheBodyLeavesAStaticColliderThatFollowsItsTransform) {
  PhysicsRig rig;
  SceneObject& ball = rig.circle("Ball", {0, 0}, 0.5f);
  auto& body = ball.addComponent<Rigidbody2D>();
  rig.frames(10);
  float y = ball.position().y;
  EXPECT_LT(y, 0);
  body.setEnabled(false);
  rig.frames(10);
  // Exact equality: with the body off, neither gravity nor the speed gathered in the first 10
  // frames may move the ball.
  EXPECT_EQ(ball.position().y, y);
  ball.setPosition({4, 4, 0});
  rig.frames(1);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {4, 4}, 0)), std::vector<std::string>{"Ball"});
}

}  // namespace
