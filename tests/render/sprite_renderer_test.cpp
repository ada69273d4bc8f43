/*
 * Checks the sprite renderer from two sides: the geometry it reports, such as bounds and sizes,
 * and the pixels it produces when flipped, turned, tinted, sliced or scrolled. Geometry tests need
 * no camera or render, since the values come from the sprite, the draw mode and the object's
 * transform. Pixel tests add a camera, render, then sample colours, with blue as the background.
 * Two tests instead look at the image's list of raster sizes, which grows as a sprite is drawn at
 * new scales.
 */
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/texture_offset.h"
#include "render/render_run.h"

namespace playtown::testing {
namespace {

// Compares with a small tolerance, because turned and scaled corners go through float arithmetic
// and kHalf is itself rounded.
void expectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.w, expected.w, 1e-4f);
  EXPECT_NEAR(actual.h, expected.h, 1e-4f);
}

// render_red is 100 px square at 100 px per unit; render_corner is 200 x 100 with its pivot at
// the lower-left corner; render_framed is 40 px with a 10 px border.
TEST(SpriteRenderer, BoundsAreTheWorldRectangleAroundTheDrawnSprite) {
  constexpr const char* kSquare = "render_red.svg";
  constexpr const char* kCorner = "render_corner.svg";
  constexpr const char* kFramed = "render_framed.svg";
  constexpr float kHalf = 0.707107f;  // half the diagonal of a unit square
  struct Case {
    const char* name;
    const char* sprite;
    Vec2 position, scale;
    float turn;       // degrees about z
    // A bit mask, so 3 would mean both flips.
    int flips;        // 1: flipX, 2: flipY
    // Only x is tested to choose sliced drawing, so a sliced case needs a width above zero.
    Vec2 slicedSize;  // zero: simple drawing
    Rect expected;
  };
  // The expected rectangle is its lower-left corner and size. For the quarter turn, the 2 x 1
  // sprite spans (0, 0) to (2, 1) from its pivot; turning sends (x, y) to (-y, x), giving x from
  // -1 to 0 and y from 0 to 2, hence {-1, 0, 1, 2}. For the scaled sliced case, 3 x 0.5 doubles to
  // 6 x 1 around a centred pivot, hence {-3, -0.5, 6, 1}.
  const Case cases[] = {
      {"centred pivot", kSquare, {1, 2}, {1, 1}, 0, 0, {}, {0.5f, 1.5f, 1, 1}},
      {"scaled", kSquare, {0, 0}, {2, 0.5f}, 0, 0, {}, {-1, -0.25f, 2, 0.5f}},
      {"turned 45 degrees", kSquare, {0, 0}, {1, 1}, 45, 0, {}, {-kHalf, -kHalf, 2 * kHalf, 2 * kHalf}},
      {"corner pivot", kCorner, {1, 1}, {1, 1}, 0, 0, {}, {1, 1, 2, 1}},
      {"corner pivot turned a quarter", kCorner, {0, 0}, {1, 1}, 90, 0, {}, {-1, 0, 1, 2}},
      {"flipX mirrors about the pivot", kCorner, {0, 0}, {1, 1}, 0, 1, {}, {-2, 0, 2, 1}},
      {"flipY mirrors about the pivot", kCorner, {0, 0}, {1, 1}, 0, 2, {}, {0, -1, 2, 1}},
      {"a negative scale is a flip", kCorner, {0, 0}, {-1, 1}, 0, 0, {}, {-2, 0, 2, 1}},
      {"flip and negative scale cancel", kCorner, {0, 0}, {-1, 1}, 0, 1, {}, {0, 0, 2, 1}},
      {"sliced takes its size", kFramed, {0, 0}, {1, 1}, 0, 0, {3, 0.5f}, {-1.5f, -0.25f, 3, 0.5f}},
      {"sliced size is scaled", kFramed, {0, 0}, {2, 2}, 0, 0, {3, 0.5f}, {-3, -0.5f, 6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderRun run;
    SpriteRenderer& r = run.addSprite("Prop", c.sprite, c.position);
    r.object().setLocalScale({c.scale, 1});
    r.object().setLocalEulerAngles({0, 0, c.turn});
    r.flipX = c.flips & 1;
    r.flipY = c.flips & 2;
    if (c.slicedSize.x > 0) {
      r.drawMode = SpriteDrawMode::Sliced;
      r.size = c.slicedSize;
    }
    expectRect(r.bounds(), c.expected);
  }
}

TEST(SpriteRenderer, BoundsFollowTheParentsAndAreEmptyWithoutASprite) {
  RenderRun run;
  SceneObject& table = run.scene().createObject("Table");
  table.setPosition({3, 0, 0});
  table.setLocalScale({2, 2, 1});
  SpriteRenderer& cup = run.addSprite("Cup", "render_red.svg", {}, &table);
  cup.object().setLocalPosition({0.5f, 0.5f, 0});
  // The local offset 0.5 is doubled by the table's scale and added to its position: the cup's
  // centre is at (4, 1). Its unit square becomes 2 x 2, so the lower-left corner is (3, 0).
  expectRect(cup.bounds(), {3, 0, 2, 2});
  EXPECT_EQ(cup.worldSize(), (Vec2{2, 2}));

  // Without a sprite the bounds shrink to a point at the object's position instead of jumping to
  // the origin.
  cup.sprite = nullptr;
  expectRect(cup.bounds(), {4, 1, 0, 0});
  EXPECT_EQ(cup.localSize(), (Vec2{}));
}

TEST(SpriteRenderer, SimpleDrawingIgnoresTheSizeAndSlicedFallsBackToTheSpriteSize) {
  RenderRun run;
  SpriteRenderer& r = run.addSprite("Bar", "render_framed.svg", {});
  // The size is kept while the mode is Simple but has no effect until the mode becomes Sliced. The
  // 40 px image at 100 px per unit gives the 0.4 seen before that.
  r.size = {3, 1};
  EXPECT_EQ(r.localSize(), (Vec2{0.4f, 0.4f}));
  r.drawMode = SpriteDrawMode::Sliced;
  EXPECT_EQ(r.localSize(), (Vec2{3, 1}));
  // Both sides are zero here, which means "not set". A size with only one zero side is taken
  // literally, as the liquid test below shows.
  r.size = {};
  EXPECT_EQ(r.localSize(), (Vec2{0.4f, 0.4f}));
}

// render_quadrants: red top-left, green top-right, white bottom-left, yellow bottom-right.
TEST(SpriteRenderer, FlipsAndTurnsShowTheImageMirroredAndTurned) {
  struct Case {
    const char* name;
    bool flipX, flipY;
    float rotation;
    Rgb topLeft, topRight, bottomLeft, bottomRight;
  };
  // In the quarter turn each colour moves one corner counter-clockwise: green goes from top right
  // to top left, and red from top left to bottom left.
  const Case cases[] = {
      {"as drawn", false, false, 0, kRed, kGreen, kWhite, kYellow},
      {"flipX", true, false, 0, kGreen, kRed, kYellow, kWhite},
      {"flipY", false, true, 0, kWhite, kYellow, kRed, kGreen},
      {"both", true, true, 0, kYellow, kWhite, kGreen, kRed},
      {"a quarter turn counter-clockwise", false, false, 90, kGreen, kYellow, kRed, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderRun run;
    run.addCamera();
    SpriteRenderer& r = run.addSprite("Prop", "render_quadrants.svg", {});
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.object().setLocalEulerAngles({0, 0, c.rotation});
    run.render();
    // The sprite covers half a unit each way from its centre, so these points are the middles of
    // its quarters, away from the seams.
    EXPECT_EQ(run.at({-0.25f, 0.25f}), c.topLeft);
    EXPECT_EQ(run.at({0.25f, 0.25f}), c.topRight);
    EXPECT_EQ(run.at({-0.25f, -0.25f}), c.bottomLeft);
    EXPECT_EQ(run.at({0.25f, -0.25f}), c.bottomRight);
    EXPECT_EQ(run.at({0.6f, 0}), kBlue);
  }
}

TEST(SpriteRenderer, ColourTintsTheSpriteAndItsAlphaBlends) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& r = run.addSprite("Prop", "render_white.svg", {});
  // The tint multiplies the image's colour. On a white image the result is the tint itself, with
  // 0.5 becoming about 128.
  r.color = {1, 0.5f, 0, 1};
  run.render();
  EXPECT_TRUE(near(run.at({0, 0}), {255, 128, 0})) << run.at({0, 0});
  r.color = {1, 1, 1, 0.5f};
  run.render();
  // Half of white plus half of the blue background: red and green fall to about 128 while blue
  // stays at 255.
  EXPECT_TRUE(near(run.at({0, 0}), {128, 128, 255})) << run.at({0, 0});
  r.color.a = 0;
  run.render();
  EXPECT_EQ(run.at({0, 0}), kBlue);
}

// render_framed: a 40 px green square with a red middle and a 10 px border, 0.4 units wide at
// 100 px per unit, so its border is 0.1 units, 10 screen pixels with this camera.
TEST(SpriteRenderer, SlicedDrawingKeepsTheCornersAndStretchesTheMiddle) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& bar = run.addSprite("Bar", "render_framed.svg", {});
  bar.drawMode = SpriteDrawMode::Sliced;
  bar.size = {2.4f, 1.2f};  // 240 x 120 pixels, six and three times the sprite
  run.render();
  // Inside each edge: 5 px in is the frame, 15 px in is the middle.
  EXPECT_EQ(run.at({-1.15f, 0}), kGreen);
  EXPECT_EQ(run.at({-1.05f, 0}), kRed);
  EXPECT_EQ(run.at({1.15f, 0}), kGreen);
  EXPECT_EQ(run.at({1.05f, 0}), kRed);
  EXPECT_EQ(run.at({0, 0.55f}), kGreen);
  EXPECT_EQ(run.at({0, 0.45f}), kRed);
  EXPECT_EQ(run.at({-1.15f, -0.55f}), kGreen) << "corner";
  EXPECT_EQ(run.at({-1.25f, 0}), kBlue) << "outside";

  // Simple drawing stretches the frame with the rest.
  bar.drawMode = SpriteDrawMode::Simple;
  // Scaling 0.4 by 6 gives the same 2.4 width as before, but the frame is now 0.6 wide, so the
  // point that was red at -1.05 turns green. The sliced size still set on the bar is ignored.
  bar.object().setLocalScale({6, 3, 1});
  run.render();
  EXPECT_EQ(run.at({-1.05f, 0}), kGreen);

  // A scaled sliced sprite scales its corners too, by the smaller scale.
  bar.drawMode = SpriteDrawMode::Sliced;
  // Twice 1.2 is again 2.4 wide, so the outer edge stays at -1.2. The 0.1 frame doubles to 0.2 and
  // ends at -1.0, between the two points checked.
  bar.size = {1.2f, 0.6f};
  bar.object().setLocalScale({2, 2, 1});
  run.render();
  EXPECT_EQ(run.at({-1.05f, 0}), kGreen) << "20 px of frame now";
  EXPECT_EQ(run.at({-0.95f, 0}), kRed);
}

TEST(SpriteRenderer, SvgSpritesAreRasterisedAtTheSizeTheyAreDrawn) {
  RenderRun run(640, 360);
  run.addCamera(0.9f);  // 200 px per unit
  SpriteRenderer& r = run.addSprite("Prop", "render_red.svg", {});
  // Looks the image up anew on each call and takes the longest side among all its rasterisations,
  // old ones included.
  auto longest = [&] {
    ImageHandle image = run.renderer->images().get(*r.sprite);
    float most = 0;
    for (Vec2 s : run.graphics().imageInfo(image).rasterSizes) most = std::max({most, s.x, s.y});
    return most;
  };
  auto count = [&] {
    return run.graphics().imageInfo(run.renderer->images().get(*r.sprite)).rasterSizes.size();
  };
  run.render();
  EXPECT_GE(longest(), 200) << "a 100 px image drawn 200 px high is rasterised for 200 px";
  // The upper limit leaves room for rounding up to a size step, but not for rasterising far larger
  // than needed.
  EXPECT_LE(longest(), 240);
  run.render();
  EXPECT_EQ(count(), 1u) << "the same size again uses the same rasterisation";
  // Three units at 200 px each need 600 px. The earlier rasterisation is kept beside the new one,
  // so the count becomes 2.
  r.object().setLocalScale({3, 3, 1});
  run.render();
  EXPECT_GE(longest(), 600);
  EXPECT_EQ(count(), 2u);
}

TEST(SpriteRenderer, ASpriteScaledByATweenKeepsAFewRasterisationsNotOneAFrame) {
  RenderRun run;
  run.addCamera();  // 100 px per unit: render_red is drawn at 100 px times its scale
  SpriteRenderer& r = run.addSprite("Prop", "render_red.svg", {});
  r.object().setLocalScale({0.1f, 0.1f, 1});
  auto held = [&] { return run.graphics().imageInfo(run.renderer->images().get(*r.sprite)).rasterSizes; };
  // The tick moves the tween on and the render then draws the new size. Both are needed in each
  // step, or sizes would be skipped or never drawn.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      run.runtime.tick();
      run.render();
    }
  };
  // Three seconds from 10 px to 600 px: 180 frames, each at a new size.
  run.scene().tweens().scale(r.object(), {6, 6, 1}, 3);
  play(180);
  EXPECT_FLOAT_EQ(r.worldSize().x, 6);
  // Taken as a copy, so it still describes the end of the growth after later frames are played.
  std::vector<Vec2> grown = held();
  EXPECT_GE(grown.size(), 8u) << "it was redrawn sharp as it grew";
  EXPECT_LE(grown.size(), 24u) << "sizes come in steps 12.5% apart, not one a frame";
  for (std::size_t i = 0; i < grown.size(); ++i)
    for (std::size_t j = i + 1; j < grown.size(); ++j)
      EXPECT_NE(grown[i], grown[j]) << "each size is kept once";

  play(60);
  EXPECT_EQ(held().size(), grown.size()) << "a steady size rasterises nothing more";
  run.scene().tweens().scale(r.object(), {0.1f, 0.1f, 1}, 3);
  // The limit is the same 24 as after growing, not 24 more: sizes met on the way down must come
  // from those already held.
  play(180);
  EXPECT_LE(held().size(), 24u) << "shrinking back reuses the sizes it grew through";
}

