// Sliced sprites drawn at sizes and places that do not fall on whole pixels: the nine pieces
// must meet edge to edge, or the colour behind shows through as a line across the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "render/render_run.h"

namespace playtown::testing {
namespace {

// The screen pixels whose centres lie at least one pixel inside the sprite's bounds that show the
// background (blue) at all: render_framed is opaque green and red, so any blue is a gap.
std::string backgroundInside(RenderRun& run, const SpriteRenderer& sprite) {
  Camera* camera = Camera::main(run.scene());
  Rect b = sprite.bounds();
  Vec3 low = camera->worldToScreenPoint({b.x, b.y, 0});
  Vec3 high = camera->worldToScreenPoint({b.x + b.w, b.y + b.h, 0});
  std::ostringstream out;
  int found = 0;
  for (int y = static_cast<int>(std::ceil(low.y + 0.5f)); y + 0.5f <= high.y - 1; ++y) {
    for (int x = static_cast<int>(std::ceil(low.x + 0.5f)); x + 0.5f <= high.x - 1; ++x) {
      Rgb c = run.atScreen({static_cast<float>(x), static_cast<float>(y)});
      if (c.b > 8 && found++ < 4) out << " (" << x << ", " << y << ") is " << c;
    }
  }
  if (found) out << " - " << found << " pixels in all";
  return out.str();
}

TEST(SlicedSprite, PiecesMeetWithoutGapsAtFractionalSizesAndPlaces) {
  // A place's camera at 1280 x 720: 70.3125 px per unit, so render_framed's 10 px border is
  // 7.03 px and no slice edge lands on a whole pixel.
  struct Case {
    Vec2 size, position;
    Vec3 scale;
  };
  const Case cases[] = {
      {{18.2f, 3}, {0, -3.6f}, {1, 1, 1}},  // the character bar's panel
      {{6.4f, 3}, {0, -3.6f}, {1, 1, 1}},   // its narrow form
      {{6.4f, 3}, {0.013f, 0.377f}, {1, 1, 1}},
      {{3.33f, 1.77f}, {-2.071f, 1.149f}, {1, 1, 1}},
      {{1.01f, 0.93f}, {4.444f, -1.618f}, {1, 1, 1}},
      {{2.5f, 2.5f}, {-5.55f, 3.21f}, {1.37f, 0.83f, 1}},
      {{0.57f, 0.61f}, {3.3f, 3.3f}, {1, 1, 1}},  // borders squeezed into a small panel
  };
  RenderRun run(1280, 720);
  run.addCamera(5.12f, {0, 0, 1, 1});
  SpriteRenderer& panel = run.addSprite("Panel", "render_framed.svg", {});
  panel.drawMode = SpriteDrawMode::Sliced;
  for (const Case& c : cases) {
    std::ostringstream name;
    name << c.size.x << " x " << c.size.y << " at (" << c.position.x << ", " << c.position.y << ")";
    SCOPED_TRACE(name.str());
    panel.size = c.size;
    panel.object().setPosition({c.position, 0});
    panel.object().setLocalScale(c.scale);
    run.render();
    EXPECT_EQ(backgroundInside(run, panel), "");
    EXPECT_EQ(run.at(c.position), kRed) << "the middle is drawn";
  }
}

}  // namespace
}  // namespace playtown::testing
