/*
 * Checks what ends up in front on the finished frame: sorting layer decides first, then order,
 * then place in the hierarchy, with screen-space renderables over the world and overlays over
 * both. Apart from the layer-name test, each test builds a scene in its own RenderRun, changes it,
 * renders, and reads colours back, by world position with at or by pixel with atScreen. Some also
 * compare the draw list. A change shows only after another render. With the default camera, 100
 * pixels make one world unit on a 320 x 180 frame, and a blue pixel is bare background.
 */
#include "platform/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/sorting_layers.h"
#include "render/render_run.h"

namespace playtown::testing {
namespace {

// A screen-space renderable, as a UI canvas is: fills a pixel rectangle with its colour.
class ScreenPatch : public Component, public Renderable {
 public:
  // The default covers the whole 320 x 180 frame; tests shrink it to leave part of the world
  // visible beside it.
  Rect pixels{0, 0, 320, 180};
  Color color{1, 1, 0, 1};
  int layer = 0, order = 0;
  bool screenSpace() const override { return true; }
  int sortingLayer() const override { return layer; }
  int sortingOrder() const override { return order; }
  void draw(RenderContext& context) override { context.graphics.fillRect(pixels, color); }
};

// Lists object paths back to front, so the last one is what covers the rest. The list is requested
// for the scene as it stands at the call, not taken from the last rendered frame.
std::vector<std::string> drawnPaths(RenderRun& run) {
  std::vector<std::string> out;
  for (const DrawEntry& e : run.renderer->drawList(run.scene())) out.push_back(e.component->object().path());
  return out;
}

// The fixture: pairs of overlapping half-unit squares. Dragged (green, "Drag_Layer") over Shelf
// (red, "Default_Layer" order 10); Bear (red, order 5) over Bunny (green, order 2) on one layer;
// Table/Cup (red) and Plate (green) tie on "Default" order 3, and Plate comes later.
TEST(SceneRenderer, FixtureDrawsByLayerThenOrderThenHierarchy) {
  RenderRun run;
  ASSERT_TRUE(run.runtime.loadScene("render_layers"));
  run.render();
  EXPECT_EQ(run.at({-1.0f, 0}), kGreen) << "Drag_Layer draws over a higher order on Default_Layer";
  EXPECT_EQ(run.at({-1.25f, 0}), kRed) << "the shelf shows where nothing covers it";
  EXPECT_EQ(run.at({0, 0}), kRed) << "within a layer the higher order is in front";
  EXPECT_EQ(run.at({0.25f, 0}), kGreen);
  EXPECT_EQ(run.at({1.0f, 0}), kGreen) << "a tie goes to the later object in the hierarchy";
  EXPECT_EQ(run.at({0.7f, 0}), kRed);
  EXPECT_EQ(run.at({0, 0.7f}), kBlue) << "an inactive object draws nothing; the camera's background shows";

  // Shelf's order 10 comes before Bunny's 2, which shows that layers are compared before orders:
  // Bunny and Bear lie on a layer in front of Shelf's.
  EXPECT_EQ(drawnPaths(run),
            (std::vector<std::string>{"Table/Cup", "Plate", "Shelf", "Bunny", "Bear", "Dragged", "Fader"}));
}

TEST(SceneRenderer, ALayerChangedAtRunTimeDrawsOnItsNewLayerNextFrame) {
  RenderRun run;
  ASSERT_TRUE(run.runtime.loadScene("render_layers"));
  auto* shelf = run.scene().find("Shelf")->getComponent<SpriteRenderer>();
  shelf->sortingLayerName = "Drag_Layer";  // what picking a prop up does
  run.render();
  EXPECT_EQ(run.at({-1.0f, 0}), kRed) << "on the same layer now, its order 10 beats the other's 0";
  // This is not the layer Shelf started on, but Default also lies behind Drag_Layer, so the green
  // square covers it again.
  shelf->sortingLayerName = "Default";
  run.render();
  EXPECT_EQ(run.at({-1.0f, 0}), kGreen);
}

// Two overlapping sprites, A first in the hierarchy (red) and B after it (green): which shows
// where they overlap.
TEST(SceneRenderer, SortingCasesDecideWhichSpriteIsInFront) {
  struct Case {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    // Nesting makes B later in the hierarchy through its parent rather than as the next sibling.
    bool nestB;  // B is a child of A
    Rgb front;
  };
  const Case cases[] = {
      {"higher order in front", "Default_Layer", 7, "Default_Layer", 6, false, kRed},
      {"negative orders sort too", "Default_Layer", -1, "Default_Layer", -5, false, kRed},
      {"tie: later in the hierarchy", "Character_Layer", 4, "Character_Layer", 4, false, kGreen},
      {"tie: a child after its parent", "Default", 0, "Default", 0, true, kGreen},
      {"higher order on a child still wins", "Default", 9, "Default", 1, true, kRed},
      {"layer beats order", "Character_Layer", -100, "Default_Layer", 100, false, kRed},
      {"Default is the back layer", "Default", 1000, "Default_Layer", 0, false, kGreen},
      {"UI_Layer is the front layer", "UI_Layer", 0, "Drag_Layer", 1000, false, kRed},
      {"an unknown layer draws as Default", "Nowhere", 5, "Default", 4, false, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderRun run;
    run.addCamera();
    // The squares are one unit wide: A spans -0.75 to 0.25 and B spans -0.25 to 0.75. Zero is in
    // the overlap, while -0.6 lies only in A and 0.6 only in B, so the outer checks prove that
    // both were drawn.
    SpriteRenderer& a = run.addSprite("A", "render_red.svg", {-0.25f, 0});
    // The position is a world position even with a parent. Were it relative to A, a nested B would
    // end at 0.5 and the check at 0.6 would find background.
    SpriteRenderer& b = run.addSprite("B", "render_green.svg", {0.25f, 0}, c.nestB ? &a.object() : nullptr);
    a.sortingLayerName = c.layerA;
    a.setSortingOrder(c.orderA);
    b.sortingLayerName = c.layerB;
    b.setSortingOrder(c.orderB);
    run.render();
    EXPECT_EQ(run.at({0, 0}), c.front);
    EXPECT_EQ(run.at({-0.6f, 0}), kRed);
    EXPECT_EQ(run.at({0.6f, 0}), kGreen);
  }
}

TEST(SceneRenderer, AnUnknownLayerIsWarnedAboutOnceByName) {
  // Old log lines would be counted below. The misspelt name should also stay unique to this test:
  // if something resolved it earlier in the same process, its one warning may already have been
  // given.
  logSink().clear();
  // An unknown name falls back to 0, the index of Default, on the repeated calls as well as on the
  // first.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(resolveSortingLayer("Drag_Layr"), 0);
  int warnings = 0;
  for (const LogLine& line : logSink().lines())
    if (line.level == LogLevel::Warning && line.text.find("\"Drag_Layr\"") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(resolveSortingLayer("Drag_Layer"), 3);
}

TEST(SceneRenderer, DisabledAndInactiveRenderersAreLeftOut) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& off = run.addSprite("Off", "render_red.svg", {-0.5f, 0});
  SpriteRenderer& hidden = run.addSprite("Hidden", "render_red.svg", {0.5f, 0});
  // Two different switches are tested: one turns off the component, the other the object that
  // holds it.
  off.setEnabled(false);
  hidden.object().setActive(false);
  run.render();
  EXPECT_EQ(run.at({-0.5f, 0}), kBlue);
  EXPECT_EQ(run.at({0.5f, 0}), kBlue);
  // An empty list shows that both were skipped before drawing, not drawn invisibly.
  EXPECT_TRUE(drawnPaths(run).empty());
  off.setEnabled(true);
  run.render();
  EXPECT_EQ(run.at({-0.5f, 0}), kRed);
}

TEST(SceneRenderer, ScreenSpaceDrawsOverTheWholeWorldAndOverlaysOverEverything) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& front = run.addSprite("Front", "render_red.svg", {0, 0});
  front.sortingLayerName = "UI_Layer";
  // The sprite has the front layer and a far higher order than the patch's -100, so only being in
  // screen space can put the patch on top.
  front.setSortingOrder(32000);
  auto& patch = run.scene().createObject("Canvas").addComponent<ScreenPatch>();
  patch.pixels = {0, 0, 160, 180};  // the left half of the screen
  patch.order = -100;
  run.render();
  // World x -0.25 is pixel 135, inside the patch that ends at 160; x 0.25 is pixel 185, outside
  // it.
  EXPECT_EQ(run.at({-0.25f, 0}), kYellow) << "a screen-space renderable covers the frontmost world sprite";
  EXPECT_EQ(run.at({0.25f, 0}), kRed);

  // The overlay is first in the hierarchy and on no layer, yet draws last.
  SceneObject& fader = run.scene().createObject("Fader");
  fader.setSiblingIndex(0);
  auto& overlay = fader.addComponent<ScreenOverlay>();
  run.render();
  // The overlay's colour has not been set yet, so this also pins its default as fully clear.
  EXPECT_EQ(run.at({-0.25f, 0}), kYellow) << "a clear overlay shows nothing";
  overlay.color = {0, 0, 0, 1};
  run.render();
  for (Vec2 p : {Vec2{-0.25f, 0}, Vec2{0.25f, 0}, Vec2{1.5f, 0.8f}}) EXPECT_EQ(run.at(p), kBlack);
  overlay.color = {1, 1, 1, 0.5f};
  run.render();
  // Half white over red gives 255 in red and about 128 in green and blue; over the blue background
  // it gives about {128, 128, 255}. The comparison is approximate because halves of 255 have to be
  // rounded.
  EXPECT_TRUE(near(run.at({0.25f, 0}), {255, 128, 128})) << run.at({0.25f, 0});
  EXPECT_TRUE(near(run.at({1.5f, 0}), {128, 128, 255})) << run.at({1.5f, 0});
  EXPECT_EQ(drawnPaths(run).back(), "Fader");
}

TEST(SceneRenderer, OverlaysDrawByDepthTheLowestOnTopAndStretchTheirTexture) {
  RenderRun run;
  run.addCamera();
  auto& fader = run.scene().createObject("Fader").addComponent<ScreenOverlay>();
  // Fader comes first in the hierarchy, so by hierarchy alone Dimmer would cover it. Only the
  // lower depth brings Fader to the front.
  fader.depth = -1000;
  fader.color = {1, 1, 1, 1};
  fader.texture = run.runtime.assets().get<Sprite>("render_halves.svg");
  auto& dimmer = run.scene().createObject("Dimmer").addComponent<ScreenOverlay>();
  dimmer.color = {0, 0, 0, 1};
  run.render();
  EXPECT_EQ(run.atScreen({5, 5}), kRed) << "the texture's left half fills the left of the screen";
  // The halves meet at x 160, so 155 and 165 test close to the seam, and rows 5 and 175 show that
  // the texture reaches both the top and bottom of the frame.
  EXPECT_EQ(run.atScreen({155, 175}), kRed);
  EXPECT_EQ(run.atScreen({165, 5}), kGreen);
  EXPECT_EQ(run.atScreen({315, 175}), kGreen);
  EXPECT_EQ(drawnPaths(run), (std::vector<std::string>{"Dimmer", "Fader"}));

  fader.color.a = 0;  // faded in: the dimmer below it shows
  run.render();
  EXPECT_EQ(run.atScreen({5, 5}), kBlack);
}

TEST(SceneRenderer, TheFrameIsClearedWithTheMainCamerasBackgroundColour) {
  RenderRun run;
  Camera& first = run.addCamera(0.9f, {1, 0, 0, 1});
  SceneObject& otherEye = run.scene().createObject("Other Camera");
  Camera& other = otherEye.addComponent<Camera>();
  other.orthographicSize = 0.9f;
  other.backgroundColor = {1, 1, 0, 1};
  run.addSprite("Prop", "render_green.svg", {0, 0});
  // Steps run in order on one scene and each starts from the state the previous one left, so they
  // can't be reordered or run alone.
  struct Step {
    const char* name;
    std::function<void()> change;
    Rgb background;
  };
  const Step steps[] = {
      {"the tagged camera's colour", [] {}, kRed},
      {"changed while running",
       [&] {
         first.backgroundColor = {0, 0, 1, 1};
       },
       kBlue},
      {"changed again, half-way colours",
       [&] {
         first.backgroundColor = {1, 0.5f, 0, 1};
       },
       Rgb{255, 128, 0}},
      {"the main camera disabled: the next camera's", [&] { first.setEnabled(false); }, kYellow},
      {"the tag moved",
       [&] {
         // The first camera is enabled again so that both compete; yellow then proves that the tag
         // decides, not the order in the hierarchy.
         first.setEnabled(true);
         first.object().setTag("Untagged");
         otherEye.setTag("MainCamera");
       },
       kYellow},
      {"no active camera: black",
       [&] {
         first.object().setActive(false);
         otherEye.setActive(false);
       },
       kBlack},
      {"a camera again", [&] { otherEye.setActive(true); }, kYellow},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    run.render();
    // The prop covers only pixels 110 to 210 across and 40 to 140 up, so the corners show the
    // clear colour alone. A tolerance of 1 allows for rounding 0.5 to 127 or 128.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{319, 0}, Vec2{0, 179}, Vec2{319, 179}})
      EXPECT_TRUE(near(run.atScreen(corner), step.background, 1)) << run.atScreen(corner);
    // Black stands for "no camera" here, so a step with a camera must not use a black background.
    Rgb middle = step.background == kBlack ? kBlack : kGreen;
    EXPECT_EQ(run.atScreen({160, 90}), middle) << "the world draws over it, when there is a camera";
  }
}

TEST(SceneRenderer, WithoutACameraTheFrameIsBlackAndOnlyScreenSpaceDraws) {
  RenderRun run;
  run.addSprite("Prop", "render_red.svg", {0, 0});
  auto& patch = run.scene().createObject("Canvas").addComponent<ScreenPatch>();
  patch.pixels = {0, 0, 10, 10};
  run.render();
  EXPECT_EQ(run.atScreen({160, 90}), kBlack);
  // atScreen counts y up from the bottom, while fillRect counts down from the top: row 175 here is
  // 5 pixels below the top edge, inside the 10 pixel patch.
  EXPECT_EQ(run.atScreen({5, 175}), kYellow) << "pixel rectangles are from the top-left";
  EXPECT_EQ(drawnPaths(run), (std::vector<std::string>{"Canvas"}));
}

TEST(SceneRenderer, TheFrameIsDrawnIntoTheViewportTheHostSets) {
  // A window letterboxes the game: the renderer draws the runtime's screen into the viewport.
  RenderRun run;
  run.runtime.setScreenSize({160, 90});
  run.addCamera();  // ortho 0.9 over 90 pixels: 50 pixels per unit
  run.addSprite("Prop", "render_red.svg", {0, 0});
  // The 160 x 90 view sits centred in the 320 x 180 frame, leaving bars 80 pixels wide at the
  // sides and 45 high above and below.
  run.graphics().setViewport({80, 45, 160, 90});
  run.render();
  // The points below are pixels of the whole frame, not of the viewport.
  run.graphics().resetViewport();
  EXPECT_EQ(run.atScreen({160, 90}), kRed) << "the view's centre is the frame's centre";
  EXPECT_EQ(run.atScreen({160 + 20, 90}), kRed);
  EXPECT_EQ(run.atScreen({160 + 30, 90}), kBlue) << "half a unit is 25 pixels at this size";
  EXPECT_EQ(run.atScreen({40, 90}), kBlue) << "the bars are cleared with the background";
}

}  // namespace
}  // namespace playtown::testing