// render_halves: red left half, green right half.
TEST(TextureOffset, ShiftsTheImageWhichWrapsAround) {
  struct Case {
    const char* name;
    Vec2 offset;
    Rgb left, right;
  };
  // Only the fraction of the offset matters: 2.5, -0.5 and 1000.5 all act as a shift by half a
  // width. A half shift looks the same in either direction, so these cases don't fix which way a
  // positive offset moves the image.
  const Case cases[] = {
      {"none", {0, 0}, kRed, kGreen},
      {"half a width", {0.5f, 0}, kGreen, kRed},
      {"a whole width is no change", {1, 0}, kRed, kGreen},
      {"wraps past one", {2.5f, 0}, kGreen, kRed},
      {"negative wraps too", {-0.5f, 0}, kGreen, kRed},
      {"far along a long scroll", {1000.5f, 0}, kGreen, kRed},
      {"vertical offset leaves halves side by side", {0, 0.37f}, kRed, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderRun run;
    run.addCamera();
    SpriteRenderer& bg = run.addSprite("Background", "render_halves.svg", {});
    TextureOffset::on(bg.object()).offset = c.offset;
    run.render();
    EXPECT_EQ(run.at({-0.3f, 0}), c.left);
    EXPECT_EQ(run.at({0.3f, 0}), c.right);
  }
}

TEST(TextureOffset, OnFindsTheObjectsOwnOrAddsOne) {
  RenderRun run;
  SceneObject& bg = run.scene().createObject("Background");
  TextureOffset& added = TextureOffset::on(bg);
  // Comparing addresses shows that the second call returns the same component, not an equal copy.
  EXPECT_EQ(&TextureOffset::on(bg), &added);
  EXPECT_EQ(bg.getComponents<TextureOffset>().size(), 1u);
}

TEST(SpriteRenderer, SvgAttributesInSingleQuotesGiveTheSpriteItsSize) {
  RenderRun run;
  run.addCamera();
  std::string error;
  auto sprite = run.runtime.assets().get<Sprite>("render_single_quoted.svg", &error);
  ASSERT_NE(sprite, nullptr) << error;
  EXPECT_EQ(sprite->pixelSize, (Vec2{50, 100}));
  run.addSprite("Prop", "render_single_quoted.svg", {});
  run.render();
  // At 100 px per unit the 50 x 100 px image reaches 0.25 sideways and 0.5 up. This point is
  // inside near the top, and x 0.3 is just outside, so a wrong size would show.
  EXPECT_EQ(run.at({0.2f, 0.45f}), kRed);
  EXPECT_EQ(run.at({0.3f, 0}), kBlue);
}

// A glass's liquid: a sliced column whose height runs from 0 (empty) up to the full glass.
TEST(SpriteRenderer, SlicedSpriteWithOneSideZeroDrawsNothing) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& liquid = run.addSprite("Liquid", "render_framed.svg", {});
  liquid.drawMode = SpriteDrawMode::Sliced;
  // Only the height is zero, so the fallback to the sprite's own size must not apply; a glass that
  // is empty would otherwise look full.
  liquid.size = {0.4f, 0};
  EXPECT_EQ(liquid.localSize(), (Vec2{0.4f, 0}));
  run.render();
  EXPECT_EQ(run.at({0, 0}), kBlue) << "an empty column shows nothing, not the whole sprite";
  // Drawn at its own size, the sprite would reach 0.2 each way and show its green frame here.
  EXPECT_EQ(run.at({0.15f, 0.15f}), kBlue) << "not even its corners";

  // The two 0.1 borders leave a middle strip 0.1 high, so the centre is red.
  liquid.size = {0.4f, 0.3f};
  run.render();
  EXPECT_EQ(run.at({0, 0}), kRed);
}

}  // namespace
}  // namespace playtown::testing
