// Nothing in the bedroom ends up hidden or out of reach: toys and characters let go at the very
// front of the room or at its sides land where a finger can take them again, on screens from 4:3
// to 21:9, and the character bar keeps every slot on screen. Played on the shipped scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/host.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/tap_component.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kPanelButton = "Canvas/CharacterPanelButton";
constexpr const char* kBar = "Main Camera/CharacterBar";
// A path under the bar, appended rather than chained with `+`, where GCC 12 sees a false
// out-of-bounds copy.
std::string inBar(const char* rest) {
  std::string path = kBar;
  path += rest;
  return path;
}
constexpr const char* kPressPanelButton = R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])";

struct Screen {
  const char* name;
  Vec2 pixels;
};

class BedroomReach : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    runtime_.setScreenSize(GetParam().pixels);
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
  }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    if (!o) o = runtime_.scene().findByName(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Camera& camera() { return *Camera::main(runtime_.scene()); }
  float halfViewWidth() {
    const Vec2 screen = GetParam().pixels;
    return camera().orthographicSize * screen.x / screen.y;
  }
  // The world height of the panel button's top edge: the same at every sideways pan.
  float panelButtonTop() {
    const Rect r = object(kPanelButton).getComponent<RectTransform>()->screenRect();
    return camera().screenToWorldPoint({r.x, r.y + r.h, 0}).y;
  }
  // A finger drags `path` to `to` (world) and lets go; the place gets time to land it.
  std::string dropAt(const std::string& path, Vec2 to) {
    return play(R"([{"drag": ")" + path + R"(", "to": )" + worldTarget(to) +
                R"(, "seconds": 0.5}, {"wait": 1.5}])");
  }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 3;
    return o;
  }()};
};

// A toy let go at the bottom edge of the screen, right on the panel button or beside it, stands
// on the floor's front edge: above the button's top wherever the camera is panned to later.
TEST_P(BedroomReach, AToyLetGoAtTheScreensBottomEdgeStandsAboveThePanelButton) {
  const float bottom = camera().object().position().y - camera().orthographicSize + 0.05f;
  const float xs[] = {0.0f, -halfViewWidth() * 0.6f, halfViewWidth() * 0.6f};
  const char* toys[] = {"Toys/Ball", "Toys/PictureBook", "Toys/ToyCar"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(toys[i]);
    SceneObject& toy = object(toys[i]);
    ASSERT_EQ(dropAt(toys[i], {xs[i], bottom}), "");
    EXPECT_NEAR(toy.position().x, xs[i], 0.05f) << "it stays where it was let go, not sent home";
    EXPECT_GT(toy.position().y, panelButtonTop());
  }
}

// A character taken out of the bar and let go low in the room stands above the panel button too.
TEST_P(BedroomReach, ACharacterLetGoAtTheFrontStandsAboveThePanelButton) {
  ASSERT_EQ(play(kPressPanelButton), "");
  // Carried a unit under the finger: her feet go below the room's front edge.
  ASSERT_EQ(dropAt(inBar("/Slot2/Leo/Figure/Body"), {0.0f, -3.9f}), "");
  SceneObject& leo = object("Leo");
  ASSERT_EQ(leo.parent(), nullptr) << "Leo stands in the room";
  ASSERT_EQ(play(kPressPanelButton), "");
  EXPECT_GT(leo.position().y, panelButtonTop());
  EXPECT_LT(leo.position().y, -3.0f) << "still at the front, where the child let go";
}

