/*
 * Draws into small outputs without a visible window and checks the pixels that come out, for
 * images, rectangles, lines and text, then covers backend creation and the translation of SDL
 * events. The fixture opens a 64 x 48 headless backend and clears it to blue, a colour none of the
 * sprites uses, so blue means that nothing was drawn there. A typical test writes an SVG into its
 * own folder, loads it to a handle, draws it around the centre (32, 24) and reads the frame back.
 * Positions are in pixels, with y growing downwards.
 */
#include "platform/graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/svg_size.h"

namespace playtown {
namespace {

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
// NaN is neither above, below nor equal to anything, so a guard such as size <= 0 lets it through.
// The tests pass it wherever a draw must be refused.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// gtest finds this operator through the type's namespace and uses it to print the colours when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlueRgb{0, 0, 255};
constexpr Rgb kRedRgb{255, 0, 0};
constexpr Rgb kGreenRgb{0, 255, 0};

// Rows follow each other without gaps, four bytes to a pixel: in a 64 px wide frame, (32, 24)
// starts at byte (24 * 64 + 32) * 4 = 6272. The position is not checked, so it must lie inside the
// frame. Alpha is left out.
Rgb pixelAt(const PixelBuffer& pixels, int x, int y) {
  const std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// For blended colours, where half of 255 may be rounded to 127 or 128. Unblended colours are
// compared exactly.
bool near(Rgb a, Rgb b, int tolerance = 4) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// SVG sprites for the tests, 16 x 16 unless stated.
const char* const kRedSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' "
    "fill='#ff0000'/></svg>";
// A tint multiplies the image, so on a white one the tint itself appears on screen.
const char* const kWhiteSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' "
    "fill='#ffffff'/></svg>";
// Left half red, right half green: shows which way an image turned, flipped or scrolled.
const char* const kRedGreenSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
    "<rect width='8' height='16' fill='#ff0000'/><rect x='8' width='8' height='16' fill='#00ff00'/></svg>";
// Left half red, right half white above green: shows every turn and flip.
const char* const kQuartersSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='8' height='16' "
    "fill='#ff0000'/>"
    "<rect x='8' width='8' height='8' fill='#ffffff'/><rect x='8' y='8' width='8' height='8' "
    "fill='#00ff00'/></svg>";
// A 4 px green frame around red.
const char* const kFramedSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
    "<rect width='16' height='16' fill='#00ff00'/><rect x='4' y='4' width='8' height='8' "
    "fill='#ff0000'/></svg>";

// Each test gets its own backend and folder, so handles, viewport and pixels of one test cannot
// leak into another.
class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    display_ = createHeadlessBackend(64, 48, &error);
    // When an ASSERT fails in SetUp, gtest does not run the test body, so the bodies can use
    // display_ without checking it.
    ASSERT_NE(display_, nullptr) << error;
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("playtown-graphics-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    graphics().clear(kBlue);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Graphics& graphics() { return display_->graphics(); }

  std::filesystem::path writeFile(const std::string& name, const std::string& content) {
    std::filesystem::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  // Checks the loaded flag and not the handle, because a file that fails to load still gets a
  // valid handle.
  ImageHandle loadSvg(const std::string& name, const char* svg) {
    std::string error;
    ImageHandle image = graphics().loadImage(writeFile(name, svg), &error);
    EXPECT_TRUE(graphics().imageInfo(image).loaded) << error;
    return image;
  }

  // The middle of the 64 x 48 output. A size of 20 x 20 then covers x 22 to 42 and y 14 to 34.
  static ImageDraw centred(Vec2 size) {
    ImageDraw draw;
    draw.center = {32, 24};
    draw.size = size;
    return draw;
  }

  // Reads the whole frame for one pixel. Tests that look at several keep one buffer instead, and
  // must read a new one after drawing more.
  Rgb pixel(int x, int y) { return pixelAt(display_->readPixels(), x, y); }

  std::unique_ptr<DisplayBackend> display_;
  std::filesystem::path dir_;
};

TEST_F(GraphicsTest, ImageQuadCoversItsRectangleOverTheClearedBackground) {
  ImageHandle red = loadSvg("red.svg", kRedSvg);
  graphics().drawImage(red, centred({20, 20}));
  PixelBuffer pixels = display_->readPixels();
  ASSERT_EQ(pixels.width, 64);
  ASSERT_EQ(pixels.height, 48);
  EXPECT_EQ(pixelAt(pixels, 32, 24), kRedRgb);
  EXPECT_EQ(pixelAt(pixels, 23, 15), kRedRgb);   // just inside the top-left corner
  EXPECT_EQ(pixelAt(pixels, 20, 24), kBlueRgb);  // just outside the left edge
  EXPECT_EQ(pixelAt(pixels, 32, 36), kBlueRgb);  // just below
  EXPECT_EQ(pixelAt(pixels, 0, 0), kBlueRgb);
}

TEST_F(GraphicsTest, TintMultipliesTheImageAndItsAlphaBlends) {
  struct Case {
    const char* name;
    Color tint;
    Rgb expected;
  };
  // Each result is the tint times its alpha plus blue times the rest. For red at a quarter, that
  // is 0.25 * 255 = 64 of red and 0.75 * 255 = 191 of blue.
  const Case cases[] = {
      {"untinted", kWhite, {255, 255, 255}},
      {"orange", {1, 0.5f, 0, 1}, {255, 128, 0}},
      {"half transparent over blue", {1, 1, 1, 0.5f}, {128, 128, 255}},
      {"red at a quarter", {1, 0, 0, 0.25f}, {64, 0, 191}},
      {"fully transparent", {1, 1, 1, 0}, kBlueRgb},
      {"channels past 1 clamp", {3, 3, 3, 1}, {255, 255, 255}},
  };
  ImageHandle white = loadSvg("white.svg", kWhiteSvg);
  for (const Case& c : cases) {
    graphics().clear(kBlue);
    ImageDraw draw = centred({20, 20});
    draw.tint = c.tint;
    graphics().drawImage(white, draw);
    Rgb got = pixel(32, 24);
    EXPECT_TRUE(near(got, c.expected)) << c.name << ": got " << got << ", expected " << c.expected;
  }
}

TEST_F(GraphicsTest, DrawsWithNoAreaOrNaNDrawNothing) {
  struct Case {
    const char* name;
    Vec2 center, size;
    Rect uv;
  };
  const Case cases[] = {
      {"zero size", {32, 24}, {0, 0}, {0, 0, 1, 1}},
      {"negative width", {32, 24}, {-20, 20}, {0, 0, 1, 1}},
      {"NaN size", {32, 24}, {kNaN, 20}, {0, 0, 1, 1}},
      {"NaN centre", {kNaN, 24}, {20, 20}, {0, 0, 1, 1}},
      {"empty source", {32, 24}, {20, 20}, {0, 0, 0, 1}},
      {"NaN source", {32, 24}, {20, 20}, {kNaN, 0, 1, 1}},
  };
  ImageHandle red = loadSvg("red.svg", kRedSvg);
  for (const Case& c : cases) {
    // The frame is not cleared between cases because nothing should have been drawn. A stray draw
    // therefore also fails the cases after it.
    ImageDraw draw = centred(c.size);
    draw.center = c.center;
    draw.sourceUv = c.uv;
    graphics().drawImage(red, draw);
    EXPECT_EQ(pixel(32, 24), kBlueRgb) << c.name;
  }
}

TEST_F(GraphicsTest, RotationTurnsCounterClockwiseAndFlipsMirror) {
  struct Case {
    const char* name;
    float degrees;
    bool flipX, flipY;
    Vec2 greenAt, whiteAt;  // offsets from the centre where the two right-hand quarters land
  };
  // With y growing downwards, a quarter turn to the left takes (x, y) to (y, -x): green moves from
  // (8, 8) to (8, -8) and white from (8, -8) to (-8, -8). The last row fixes the order of flip and
  // turn: green is first mirrored to (-8, 8) and then turned to (8, 8). The other order would give
  // (-8, -8).
  const Case cases[] = {
      {"unturned", 0, false, false, {8, 8}, {8, -8}},
      {"quarter turn left", 90, false, false, {8, -8}, {-8, -8}},
      {"half turn", 180, false, false, {-8, -8}, {-8, 8}},
      {"quarter turn right", -90, false, false, {-8, 8}, {8, 8}},
      {"mirrored", 0, true, false, {-8, 8}, {-8, -8}},
      {"upside down", 0, false, true, {8, -8}, {8, 8}},
      {"mirrored, then turned left", 90, true, false, {8, 8}, {-8, 8}},
  };
  ImageHandle quarters = loadSvg("quarters.svg", kQuartersSvg);
  for (const Case& c : cases) {
    graphics().clear(kBlue);
    // At twice the sprite's size each quarter is 16 px wide, so its middle lies 8 px from the
    // centre along both axes, well away from the blended seams.
    ImageDraw draw = centred({32, 32});
    draw.rotationDegrees = c.degrees;
    draw.flipX = c.flipX;
    draw.flipY = c.flipY;
    graphics().drawImage(quarters, draw);
    PixelBuffer pixels = display_->readPixels();
    auto at = [&](Vec2 offset) { return pixelAt(pixels, 32 + int(offset.x), 24 + int(offset.y)); };
    EXPECT_EQ(at(c.greenAt), kGreenRgb) << c.name;
    EXPECT_EQ(at(c.whiteAt), (Rgb{255, 255, 255})) << c.name;
    // The red half lies opposite the other two quarters. Unturned, green and white add up to (16,
    // 0), and times -0.5 that is (-8, 0), the middle of the left half.
    EXPECT_EQ(at((c.greenAt + c.whiteAt) * -0.5f), kRedRgb) << c.name;
  }
}

// Upright draws take a faster path than turned ones; a full turn must show the same pixels.
TEST_F(GraphicsTest, UprightAndFullyTurnedDrawsShowTheSamePixels) {
  ImageHandle quarters = loadSvg("quarters.svg", kQuartersSvg);
  // Counts through the four flip combinations: bit 0 is flipX and bit 1 is flipY.
  for (int flips = 0; flips < 4; ++flips) {
    std::vector<PixelBuffer> frames;
    for (float degrees : {0.0f, 360.0f}) {
      graphics().clear(kBlue);
      ImageDraw draw = centred({21, 13});
      // The centre lies between pixels and the size is odd, so the two paths have to round the
      // same way to agree.
      draw.center = {30.5f, 20.25f};
      draw.rotationDegrees = degrees;
      draw.flipX = flips & 1;
      draw.flipY = flips & 2;
      draw.tint = {1, 0.5f, 1, 0.75f};
      // Starts a quarter in and is three quarters wide, so it ends exactly at the image's right
      // edge and nothing wraps around.
      draw.sourceUv = {0.25f, 0, 0.75f, 1};
      graphics().drawImage(quarters, draw);
      frames.push_back(display_->readPixels());
    }
    // Counts colour channels rather than pixels, and just those more than 24 apart. The limit
    // below, 2 * (21 + 13) = 68, is the length of the quad's outline in pixels.
    int differing = 0;
    for (std::size_t i = 0; i < frames[0].rgba.size(); ++i)
      differing += std::abs(frames[0].rgba[i] - frames[1].rgba[i]) > 24;
    // Only edge pixels may round differently.
    EXPECT_LE(differing, 2 * (21 + 13)) << "flips " << flips;
  }
}

// A sprite turned off the quarter turns is smoothed as an upright one is: its slanted edges fade
// into the background over a pixel instead of stepping from white to blue, and its inside stays
// white. Triangles would pick the nearest texel, and the image's own edge would be cut hard.
TEST_F(GraphicsTest, TurnedSpritesHaveSmoothEdges) {
  ImageHandle white = loadSvg("white.svg", kWhiteSvg);
  // None of these is a multiple of 90 degrees, so the edges cross the pixel grid at a slant.
  for (float degrees : {30.0f, -15.0f, 135.0f}) {
    SCOPED_TRACE(degrees);
    graphics().clear(kBlue);
    ImageDraw draw = centred({28, 28});
    draw.rotationDegrees = degrees;
    graphics().drawImage(white, draw);
    PixelBuffer pixels = display_->readPixels();
    int blended = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        const Rgb p = pixelAt(pixels, x, y);
        // Blue has no red and white has all of it, so a red value in between marks a pixel mixed
        // from both.
        blended += p.r > 24 && p.r < 232;
      }
    // The outline is about 4 x 28 pixels long; most of its pixels are partly covered.
    EXPECT_GT(blended, 56);
    // The smoothing must stay at the outline: the middle is still pure white.
    EXPECT_EQ(pixel(32, 24), (Rgb{255, 255, 255}));
  }
}

TEST_F(GraphicsTest, QuarterTurnOfAWideQuadMakesItTall) {
  ImageHandle red = loadSvg("red.svg", kRedSvg);
  // Covers x 12 to 52 and y 19 to 29. After the quarter turn it covers x 27 to 37 and y 4 to 44,
  // so points 15 px from the centre tell the two apart.
  ImageDraw wide = centred({40, 10});
  graphics().drawImage(red, wide);
  EXPECT_EQ(pixel(32 + 15, 24), kRedRgb);
  EXPECT_EQ(pixel(32, 24 - 15), kBlueRgb);

  graphics().clear(kBlue);
  wide.rotationDegrees = 90;
  graphics().drawImage(red, wide);
  EXPECT_EQ(pixel(32 + 15, 24), kBlueRgb);
  EXPECT_EQ(pixel(32, 24 - 15), kRedRgb);
  EXPECT_EQ(pixel(32, 24 + 15), kRedRgb);
}

TEST_F(GraphicsTest, SourceOffsetsPastTheEdgeWrapAround) {
  struct Case {
    const char* name;
    Rect uv;
    std::vector<std::pair<int, Rgb>> columns;  // x on screen of a 32 px wide draw starting at 16
  };
  // The draw starts at x 16, so column x shows the source at uv.x + (x + 0.5 - 16) / 32 *
  // uv.width, less its whole part. Scrolled by a quarter, column 46 gives 0.25 + 0.953 = 1.203,
  // which wraps to 0.203, in the red half. The offset 1e17 is too large for an int and, as a
  // float, has no fraction left, so it must look like no scrolling at all.
  const Case cases[] = {
      {"whole image", {0, 0, 1, 1}, {{18, kRedRgb}, {30, kRedRgb}, {34, kGreenRgb}, {46, kGreenRgb}}},
      {"scrolled by half", {0.5f, 0, 1, 1}, {{18, kGreenRgb}, {30, kGreenRgb}, {34, kRedRgb}, {46, kRedRgb}}},
      {"scrolled by a quarter",
       {0.25f, 0, 1, 1},
       {{18, kRedRgb}, {26, kGreenRgb}, {38, kGreenRgb}, {46, kRedRgb}}},
      {"scrolled backwards", {-0.5f, 0, 1, 1}, {{18, kGreenRgb}, {34, kRedRgb}}},
      {"scrolled by many turns", {7.5f, 0, 1, 1}, {{18, kGreenRgb}, {34, kRedRgb}}},
      {"scrolled for days", {1e17f, 0, 1, 1}, {{18, kRedRgb}, {46, kGreenRgb}}},
      {"repeated twice", {0, 0, 2, 1}, {{18, kRedRgb}, {26, kGreenRgb}, {34, kRedRgb}, {42, kGreenRgb}}},
      {"right half only", {0.5f, 0, 0.5f, 1}, {{18, kGreenRgb}, {46, kGreenRgb}}},
  };
  ImageHandle halves = loadSvg("halves.svg", kRedGreenSvg);
  for (const Case& c : cases) {
    graphics().clear(kBlue);
    ImageDraw draw = centred({32, 16});
    draw.sourceUv = c.uv;
    graphics().drawImage(halves, draw);
    PixelBuffer pixels = display_->readPixels();
    for (auto [x, expected] : c.columns)
      EXPECT_EQ(pixelAt(pixels, x, 24), expected) << c.name << " at x " << x;
  }
}

TEST_F(GraphicsTest, NineSliceKeepsItsBordersWhileTheMiddleStretches) {
  ImageHandle framed = loadSvg("framed.svg", kFramedSvg);
  ImageDraw draw = centred({48, 32});  // spans x 8..56, y 8..40
  // Border widths are given in pixels of the source image and keep that size on screen, whatever
  // the size of the draw.
  draw.border = {4, 4, 4, 4};
  graphics().drawImage(framed, draw);
  PixelBuffer pixels = display_->readPixels();
  EXPECT_EQ(pixelAt(pixels, 10, 24), kGreenRgb);  // in the 4 px left border
  EXPECT_EQ(pixelAt(pixels, 14, 24), kRedRgb);    // stretched, the border would reach x 20
  EXPECT_EQ(pixelAt(pixels, 53, 37), kGreenRgb);  // bottom-right corner
  // The same check for the other axis: a plain stretch would double the top border and reach y 16,
  // so row 14 would be green.
  EXPECT_EQ(pixelAt(pixels, 32, 14), kRedRgb);

  graphics().clear(kBlue);
  // Scales the border on screen without changing which part of the source it is cut from. It now
  // ends at x 16, between the two columns checked.
  draw.borderScale = 2;
  graphics().drawImage(framed, draw);
  EXPECT_EQ(pixel(14, 24), kGreenRgb);  // the border is now 8 px
  EXPECT_EQ(pixel(18, 24), kRedRgb);
}

TEST_F(GraphicsTest, SvgIsRasterisedAtEachSizeItIsDrawnInSteps) {
  ImageHandle red = loadSvg("red.svg", kRedSvg);
  ImageInfo loaded = graphics().imageInfo(red);
  EXPECT_TRUE(loaded.scalable);
  EXPECT_EQ(loaded.size, (Vec2{16, 16}));
  // Loading reads the natural size but rasterises nothing; that waits until a draw tells which
  // size is needed.
  EXPECT_TRUE(loaded.rasterSizes.empty());

  graphics().drawImage(red, centred({20, 20}));
  graphics().drawImage(red, centred({40, 40}));
  graphics().drawImage(red, centred({41, 41}));  // the same step as 40: no new rasterisation
  // Going back to an earlier size must reuse its raster. Raster sides come in steps of 16, so 20
  // is served by 32, and both 40 and 41 by 48, which leaves two entries for four draws.
  graphics().drawImage(red, centred({20, 20}));
  std::vector<Vec2> sizes = graphics().imageInfo(red).rasterSizes;
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_GE(sizes[0].x, 20);
  EXPECT_LT(sizes[0].x, 40);
  EXPECT_GE(sizes[1].x, 41);
  // The sprite is square, so its raster must be square too.
  EXPECT_EQ(sizes[1].x, sizes[1].y);
}

// An SVG whose aspect puts its short side between whole pixels at every raster step fills its
// last raster row only in part; that row must not be drawn, or the background shows through
// along the sprite's edge (a full-screen room showed the clear colour along its bottom row).
TEST_F(GraphicsTest, SvgSpritesCoverTheirWholeRectangleAtSizesOffWholePixels) {
  // For example, a raster 64 px wide needs 64 * 17 / 48 = 22.67 rows, so the last row is covered
  // only in part.
  ImageHandle wide =
      loadSvg("wide.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='17'><rect width='48' "
              "height='17' fill='#ff0000'/></svg>");
  ImageHandle tall =
      loadSvg("tall.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='13' height='37'><rect width='13' "
              "height='37' fill='#ff0000'/></svg>");
  struct Case {
    const char* name;
    ImageHandle image;
    Vec2 center, size;
    float rotation;
    bool sliced;
  };
  // The rows take the different ways an image can be drawn: upright, turned and nine-slice. Half
  // and full turns leave the rectangle where it was, so one test for inside serves them all.
  // Fractional centres and sizes put the edges between pixels, where a thin line of background
  // would show.
  const Case cases[] = {
      {"upright copy", wide, {32, 24}, {60, 21.25f}, 0, false},
      {"upright copy, off-centre", wide, {31.3f, 23.6f}, {37.4f, 13.1f}, 0, false},
      {"triangles, a full turn", wide, {32.2f, 24.7f}, {50.5f, 17.9f}, 360, false},
      {"triangles, a half turn", wide, {32, 24}, {44.6f, 15.8f}, 180, false},
      {"nine-slice", wide, {32.4f, 24.1f}, {61.3f, 30.7f}, 0, true},
      {"tall, upright copy", tall, {32, 24}, {15.3f, 43.6f}, 0, false},
      {"tall, nine-slice", tall, {31.6f, 23.2f}, {22.2f, 45.1f}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphics().clear(kBlue);
    ImageDraw draw;
    draw.center = c.center;
    draw.size = c.size;
    draw.rotationDegrees = c.rotation;
    if (c.sliced) {
      draw.border = {4, 4, 4, 4};
      draw.borderScale = 1.3f;
    }
    graphics().drawImage(c.image, draw);
    PixelBuffer pixels = display_->readPixels();
    int showing = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        // Every pixel whose centre the rectangle covers is the image's, edges included.
        bool inside =
            std::abs(x + 0.5f - c.center.x) < c.size.x / 2 && std::abs(y + 0.5f - c.center.y) < c.size.y / 2;
        // The sprites are pure red, so a blue value above 8 inside the rectangle is background
        // showing through. Just the first such pixel is reported, to keep the output short, while
        // the counter goes on for the final check.
        Rgb p = pixelAt(pixels, x, y);
        if (inside && p.b > 8 && showing++ == 0)
          ADD_FAILURE() << "background at (" << x << ", " << y << "): " << p;
      }
    }
    EXPECT_EQ(showing, 0);
  }
}

TEST(ImageRasterSteps, CoverTheWantedSizeWithoutWastingMoreThanAStep) {
  // Tries every whole size up to the limit. For 100, the step must be 112 or 128: multiples of 16
  // that are no smaller than 100 and no larger than 100 * 9 / 8 + 16 = 128.
  for (int wanted = 1; wanted <= ImageLibrary::kMaxRasterSide; ++wanted) {
    int step = ImageLibrary::rasterStep(static_cast<float>(wanted), ImageLibrary::kMaxRasterSide);
    ASSERT_GE(step, wanted);
    ASSERT_EQ(step % 16, 0) << wanted;
    // Within 12.5% (or one 16 px step for small sizes) above what was asked.
    ASSERT_LE(step, std::max(wanted * 9 / 8 + 16, 16)) << wanted;
  }
}

TEST(ImageRasterSteps, StopAtTheCapAndTreatNonsenseAsSmall) {
  // Here the limit wins over the size asked for, so such an image has to be stretched when drawn.
  // NaN and negative sizes get the smallest step, which still is a raster with an area.
  EXPECT_EQ(ImageLibrary::rasterStep(100000, 4096), 4096);
  EXPECT_EQ(ImageLibrary::rasterStep(3000, 2048), 2048);
  EXPECT_EQ(ImageLibrary::rasterStep(kNaN, 4096), 16);
  EXPECT_EQ(ImageLibrary::rasterStep(-5, 4096), 16);
}

TEST(SvgNaturalSize, ReadsWidthAndHeightInAbsoluteUnitsElseTheViewBox) {
  // Several rows are traps: a tag inside an XML comment, an attribute whose name merely ends in
  // width, the width of an inner rect, and an element whose name merely starts with svg. None of
  // them may supply the size.
  struct Case {
    const char* svg;
    std::optional<Vec2> size;
  };
  // CSS counts 96 px and 72 pt to the inch, so 72pt and 1in both give 96. Percentages say nothing
  // about the natural size and fall back to the viewBox. When just the width is given, the height
  // is the viewBox's own 150, not scaled to keep the proportions. A zero side counts as no size.
  const Case cases[] = {
      {"<svg width='120' height='80'/>", Vec2{120, 80}},
      {"<svg width=\"120px\" height=\"80px\"></svg>", Vec2{120, 80}},
      {"<svg width='72pt' height='1in'/>", Vec2{96, 96}},
      {"<svg viewBox='0 0 300 150'/>", Vec2{300, 150}},
      {"<svg viewBox='10,10,300,150' width='100%' height='100%'/>", Vec2{300, 150}},
      {"<svg width='50' viewBox='0 0 300 150'/>", Vec2{50, 150}},
      {"<?xml version='1.0'?>\n<!-- <svg width='1' height='1'> -->\n<svg\n  stroke-width='9' width='20' "
       "height='10'>"
       "<rect width='999' height='999'/></svg>",
       Vec2{20, 10}},
      {"<svg width='0' height='10'/>", std::nullopt},
      {"<svg/>", std::nullopt},
      {"<svg width='10%' height='10%'/>", std::nullopt},
      {"<svgx width='10' height='10'/>", std::nullopt},
      {"not an image at all", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(svgNaturalSize(c.svg), c.size) << c.svg;
}

TEST_F(GraphicsTest, ImagesThatDoNotLoadSayWhichFileAndWhyAndDrawNothing) {
  struct Case {
    const char* name;
    std::string content;  // empty: the file does not exist
    const char* reason;
  };
  const Case cases[] = {
      {"missing.png", "", "open"},
      {"missing.svg", "", "no such file"},
      {"broken.png", "this is not a PNG", ""},
      {"sizeless.svg", "<svg><rect width='4' height='4'/></svg>", "width and height"},
  };
  for (const Case& c : cases) {
    std::filesystem::path file = c.content.empty() ? dir_ / c.name : writeFile(c.name, c.content);
    std::string error;
    // A file that cannot be loaded still gets a valid handle, which stays tied to the path and
    // remembers the error. Callers can go on drawing with it and see nothing, and loading the path
    // again returns the same handle and message.
    ImageHandle image = graphics().loadImage(file, &error);
    EXPECT_TRUE(image.valid()) << c.name;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    ImageInfo info = graphics().imageInfo(image);
    EXPECT_FALSE(info.loaded);
    EXPECT_EQ(info.error, error);
    EXPECT_EQ(graphics().imageSize(image), (Vec2{0, 0}));

    std::string again;
    EXPECT_EQ(graphics().loadImage(file, &again), image) << "the same path is the same image";
    EXPECT_EQ(again, error);
    // Drawn twice, because the failure must stay silent on later draws as well as on the first.
    graphics().drawImage(image, centred({20, 20}));
    graphics().drawImage(image, centred({20, 20}));
    EXPECT_EQ(pixel(32, 24), kBlueRgb) << c.name;
  }
  // A default handle and a number never given out must be ignored in the same way as a failed
  // image.
  graphics().drawImage(ImageHandle{}, centred({20, 20}));
  graphics().drawImage(ImageHandle{9999}, centred({20, 20}));
  EXPECT_EQ(pixel(32, 24), kBlueRgb);
}

TEST_F(GraphicsTest, PngIsLoadedOnceAtItsNaturalSize) {
  // A PNG the test makes: 8 x 4 pixels of green.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
  std::filesystem::path file = dir_ / "green.png";
  // Fatal on failure, since the rest of the test has no image to load without this file.
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
  SDL_FreeSurface(surface);

  std::string error;
  ImageHandle green = graphics().loadImage(file, &error);
  ASSERT_TRUE(graphics().imageInfo(green).loaded) << error;
  EXPECT_EQ(graphics().imageSize(green), (Vec2{8, 4}));
  EXPECT_FALSE(graphics().imageInfo(green).scalable);
  graphics().drawImage(green, centred({30, 30}));
  // Two draw sizes still leave one raster of 8 x 4 pixels: unlike an SVG, a PNG is scaled when it
  // is drawn.
  graphics().drawImage(green, centred({10, 10}));
  // 12 px from the centre is inside the 30 px draw and outside the 10 px one, so this sees the
  // larger draw.
  EXPECT_EQ(pixel(32 + 12, 24), kGreenRgb);
  EXPECT_EQ(graphics().imageInfo(green).rasterSizes, (std::vector<Vec2>{{8, 4}}));
}

TEST_F(GraphicsTest, FillRectBlendsOverWhatIsBelow) {
  // Covers x 8 to 24. Half white over blue gives 128 for red and green, while blue stays at 255
  // because both colours have it in full.
  graphics().fillRect({8, 8, 16, 16}, {1, 1, 1, 0.5f});
  graphics().fillRect({40, 8, 16, 16}, {1, 0, 0, 1});
  // No width here and a NaN position in the next call: both must be dropped without touching the
  // frame.
  graphics().fillRect({40, 30, 0, 10}, {1, 0, 0, 1});
  graphics().fillRect({kNaN, 30, 10, 10}, {1, 0, 0, 1});
  PixelBuffer pixels = display_->readPixels();
  EXPECT_TRUE(near(pixelAt(pixels, 16, 16), {128, 128, 255})) << pixelAt(pixels, 16, 16);
  EXPECT_EQ(pixelAt(pixels, 26, 16), kBlueRgb);
  EXPECT_EQ(pixelAt(pixels, 48, 16), kRedRgb);
  EXPECT_EQ(pixelAt(pixels, 45, 35), kBlueRgb);
}

TEST_F(GraphicsTest, ViewportClipsAndMovesTheOriginButClearCoversTheWholeOutput) {
  // Everything drawn from here on is measured from (16, 8). The sprite centred at (2, 2) lands at
  // (18, 10) on the output, and the 64 x 48 fill is cut to x 16 to 48 and y 8 to 40.
  graphics().setViewport({16, 8, 32, 32});
  EXPECT_EQ(graphics().viewport(), (Rect{16, 8, 32, 32}));
  graphics().fillRect({0, 0, 64, 48}, {1, 0, 0, 1});
  ImageHandle white = loadSvg("white.svg", kWhiteSvg);
  ImageDraw corner;
  corner.center = {2, 2};
  corner.size = {4, 4};
  graphics().drawImage(white, corner);
  // The buffer covers the whole output, so the positions below count from its corner and not from
  // the viewport's.
  PixelBuffer pixels = display_->readPixels();
  EXPECT_EQ(pixelAt(pixels, 2, 2), kBlueRgb);
  EXPECT_EQ(pixelAt(pixels, 18, 10), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(pixels, 24, 24), kRedRgb);
  EXPECT_EQ(pixelAt(pixels, 50, 24), kBlueRgb);
  EXPECT_EQ(graphics().viewport(), (Rect{16, 8, 32, 32})) << "reading pixels keeps the viewport";

  graphics().setViewport({0, 0, 0, 10});
  EXPECT_EQ(graphics().viewport(), (Rect{16, 8, 32, 32})) << "a viewport without area is ignored";
  // The viewport is still the small one, yet the corner outside it must turn green.
  graphics().clear({0, 1, 0, 1});
  EXPECT_EQ(pixel(2, 2), kGreenRgb);
  graphics().resetViewport();
  EXPECT_EQ(graphics().viewport(), (Rect{0, 0, 64, 48}));
}

TEST_F(GraphicsTest, PolylineRunsItsColourFromStartToEnd) {
  // Two legs of 56 and 28 px that meet in a right angle at (60, 12), so there is a joint to fill.
  const Vec2 bend[] = {{4, 12}, {60, 12}, {60, 40}};
  graphics().drawPolyline(bend, 6, {1, 0, 0, 1}, {0, 1, 0, 1});
  PixelBuffer pixels = display_->readPixels();
  // Start and end are read 2 px in from the tips, so the check does not depend on how the tips are
  // finished. The colour at the corner is left open: it only has to differ from the background.
  Rgb start = pixelAt(pixels, 6, 12), corner = pixelAt(pixels, 60, 12), end = pixelAt(pixels, 60, 38);
  EXPECT_GT(start.r, 200) << start;
  EXPECT_LT(start.g, 50) << start;
  EXPECT_GT(end.g, 200) << end;
  EXPECT_LT(end.r, 50) << end;
  EXPECT_NE(corner, kBlueRgb) << "the joint is filled";
  EXPECT_EQ(pixelAt(pixels, 30, 20), kBlueRgb);
  EXPECT_EQ(pixelAt(pixels, 30, 16), kBlueRgb) << "6 px wide: 3 px each side";
  // The line is centred on y 12 and reaches from 9 to 15, so row 14 is inside it and row 16 is
  // not.
  EXPECT_NE(pixelAt(pixels, 30, 14), kBlueRgb);
}

TEST_F(GraphicsTest, PolylinesWithNothingToDrawDrawNothing) {
  const Vec2 one[] = {{10, 10}};
  const Vec2 same[] = {{10, 10}, {10, 10}};
  const Vec2 line[] = {{4, 24}, {60, 24}};
  // Each point has its NaN in a different coordinate, so checking x alone or y alone would let one
  // through.
  const Vec2 broken[] = {{kNaN, 24}, {60, kNaN}};
  graphics().drawPolyline({}, 4, kWhite, kWhite);
  graphics().drawPolyline(one, 4, kWhite, kWhite);
  graphics().drawPolyline(same, 4, kWhite, kWhite);
  graphics().drawPolyline(line, 0, kWhite, kWhite);
  graphics().drawPolyline(line, kNaN, kWhite, kWhite);
  graphics().drawPolyline(broken, 4, kWhite, kWhite);
  PixelBuffer pixels = display_->readPixels();
  for (int x = 0; x < 64; x += 4) {
    for (int y = 0; y < 48; y += 4) ASSERT_EQ(pixelAt(pixels, x, y), kBlueRgb) << x << ", " << y;
  }
}

// Columns of the frame holding anything but background.
std::pair<int, int> inkColumns(const PixelBuffer& pixels) {
  // Starts with first beyond the right edge and last before the left one, so a frame without ink
  // returns first > last, here 64 and -1. The text tests use this to tell whether anything was
  // drawn.
  int first = pixels.width, last = -1;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (pixelAt(pixels, x, y) != kBlueRgb) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST_F(GraphicsTest, TextDrawsInkAlignedToItsAnchor) {
  Vec2 size = graphics().measureText("Hi", 20);
  EXPECT_NEAR(size.y, 20, 1);
  EXPECT_GT(size.x, 5);
  EXPECT_LT(size.x, 40);
  // The longer text holds the word twice and a space, so it must be nearly twice as wide at the
  // least; 1.8 leaves room for rounding and spacing.
  EXPECT_GT(graphics().measureText("Hi Hi", 20).x, size.x * 1.8f);
  EXPECT_NEAR(graphics().measureText("Hi\nHi", 20).y, 40, 4);

  struct Case {
    TextDraw::Align align;
    int inkFrom, inkTo;  // columns the ink must stay within
  };
  // The anchor is at x 32, so left-aligned ink starts there and right-aligned ink ends there, with
  // a column to spare for smoothing. Centred ink may reach half the measured width to either side,
  // plus one column.
  const Case cases[] = {
      {TextDraw::Align::Left, 32, 64},
      {TextDraw::Align::Right, 0, 33},
      {TextDraw::Align::Center, 32 - int(size.x / 2) - 1, 32 + int(size.x / 2) + 1},
  };
  for (const Case& c : cases) {
    graphics().clear(kBlue);
    graphics().drawText("Hi", {.anchor = {32, 24}, .pixelHeight = 20, .color = kWhite, .align = c.align});
    auto [first, last] = inkColumns(display_->readPixels());
    ASSERT_LE(first, last) << "no ink drawn";
    EXPECT_GE(first, c.inkFrom);
    EXPECT_LE(last, c.inkTo);
  }
}

TEST_F(GraphicsTest, TextWithNothingToShowDrawsNothing) {
  EXPECT_EQ(graphics().measureText("", 20), (Vec2{0, 0}));
  EXPECT_EQ(graphics().measureText("Hi", 0), (Vec2{0, 0}));
  EXPECT_EQ(graphics().measureText("Hi", kNaN), (Vec2{0, 0}));
  graphics().drawText("", {.anchor = {32, 24}, .pixelHeight = 20, .color = kWhite});
  graphics().drawText("\n", {.anchor = {32, 24}, .pixelHeight = 20, .color = kWhite});
  graphics().drawText("Hi", {.anchor = {32, 24}, .pixelHeight = 0, .color = kWhite});
  graphics().drawText("Hi", {.anchor = {32, 24}, .pixelHeight = kNaN, .color = kWhite});
  graphics().drawText("Hi", {.anchor = {kNaN, 24}, .pixelHeight = 20, .color = kWhite});
  graphics().drawText("Hi", {.anchor = {32, 24}, .pixelHeight = 20, .color = {1, 1, 1, 0}});
  // None of the draws above clears the frame, so a single look at the end covers them all: first >
  // last means no ink anywhere.
  auto [first, last] = inkColumns(display_->readPixels());
  EXPECT_GT(first, last);
}

TEST_F(GraphicsTest, TurnedTextStandsUp) {
  graphics().drawText("Hello",
                      {.anchor = {32, 24}, .pixelHeight = 12, .color = kWhite, .rotationDegrees = 90});
  PixelBuffer pixels = display_->readPixels();
  // The same search as inkColumns, but for rows: top starts below the frame and bottom above it.
  int top = 48, bottom = -1;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (pixelAt(pixels, x, y) != kBlueRgb) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  auto [first, last] = inkColumns(pixels);
  // Unturned, the word is wider than it is high. Requiring the height to be more than twice the
  // width therefore fails if the rotation is ignored.
  EXPECT_GT(bottom - top, 2 * (last - first)) << "the text runs up the screen";
}

TEST_F(GraphicsTest, ScreenshotIsAnOpaquePngOfTheWholeOutput) {
  // The small viewport and the half-transparent clear are there to be ignored: the picture must
  // show the full 64 x 48 output with an alpha of 255.
  graphics().setViewport({0, 0, 10, 10});
  graphics().clear({1, 0, 0, 0.5f});
  std::filesystem::path png = dir_ / "shot.png";
  std::string error;
  ASSERT_TRUE(display_->saveScreenshot(png, &error)) << error;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The decoder may choose another layout, such as one without alpha, so the surface is converted
  // before its bytes are read as R, G, B, A.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 64);
  EXPECT_EQ(rgba->h, 48);
  // Points at pixel (50, 40), outside the small viewport. Rows are stepped by pitch because SDL
  // may pad them.
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + 40 * rgba->pitch + 50 * 4;
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(p[3], 255);
  SDL_FreeSurface(rgba);
}

TEST_F(GraphicsTest, ScreenshotIntoAMissingFolderFailsNamingTheFile) {
  // The parent folder does not exist, and saving must report that instead of creating it.
  std::filesystem::path png = dir_ / "no such folder" / "shot.png";
  std::string error;
  EXPECT_FALSE(display_->saveScreenshot(png, &error));
  EXPECT_NE(error.find(png.string()), std::string::npos) << error;
}

TEST(HeadlessBackend, RejectsSizesWithoutArea) {
  // The last pair has an area but is far too wide, so an upper limit is checked as well. The
  // message must give the size as asked for, such as 0x48.
  for (auto [w, h] : {std::pair{0, 48}, {64, 0}, {-1, -1}, {100000, 10}}) {
    std::string error;
    EXPECT_EQ(createHeadlessBackend(w, h, &error), nullptr) << w << "x" << h;
    EXPECT_NE(error.find(std::to_string(w) + "x" + std::to_string(h)), std::string::npos) << error;
  }
}

TEST(HeadlessBackend, SeveralLiveSideBySideAndHaveNoEvents) {
  std::unique_ptr<DisplayBackend> a = createHeadlessBackend(8, 8, nullptr);
  std::unique_ptr<DisplayBackend> b = createHeadlessBackend(16, 4, nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->headless());
  // Both are cleared and presented before either is read. If they shared a target, the second
  // colour would show up in the first.
  a->graphics().clear({1, 0, 0, 1});
  b->graphics().clear({0, 1, 0, 1});
  a->present();
  b->present();
  EXPECT_EQ(pixelAt(a->readPixels(), 4, 4), kRedRgb);
  EXPECT_EQ(pixelAt(b->readPixels(), 12, 2), kGreenRgb);
  EXPECT_EQ(b->width(), 16);
  EXPECT_EQ(b->height(), 4);
  EXPECT_TRUE(a->pollEvents().empty());
  // There is no window to enlarge, so the call must do nothing and the state stays false.
  a->toggleFullscreen();
  EXPECT_FALSE(a->fullscreen());
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the variable is changed, as the pointer from getenv may not survive that.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable for the scope, which lets a test act as if no display were
    // configured.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Kept as a bare pointer for the destructor, so pass a name that lives at least as long, such as
  // a literal.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WindowBackend, WithoutADisplaySaysSoAndPointsToHeadless) {
  // SDL can draw straight to the console through these devices, so hiding the two display
  // variables would not be enough to make the window fail.
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "this machine could show a window on its console";
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  // Named, the X11 driver fails; left to itself, SDL falls back to a driver that shows nothing.
  for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
    // Set anew in each round and restored at its end. Null leaves the choice of driver to SDL.
    ScopedEnv video("SDL_VIDEODRIVER", driver);
    std::string error;
    // A driver that shows nothing counts as a failure too. Otherwise the program would run on with
    // a window that nobody can see.
    EXPECT_EQ(createWindowBackend({}, &error), nullptr) << (driver ? driver : "any driver");
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  }
}

TEST(WindowBackend, DrawsAndReadsBackOnSdlsDummyDriver) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  std::string error;
  std::unique_ptr<DisplayBackend> window = createWindowBackend({.width = 40, .height = 30}, &error);
  ASSERT_NE(window, nullptr) << error;
  // Opened while the window is alive, so starting a headless backend must not disturb the window's
  // drawing or its size, both checked below.
  std::unique_ptr<DisplayBackend> headless = createHeadlessBackend(8, 8, &error);
  ASSERT_NE(headless, nullptr) << error;
  EXPECT_FALSE(window->headless());
  EXPECT_EQ(window->width(), 40);
  EXPECT_EQ(window->height(), 30);
  window->graphics().clear(kBlue);
  window->graphics().fillRect({10, 10, 10, 10}, {1, 0, 0, 1});
  PixelBuffer pixels = window->readPixels();
  EXPECT_EQ(pixelAt(pixels, 15, 15), kRedRgb);
  EXPECT_EQ(pixelAt(pixels, 5, 5), kBlueRgb);
  window->present();
  window->pollEvents();
}

TEST(WindowEvents, ComeInOutputPixelsAndTouchIsSeenOnce) {
  // A screen with two pixels to the point. SDL gives mouse positions in points, so (100, 50) must
  // come out as (200, 100).
  EventScale retina{.pixelsPerPointX = 2, .pixelsPerPointY = 2, .outputWidth = 800, .outputHeight = 600};
  using Kind = WindowEvent::Kind;

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.which = 0;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;
  std::optional<WindowEvent> e = translateEvent(down, retina);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, Kind::MouseDown);
  EXPECT_EQ(e->button, 1);
  EXPECT_EQ(e->x, 200);
  EXPECT_EQ(e->y, 100);

  SDL_Event drag{};
  drag.type = SDL_MOUSEMOTION;
  // In a motion event the state is a set of held buttons, not one button number. It is translated
  // to 1 while the left one is held and to 0 when none is.
  drag.motion.state = SDL_BUTTON_LMASK;
  drag.motion.x = 10;
  drag.motion.y = 20;
  e = translateEvent(drag, retina);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, Kind::MouseMove);
  EXPECT_EQ(e->button, 1);
  drag.motion.state = 0;
  EXPECT_EQ(translateEvent(drag, retina)->button, 0);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 42;
  // SDL gives finger positions as fractions of the window, so they are multiplied by the output
  // size and not by the pixels per point: 0.25 * 800 = 200 and 0.5 * 600 = 300.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  e = translateEvent(finger, retina);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, Kind::FingerDown);
  EXPECT_EQ(e->fingerId, 42);
  EXPECT_EQ(e->x, 200);
  EXPECT_EQ(e->y, 300);
  finger.type = SDL_FINGERMOTION;
  EXPECT_EQ(translateEvent(finger, retina)->kind, Kind::FingerMove);
  finger.type = SDL_FINGERUP;
  EXPECT_EQ(translateEvent(finger, retina)->kind, Kind::FingerUp);

