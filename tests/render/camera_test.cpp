/*
 * Checks how a camera turns screen pixels into world units and back, which camera a scene takes as
 * its main one, and that camera fields are read from a scene file. Both conversions rest on two
 * inputs: the runtime's screen size and the camera's orthographicSize, which is half the height of
 * the view in world units. The width follows from the aspect of the screen. Each test builds its
 * own runtime, so no camera or screen size carries over.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "support/probes.h"

namespace playtown::testing {
namespace {

Camera& addCamera(Scene& scene, const char* name, Vec3 position, float orthographicSize = 5.12f) {
  SceneObject& o = scene.createObject(name);
  o.setPosition(position);
  Camera& camera = o.addComponent<Camera>();
  camera.orthographicSize = orthographicSize;
  return camera;
}

void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ScreenCase {
  float width, height;
};

class CameraRoundTrip : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenAndWorldPointsConvertBothWaysWithYUp) {
  const ScreenCase c = GetParam();
  Runtime runtime(fixtureOptions());
  runtime.setScreenSize({c.width, c.height});
  Camera& camera = addCamera(runtime.scene(), "Main Camera", {2.5f, -1, -10});
  // On 1280 x 720 the view reaches 5.12 * 1280 / 720 = 9.10 units to each side of the camera, at
  // 720 / 10.24 = 70.3 pixels a unit.
  const float half = 5.12f, halfWidth = half * c.width / c.height;
  EXPECT_FLOAT_EQ(camera.halfWidth(), halfWidth);
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), c.height / (2 * half));

  // The screen's corners and centre are the edges and centre of the view.
  expectNear(camera.screenToWorldPoint({0, 0, 0}), {2.5f - halfWidth, -1 - half, -10}, 1e-4f);
  expectNear(camera.screenToWorldPoint({c.width, c.height, 0}), {2.5f + halfWidth, -1 + half, -10}, 1e-4f);
  // The screen z is a distance added to the camera's own z: 0 stays on the plane at -10, and 10
  // reaches world z 0.
  expectNear(camera.screenToWorldPoint({c.width / 2, c.height / 2, 10}), {2.5f, -1, 0}, 1e-4f);
  EXPECT_GT(camera.screenToWorldPoint({0, c.height, 0}).y, camera.screenToWorldPoint({0, 0, 0}).y)
      << "screen y grows upward like world y";

  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{2.5f, -1, 0}, Vec3{-7.3f, 4.4f, 0}, Vec3{11, -6, 0}}) {
    Vec3 screen = camera.worldToScreenPoint(world);
    // The two conversions treat z differently. worldToScreenPoint hands back the world z, 0 here,
    // and screenToWorldPoint then adds it to the camera's -10, so 10 is added to compare with the
    // starting point.
    expectNear(camera.screenToWorldPoint(screen) + Vec3{0, 0, 10}, world, 1e-4f);
  }
  for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{c.width, 0, 0}, Vec3{c.width * 0.3f, c.height * 0.9f, 0}}) {
    Vec3 world = camera.screenToWorldPoint(screen);
    // These differences are in pixels, not world units, hence the looser tolerance.
    expectNear(camera.worldToScreenPoint(world), {screen.x, screen.y, -10}, 1e-2f);
  }
  Rect view = camera.worldView();
  EXPECT_NEAR(view.w / view.h, c.width / c.height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CameraRoundTrip,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1920, 1080},
                                           ScreenCase{800, 600}, ScreenCase{720, 1280},
                                           ScreenCase{333, 217}));

TEST(Camera, AtTheDefaultSizeAPlaceIsTenAndAQuarterUnitsHigh) {
  Runtime runtime(fixtureOptions());
  Camera& camera = addCamera(runtime.scene(), "Main Camera", {0, 0, -10});
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5.12f);
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 720 / 10.24f);
  expectNear(camera.worldToScreenPoint({0, 0, 0}), {640, 360, 0}, 1e-3f);
  expectNear(camera.worldToScreenPoint({0, 5.12f, 0}), {640, 720, 0}, 1e-3f);

  // The aspect follows the runtime's screen as it changes (a resized window).
  runtime.setScreenSize({1000, 1000});
  // The camera is not touched after the resize. On a square screen half the width equals half the
  // height, so the corner at (-5.12, -5.12) lands on pixel (0, 0).
  EXPECT_FLOAT_EQ(camera.halfWidth(), 5.12f);
  expectNear(camera.worldToScreenPoint({-5.12f, -5.12f, 0}), {0, 0, 0}, 1e-3f);
}

TEST(Camera, TheMainCameraIsTheTaggedOneElseTheFirstEnabledActiveOne) {
  Runtime runtime(fixtureOptions());
  Scene& scene = runtime.scene();
  EXPECT_EQ(Camera::main(scene), nullptr);
  Camera& first = addCamera(scene, "First", {});
  Camera& second = addCamera(scene, "Second", {});
  EXPECT_EQ(Camera::main(scene), &first);
  second.object().setTag("MainCamera");
  EXPECT_EQ(Camera::main(scene), &second) << "the tag wins over hierarchy order";
  second.setEnabled(false);
  EXPECT_EQ(Camera::main(scene), &first) << "a disabled camera is not the main one, tagged or not";
  // With the tagged camera still disabled, switching off the first one's object leaves no
  // candidate, and main gives null.
  first.object().setActive(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
  second.setEnabled(true);
  EXPECT_EQ(Camera::main(scene), &second);
}

TEST(Camera, FieldsComeFromTheSceneFile) {
  Runtime runtime(fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("render_layers"));
  Camera* camera = Camera::main(runtime.scene());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->object().name(), "Main Camera");
  // The value differs from the 5.12 a camera starts with, so it can only pass if the file's field
  // was read.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 0.9f);
  EXPECT_EQ(camera->backgroundColor, (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace playtown::testing