// Let go at the side of the room with the camera panned there, a toy lands with all its art inside
// the background the camera can show, not half off the screen.
TEST_P(BedroomReach, AToyLetGoAtTheSideOfTheRoomLandsWhollyInView) {
  const Rect band = MainScript::bgBounds;
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    // The camera panned as far as it goes to that side (a drag on the wall could start on
    // whatever hangs there: the clock, the lamp, the drifting video button).
    Vec3 at = camera().object().position();
    at.x = side * (band.x + band.w - halfViewWidth());
    camera().object().setPosition(at);
    ASSERT_EQ(play(R"([{"wait": 0.1}])"), "");
    const float camX = camera().object().position().x;
    const float edge = camX + side * (halfViewWidth() - 0.02f);
    const Vec2 ball = object("Ball").position().xy();
    ASSERT_EQ(play(R"([{"drag": )" + worldTarget({ball.x, ball.y + 0.45f}) + R"(, "to": )" +
                   worldTarget({edge, -3.3f}) + R"(, "seconds": 0.5}, {"wait": 1.5}])"),
              "");
    const Rect art = object("Ball").getComponent<SpriteRenderer>()->bounds();
    EXPECT_GE(art.x, band.x - 1e-3f);
    EXPECT_LE(art.x + art.w, band.x + band.w + 1e-3f);
    EXPECT_GE(art.x, camX - halfViewWidth() - 1e-3f) << "on screen";
    EXPECT_LE(art.x + art.w, camX + halfViewWidth() + 1e-3f) << "on screen";
  }
}

// Every slot of the open bar is on screen, also after a character was taken out and the others
// stood aside: the stretched bar cannot scroll, so a slot beyond the view's side could never be
// reached again.
TEST_P(BedroomReach, EverySlotOfTheOpenBarIsOnScreen) {
  ASSERT_EQ(play(kPressPanelButton), "");
  ASSERT_EQ(dropAt(inBar("/Slot1/Mia/Figure/Body"), {1.0f, -2.6f}), "");
  ASSERT_EQ(dropAt("Mia/Figure/Body", object(inBar("/Slot3")).position().xy() + Vec2{0, 1}), "");
  const float camX = camera().object().position().x;
  SceneObject& bar = object(kBar);
  for (int i = 0; i < bar.childCount(); ++i) {
    SceneObject& slot = *bar.child(i);
    if (slot.name().rfind("Slot", 0) != 0) continue;
    SCOPED_TRACE(slot.name());
    EXPECT_LT(std::abs(slot.position().x - camX), halfViewWidth() - 0.9f);
  }
  EXPECT_NE(object("Mia").parent(), nullptr) << "Mia went back into the bar";
}

// Nothing a child can touch where it rests is under one of the screen's buttons or counters,
// with the camera panned to either end or in the middle: a finger there would press the button,
// or nothing, and never reach the toy. (The video button drifts over the wall by design; it is
// left out.)
TEST_P(BedroomReach, NothingToTouchRestsUnderAScreenButtonAtAnyPan) {
  const Rect band = MainScript::bgBounds;
  const UiSystem* ui = runtime_.scene().system<UiSystem>();
  ASSERT_NE(ui, nullptr);
  for (float side : {-1.0f, 0.0f, 1.0f}) {
    SCOPED_TRACE(side);
    Vec3 at = camera().object().position();
    at.x = side * (band.x + band.w - halfViewWidth());
    camera().object().setPosition(at);
    ASSERT_EQ(play(R"([{"wait": 0.1}])"), "");
    std::string hidden;
    for (SceneObject* root : runtime_.scene().roots())
      for (Collider2D* collider : root->getComponentsInChildren<Collider2D>()) {
        SceneObject& o = collider->object();
        const auto* prop = o.getComponent<Interactable>();
        if (!collider->enabled() || !(o.getComponent<TapComponent>() || (prop && prop->isAllowToDrag)))
          continue;
        // The middle of what the finger has to find.
        const Vec2 middle = o.worldMatrix().apply(collider->offset);
        const Vec3 screen = camera().worldToScreenPoint({middle.x, middle.y, 0});
        const UiHit hit = ui->hitTest(screen.xy());
        if (hit && hit.graphic->object().name() != "RewardedVideoButton")
          hidden += "\n  " + o.path() + " under " + hit.graphic->object().path();
      }
    EXPECT_TRUE(hidden.empty()) << hidden;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BedroomReach,
                         ::testing::Values(Screen{"wide16x9", {1280, 720}}, Screen{"tablet4x3", {1024, 768}},
                                           Screen{"phone21x9", {1680, 720}}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace playtown
