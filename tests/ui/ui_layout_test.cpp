/*
 * Checks where UI elements are placed and what they draw, without opening a window. The layout
 * cases build a Canvas, a fixed panel and an item inside it, then compare the item's screenRect(),
 * whose y runs up from the bottom. The drawing tests load the ui_widgets scene through
 * DrawnWidgets, draw its canvases into a RecordingGraphics and examine the list of calls, whose y
 * runs down from the top. At 1280 x 720 one canvas unit is one pixel; both kinds of test also
 * double the screen and expect doubled results.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/renderable.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/probes.h"

namespace playtown {
namespace {

// Writes down what is drawn, in order.
class RecordingGraphics final : public Graphics {
 public:
  struct Call {
    std::string what;  // "image", "rect" or the text drawn
    Vec2 center;       // pixels, y down: the image's centre, the rectangle's centre, the text's anchor
    Vec2 size;         // the image's or rectangle's size; for text (line height, 0)
    Color color;
    TextDraw::Align align = TextDraw::Align::Center;
  };
  std::vector<Call> calls;

  // Ignores the path: each image gets the same handle and, below, the same 64 x 32 size, so no
  // file is read here.
  ImageHandle loadImage(const std::filesystem::path&, std::string*) override { return {1}; }
  ImageInfo imageInfo(ImageHandle) const override { return {}; }
  Vec2 imageSize(ImageHandle) const override { return {64, 32}; }
  void drawImage(ImageHandle, const ImageDraw& d) override {
    calls.push_back({"image", d.center, d.size, d.tint});
  }
  // Polylines, clears and viewport changes are not recorded, so they never shift the indices the
  // tests use.
  void drawPolyline(std::span<const Vec2>, float, Color, Color) override {}
  void fillRect(Rect r, Color c) override {
    // Turns the corner into a centre: a 200 x 100 rectangle at (240, 310) is recorded at (340,
    // 360).
    calls.push_back({"rect", {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h}, c});
  }
  void clear(Color) override {}
  void drawText(std::string_view text, const TextDraw& d) override {
    calls.push_back({std::string(text), d.anchor, {d.pixelHeight, 0}, d.color, d.align});
  }
  Vec2 measureText(std::string_view, float h) override { return {h, h}; }
  void setViewport(Rect) override {}
  void resetViewport() override {}
  Rect viewport() const override { return {0, 0, 1280, 720}; }
};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  Vec3 scale;
  Rect expected;  // screen pixels, origin bottom-left, inside a 400 x 200 parent at (100, 50)
};
// GoogleTest finds this by its name and prints the case's name on failure, instead of the struct's
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UiRectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheRectangleInItsParent) {
  const LayoutCase& c = GetParam();
  Runtime runtime(playtown::testing::fixtureOptions());
  Scene& scene = runtime.scene();
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& panel = scene.createObject("Panel", &canvas);
  auto& p = panel.addComponent<RectTransform>();
  // With anchors and pivot at the bottom-left corner, position and size become the panel's screen
  // rectangle directly: (100, 50), 400 x 200.
  p.anchorMin = p.anchorMax = {0, 0};
  p.pivot = {0, 0};
  p.anchoredPosition = {100, 50};
  p.sizeDelta = {400, 200};
  SceneObject& item = scene.createObject("Item", &panel);
  auto& r = item.addComponent<RectTransform>();
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.anchoredPosition = c.anchoredPosition;
  r.sizeDelta = c.sizeDelta;
  r.pivot = c.pivot;
  item.setLocalScale(c.scale);

  const Rect got = r.screenRect();
  EXPECT_FLOAT_EQ(got.x, c.expected.x);
  EXPECT_FLOAT_EQ(got.y, c.expected.y);
  EXPECT_FLOAT_EQ(got.w, c.expected.w);
  EXPECT_FLOAT_EQ(got.h, c.expected.h);

  // On a screen twice as high the canvas scales everything by 2.
  runtime.setScreenSize({2560, 1440});
  // No frame runs in between, so screenRect() has to follow the new screen size by itself.
  const Rect doubled = r.screenRect();
  EXPECT_FLOAT_EQ(doubled.x, 2 * c.expected.x);
  EXPECT_FLOAT_EQ(doubled.w, 2 * c.expected.w);
}

// The size is the span between the anchors plus sizeDelta, and the pivot is placed at the anchor
// point plus anchoredPosition. CentredPoint: the panel's middle is (300, 150), less half of 40 x
// 20 gives (280, 140). StretchedWithMargins: 400 - 20 = 380 and 200 - 40 = 160, centred on the
// same middle, start at (110, 70). StretchedAcrossOnly: y is 150 + 10 - 15 = 145.
// ScaledAboutThePivot: the pivot corner stays at (300, 150) while the size becomes 40 * 2 = 80 by
// 20 * 0.5 = 10.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiRectLayout,
    ::testing::Values(
        LayoutCase{"CentredPoint",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {40, 20},
                   {0.5f, 0.5f},
                   {1, 1, 1},
                   {280, 140, 40, 20}},
        LayoutCase{"MovedFromItsAnchor",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {30, -10},
                   {40, 20},
                   {0.5f, 0.5f},
                   {1, 1, 1},
                   {310, 130, 40, 20}},
        LayoutCase{
            "TopRightCornerPivot", {1, 1}, {1, 1}, {0, 0}, {40, 20}, {1, 1}, {1, 1, 1}, {460, 230, 40, 20}},
        LayoutCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0, 0},
                   {-20, -40},
                   {0.5f, 0.5f},
                   {1, 1, 1},
                   {110, 70, 380, 160}},
        LayoutCase{"StretchedAcrossOnly",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0, 10},
                   {0, 30},
                   {0.5f, 0.5f},
                   {1, 1, 1},
                   {100, 145, 400, 30}},
        LayoutCase{"ScaledAboutThePivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {40, 20},
                   {0, 0},
                   {2, 0.5f, 1},
                   {300, 150, 80, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiImage, SetNativeSizeTakesTheSpritesSizeAndPinsTheAnchors) {
  Runtime runtime(playtown::testing::fixtureOptions());
  SceneObject& canvas = runtime.scene().createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& icon = runtime.scene().createObject("Icon", &canvas);
  auto& rect = icon.addComponent<RectTransform>();
  rect.anchorMin = {0.25f, 0.25f};
  rect.anchorMax = {1, 1};
  auto& image = icon.addComponent<Image>();
  image.setNativeSize();  // no sprite: nothing changes
  // Still the default size of a new RectTransform.
  EXPECT_EQ(rect.sizeDelta, Vec2(100, 100));
  EXPECT_EQ(rect.anchorMax, Vec2(1, 1));

  image.sprite = runtime.assets().get<Sprite>("dot.svg");  // 64 x 32
  ASSERT_TRUE(image.sprite);
  image.setNativeSize();
  EXPECT_EQ(rect.sizeDelta, Vec2(64, 32));
  // The maximum anchor moves onto the minimum. With the anchors apart, sizeDelta would be added to
  // the stretched span and the size would not be 64 x 32.
  EXPECT_EQ(rect.anchorMax, Vec2(0.25f, 0.25f));
  // The same action is also reachable by its registered name, as scene data calls it.
  EXPECT_TRUE(callOperation(image, "SetNativeSize", {}));
}

// The fixture scene ui_widgets drawn through its canvases, in order.
struct DrawnWidgets {
  Runtime runtime{playtown::testing::fixtureOptions()};
  RecordingGraphics graphics;

  // EXPECT_TRUE is used because the ASSERT macros return from the function, which a constructor
  // does not allow.
  DrawnWidgets() { EXPECT_TRUE(runtime.loadScene("ui_widgets")); }
  // Draws without running a frame. The recorder is emptied first, so each result holds one pass,
  // and it is returned as a copy that later draws leave alone.
  std::vector<RecordingGraphics::Call> draw() {
    graphics.calls.clear();
    RenderContext context{graphics, nullptr, runtime.screenSize(), 100, {}, nullptr};
    for (Canvas* c : canvasesInDrawOrder(runtime.scene())) c->draw(context);
    return graphics.calls;
  }
  // Matches the centre exactly and skips texts, so Play's rectangle is found and not the caption
  // on the same point. The pointer goes stale once the list it came from is assigned again.
  const RecordingGraphics::Call* find(const std::vector<RecordingGraphics::Call>& calls, Vec2 center) {
    for (const auto& c : calls)
      if (c.what == "rect" && c.center == center) return &c;
    return nullptr;
  }
};

TEST(UiDrawing, ImagesAndTextsDrawInHierarchyOrderWithTheButtonsTint) {
  DrawnWidgets w;
  auto calls = w.draw();
  std::vector<std::string> order;
  for (const auto& c : calls) order.push_back(c.what);
  // Play, its caption, its star, Locked, Note, the slider's track, fill and handle; Hidden and
  // the popup's dimmer are inactive.
  EXPECT_EQ(order,
            (std::vector<std::string>{"rect", "Play", "rect", "rect", "Hello", "rect", "rect", "rect"}));

  // Pixels have y down: Play's centre (340, 360 up) is (340, 360) on a 720-high screen.
  const auto* play = w.find(calls, {340, 360});
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->size, Vec2(200, 100));
  EXPECT_EQ(play->color, Color(1, 1, 1, 1));
  // Indices follow the order checked above: 1 is Play's caption and 4 is Note.
  EXPECT_EQ(calls[1].center, Vec2(340, 360));
  EXPECT_EQ(calls[1].size.x, 40);              // the caption's line height
  EXPECT_EQ(calls[4].center, Vec2(640, 160));  // Note sits at 560 up
  // The expected colour is read from the component, so the test holds whatever the disabled colour
  // is set to.
  const Button& locked = *w.runtime.scene().find("Hud/Locked")->getComponent<Button>();
  EXPECT_EQ(w.find(calls, {940, 360})->color, locked.disabledColor);

  // Twice the screen: twice the sizes, text included.
  w.runtime.setScreenSize({2560, 1440});
  calls = w.draw();
  // Centres double along with the sizes, so Play is now looked up at (680, 720).
  EXPECT_EQ(w.find(calls, {680, 720})->size, Vec2(400, 200));
  EXPECT_EQ(calls[1].size.x, 80);
}

TEST(UiDrawing, FillAmountCutsFromTheLeftAndTextAligns) {
  DrawnWidgets w;
  Image& play = *w.runtime.scene().find("Hud/Play")->getComponent<Image>();
  Text& caption = *w.runtime.scene().find("Hud/Play/Caption")->getComponent<Text>();
  play.fillAmount = 0.25f;
  caption.alignment = TextAlignment::Left;
  auto calls = w.draw();
  // A quarter of Play's 200 pixels is 50. Its left edge is 340 - 100 = 240, so the centre moves to
  // 240 + 25 = 265.
  const auto* cut = w.find(calls, {265, 360});  // 240..290
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->size, Vec2(50, 100));
  // A left-aligned text is anchored at its rectangle's left edge, 240, at the same height;
  // centred, it was at 340.
  EXPECT_EQ(calls[1].center, Vec2(240, 360));
  EXPECT_EQ(calls[1].align, TextDraw::Align::Left);

  play.fillAmount = 0;
  caption.text.clear();
  calls = w.draw();
  EXPECT_EQ(w.find(calls, {265, 360}), nullptr);
  // The full scene makes 8 calls; Play's rectangle and its caption drop out.
  EXPECT_EQ(calls.size(), 6u);  // neither the empty image nor the empty text draws
}

}  // namespace
}  // namespace playtown
