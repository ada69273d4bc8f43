#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "render/render_run.h"

namespace playtown {
namespace {

using playtown::testing::near;
using playtown::testing::RenderRun;
using playtown::testing::Rgb;

// The fixture scene ui_widgets drawn by the software renderer on a 640 x 360 frame: half the
// reference size, so Hud/Play is 100 x 50 pixels around (170, 180).
struct UiScreen : RenderRun {
  UiSystem& ui = addUiSystem(runtime);
  Input& input = *runtime.system<Input>();

  UiScreen() : RenderRun(640, 360) {
    EXPECT_TRUE(runtime.loadScene("ui_widgets"));
    runtime.tick();
  }
  // Pixels of the frame inside a screen rectangle that look like dark text.
  int darkPixels(Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
        Rgb c = atScreen({static_cast<float>(x), static_cast<float>(y)});
        n += c.r < 110 && c.g < 110 && c.b < 110;
      }
    return n;
  }
};

constexpr Vec2 kPlayEdge{124, 180};  // inside Play, clear of its caption and star
constexpr Rect kPlay{120, 155, 100, 50};

TEST(UiScreen, ButtonsShowTheirCaptionAndPressedState) {
  UiScreen s;
  s.render();
  EXPECT_TRUE(near(s.atScreen(kPlayEdge), {255, 255, 255})) << s.atScreen(kPlayEdge);
  // The caption is drawn in the game's font, dark on the white button.
  EXPECT_GT(s.darkPixels(kPlay), 20);
  EXPECT_EQ(s.darkPixels({120, 155, 15, 50}), 0);  // centred: the button's ends stay clear

  s.input.pointerDown(kMousePointer, {170, 180});
  s.runtime.tick();
  s.render();
  EXPECT_TRUE(near(s.atScreen(kPlayEdge), {199, 199, 199})) << s.atScreen(kPlayEdge);

  s.input.pointerUp(kMousePointer, {170, 180});
  s.runtime.tick();
  s.render();
  EXPECT_TRUE(near(s.atScreen(kPlayEdge), {255, 255, 255})) << s.atScreen(kPlayEdge);
}

TEST(UiScreen, LaterCanvasDrawsOnTop) {
  UiScreen s;
  s.runtime.scene().find("Popup/Dimmer")->setActive(true);
  s.render();
  // The half-black dimmer over the white button.
  EXPECT_TRUE(near(s.atScreen(kPlayEdge), {128, 128, 128}, 8)) << s.atScreen(kPlayEdge);
}

}  // namespace
}  // namespace playtown
