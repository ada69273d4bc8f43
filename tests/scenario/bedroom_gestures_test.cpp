// Quick hands in the bedroom: gestures a child makes without waiting for the place to finish what
// it is doing, played on the shipped scene through injected touches at the fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host.h"
#include "characters/item_mover.h"
#include "core/camera_controller.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "support/script_play.h"

namespace playtown {
namespace {

class BedroomGestures : public ::testing::Test {
 protected:
  BedroomGestures() : runtime_(options()) {
    input_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).input;
    SceneLoadError error;
    EXPECT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
  }
  ~BedroomGestures() override { CameraController::stop = false; }

  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 7;
    return o;
  }
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec2 screen(Vec2 world) { return Camera::main(runtime_.scene())->worldToScreenPoint(Vec3(world, 0)).xy(); }
  float cameraX() { return object("Main Camera").position().x; }
  std::string play(const std::string& steps) { return playtown::testing::playSteps(runtime_, steps); }

  Runtime runtime_;
  Input* input_ = nullptr;
};

// The character bar closes as the place starts and clears the camera lock when it has; a toy
// picked up just before (after a tap on the wall) must not drag the camera along with it.
TEST_F(BedroomGestures, AToyCarriedWhileTheBarFinishesMovingLeavesTheCameraWhereItWas) {
  runtime_.runSeconds(0.5);
  input_->pointerDown(1, screen({0, 2}));
  runtime_.tick();
  input_->pointerUp(1, screen({0, 2}));
  runtime_.runSeconds(0.2);
  SceneObject& toy = object("Toys/Ball");
  const Vec3 ball = toy.position();
  const float before = cameraX();
  input_->pointerDown(1, screen({ball.x, ball.y}));
  runtime_.tick();
  ASSERT_EQ(ItemMover::selectedItem.get(), &toy);  // picked up, and out of its group while carried
  for (int i = 1; i <= 90; ++i) {
    input_->pointerMove(1, screen({ball.x + 0.03f * i, ball.y + 1}));
    runtime_.tick();
  }
  EXPECT_FLOAT_EQ(cameraX(), before);
  input_->pointerUp(1, screen({ball.x + 2.7f, ball.y + 1}));
  runtime_.runSeconds(1);
}

// A doll sitting on Mia's lap when she is put back into the bar goes home, instead of riding into
// the bar where nobody can take it out again.
TEST_F(BedroomGestures, WhatACharacterHoldsGoesHomeWhenSheIsPutBackIntoTheBar) {
  ASSERT_EQ(play(R"([{"frames": 90}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.2},
    {"drag": "Main Camera/CharacterBar/Slot1/Mia", "to": {"world": [-1, -3]}, "seconds": 0.5}, {"wait": 1},
    {"drag": "Toys/Doll", "to": "Mia/Figure/Body/Balley", "seconds": 0.5}, {"wait": 1}])"),
            "");
  SceneObject& doll = *runtime_.scene().findByName("Doll");
  ASSERT_NE(doll.path().find("Balley"), std::string::npos) << doll.path();
  // Taken by her body, as a child does: the blocks on the rug lie right before her feet.
  ASSERT_EQ(
      play(
          R"([{"drag": "Mia/Figure/Body", "to": "Main Camera/CharacterBar/Slot1", "seconds": 0.5}, {"wait": 1}])"),
      "");
  EXPECT_EQ(doll.path(), "Toys/Doll");
}

}  // namespace
}  // namespace playtown

namespace playtown {
namespace {

// A finger dragged towards a point far beyond the room, in world or in screen terms, must not
// hand the physics queries a position they cannot compute with; the toy ends where a hand reaches.
TEST_F(BedroomGestures, ADragTowardsAFarAwayPointLeavesTheToyWithinReach) {
  const char* targets[] = {R"({"world": [2e19, 0]})", R"({"world": [-3e38, 3e38]})",
                           R"({"screen": [1e30, -1e30]})"};
  for (const char* to : targets) {
    SCOPED_TRACE(to);
    EXPECT_EQ(
        play(std::string(R"([{"load": "2-BedRoomScene"}, {"wait": 1.5}, {"drag": "Toys/Ball", "to": )") + to +
             R"(, "seconds": 0.2}, {"wait": 8}])"),
        "");
    // Let go at the side of the room, it lands there (on a holder there, or on the floor).
    SceneObject* found = runtime_.scene().findByName("Ball");
    ASSERT_NE(found, nullptr);
    const Vec3 ball = found->position();
    EXPECT_LT(std::abs(ball.x), 30) << ball.x;
    EXPECT_LT(std::abs(ball.y), 30) << ball.y;
  }
}

}  // namespace
}  // namespace playtown