  // SDL can turn a touch into a mouse event and a mouse click into a touch, marking the copy with
  // a special id. The copies must be dropped, or one tap would press twice.
  SDL_Event mouseFromTouch = down;
  mouseFromTouch.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(translateEvent(mouseFromTouch, retina));
  SDL_Event moveFromTouch = drag;
  moveFromTouch.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(translateEvent(moveFromTouch, retina));
  // The opposite direction: a finger event made from the mouse, which the real mouse event has
  // already reported.
  SDL_Event touchFromMouse = finger;
  touchFromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(translateEvent(touchFromMouse, retina));
}

TEST(WindowEvents, KeysQuitAndResizes) {
  EventScale scale{.outputWidth = 1024, .outputHeight = 768};
  using Kind = WindowEvent::Kind;

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  std::optional<WindowEvent> e = translateEvent(key, scale);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, Kind::KeyDown);
  EXPECT_EQ(e->key, "F11");
  key.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_EQ(translateEvent(key, scale)->key, "Escape");
  // SDL sets this on the events it repeats while a key is held down.
  key.key.repeat = 1;
  EXPECT_FALSE(translateEvent(key, scale)) << "a held key is one press";

  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The event's own size fields are still zero here, so the expected 1024 x 768 can only come from
  // the scale. Moving the window, below, gives no event at all.
  e = translateEvent(resized, scale);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, Kind::Resized);
  EXPECT_EQ(e->width, 1024);
  EXPECT_EQ(e->height, 768);
  resized.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_FALSE(translateEvent(resized, scale));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translateEvent(quit, scale)->kind, Kind::Quit);
}

}  // namespace
}  // namespace playtown
