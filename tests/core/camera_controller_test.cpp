/*
 * Drives a CameraController with simulated pointer events and checks where the camera ends up.
 * Each helper queues one event and ticks the runtime, so the controller has handled it before the
 * next expectation. A drag moves the camera against the finger, within limits derived from the
 * background's edges. The static stop flag holds pans back and is shared by all tests in the
 * process, so the fixture clears it on the way out.
 */
#include "core/camera_controller.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "support/probes.h"

namespace playtown {
namespace {

// core_place on a 1280 x 720 screen: the camera (half-height 5, so 72 pixels a unit and half a
// view 8.889 wide) starts at (1, 0.5, -3) over a background 20 wide centred on x = 2.
class CameraControllerTest : public ::testing::Test {
 protected:
  // Half-height times aspect ratio: 5 * 1280 / 720 = 8.889 units.
  static constexpr float kHalfView = 5.0f * 1280 / 720;
  // The 720 pixels of screen height show 10 units, giving 72 pixels a unit.
  static constexpr float kPixelsPerUnit = 72;

  // Input comes first because UiSystem takes a reference to it. The controller is read from its
  // static instance only after the scene has loaded and ticked once.
  CameraControllerTest() {
    input_ = &runtime_.addSystem(std::make_unique<Input>());
    runtime_.addSystem(std::make_unique<UiSystem>(runtime_.scene(), *input_));
    EXPECT_TRUE(runtime_.loadScene("core_place"));
    runtime_.tick();
    camera_ = runtime_.scene().find("Main Camera");
    controller_ = CameraController::instance.get();
  }
  ~CameraControllerTest() override { CameraController::stop = false; }

  void press(Vec2 at) {
    input_->pointerDown(1, at);
    runtime_.tick();
  }
  void moveTo(Vec2 at) {
    input_->pointerMove(1, at);
    runtime_.tick();
  }
  void lift(Vec2 at) {
    input_->pointerUp(1, at);
    runtime_.tick();
  }

  Runtime runtime_{playtown::testing::fixtureOptions()};
  Input* input_ = nullptr;
  SceneObject* camera_ = nullptr;
  CameraController* controller_ = nullptr;
};

TEST_F(CameraControllerTest, LimitsPutTheViewEdgeOnTheBackgroundEdge) {
  ASSERT_NE(controller_, nullptr);
  // The background spans -8 to 12, so the camera may go from -8 + 8.889 = 0.889 to 12 - 8.889 =
  // 3.111.
  EXPECT_FLOAT_EQ(controller_->minimum_CameraX, kHalfView + (2 - 10));
  EXPECT_FLOAT_EQ(controller_->maximum_CameraX, (2 + 10) - kHalfView);
}

TEST_F(CameraControllerTest, TheSceneFollowsTheFingerAtZMinusTen) {
  press({640, 360});
  moveTo({640 - kPixelsPerUnit, 300});  // one unit left (and some down, which pans nothing)
  EXPECT_NEAR(camera_->position().x, 2, 1e-4);
  EXPECT_FLOAT_EQ(camera_->position().y, 0.5f);
  EXPECT_FLOAT_EQ(camera_->position().z, -10);
  lift({640 - kPixelsPerUnit, 300});
  moveTo({0, 0});  // a lifted finger pans nothing
  EXPECT_NEAR(camera_->position().x, 2, 1e-4);
}

TEST_F(CameraControllerTest, TheCameraStopsAtEitherLimit) {
  struct Case {
    float dragPixels;
    float expectedX;
  };
  // Both drags would overshoot: 1000 pixels are 13.9 units. The second case starts where the first
  // one stopped, at the upper limit, and crosses the whole range to the lower one.
  const Case cases[] = {{-1000, (2 + 10) - kHalfView}, {1000, kHalfView + (2 - 10)}};
  for (const Case& c : cases) {
    press({640, 360});
    moveTo({640 + c.dragPixels, 360});
    EXPECT_FLOAT_EQ(camera_->position().x, c.expectedX) << c.dragPixels;
    lift({640 + c.dragPixels, 360});
  }
}

TEST_F(CameraControllerTest, TheLockStopsPansAndAPanResumesWhenItIsCleared) {
  CameraController::stop = true;
  press({640, 360});
  moveTo({500, 360});
  EXPECT_FLOAT_EQ(camera_->position().x, 1);  // no pan began
  lift({500, 360});

  CameraController::stop = false;
  press({640, 360});
  CameraController::stop = true;  // a prop was picked up
  moveTo({640 - kPixelsPerUnit, 360});
  EXPECT_FLOAT_EQ(camera_->position().x, 1);
  EXPECT_FLOAT_EQ(camera_->position().z, -3);
  CameraController::stop = false;
  // The pan is measured from the press, not from the last move: 108 pixels are 1.5 units, taking x
  // from 1 to 2.5. Counting only the 36 pixels moved since the lock was cleared would give 1.5.
  moveTo({640 - kPixelsPerUnit * 1.5f, 360});
  EXPECT_NEAR(camera_->position().x, 2.5, 1e-4);
}

TEST_F(CameraControllerTest, ALockLeftByThePlaceBeforeDoesNotHoldTheNextPlace) {
  CameraController::stop = true;  // a prop was carried when the place was left
  ASSERT_TRUE(runtime_.loadScene("core_place"));
  runtime_.tick();
  // The pointer found in the constructor belongs to the first load, so the camera is looked up
  // again. controller_ is not refreshed and must not be used from here on.
  camera_ = runtime_.scene().find("Main Camera");
  EXPECT_FALSE(CameraController::stop);
  press({640, 360});
  moveTo({640 - kPixelsPerUnit, 360});
  EXPECT_NEAR(camera_->position().x, 2, 1e-4);
}

TEST_F(CameraControllerTest, APressOnTheUiOrADisabledControllerPansNothing) {
  press({340, 360});  // the more-games button
  moveTo({200, 360});
  lift({200, 360});  // off the button: no click
  EXPECT_FLOAT_EQ(camera_->position().x, 1);

  controller_->setEnabled(false);
  press({640, 360});
  // A pan of 140 pixels would bring x to about 2.94, still inside the limits, so an unchanged x
  // can't be the work of clamping.
  moveTo({500, 360});
  EXPECT_FLOAT_EQ(camera_->position().x, 1);
}

TEST(CameraController, APlaceWithoutABackgroundIsReported) {
  Runtime runtime(playtown::testing::fixtureOptions());
  SceneObject& eye = runtime.scene().createObject("Eye");
  eye.setTag("MainCamera");
  eye.addComponent<Camera>();
  eye.addComponent<CameraController>();
  // Cleared just before the tick, so the error found below must have been logged during it.
  logSink().clear();
  runtime.tick();
  bool reported = false;
  for (auto& line : logSink().lines())
    reported |= line.level == LogLevel::Error && line.text.find("Eye: CameraController: no background") == 0;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace playtown
