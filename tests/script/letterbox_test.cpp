/*
 * Checks how a 16:9 picture is fitted into a window of another shape, and how window events are
 * moved into that picture's coordinates.
 */
#include "app/letterbox.h"

#include <gtest/gtest.h>

using namespace playtown;

namespace {

struct BoxCase {
  int width, height;
  Rect expected;
};

// A width of 1000 calls for a height of 562.5, expected as 563. Of the 437 rows left, 218 go above
// and 219 below.
TEST(Letterbox, KeepsTheSceneShapeCentred) {
  const BoxCase cases[] = {
      {1280, 720, {0, 0, 1280, 720}},  // exactly 16:9
      {1920, 1080, {0, 0, 1920, 1080}},
      {1000, 1000, {0, 218, 1000, 563}},  // bars above and below; the odd pixel below
      {2000, 720, {360, 0, 1280, 720}},   // bars left and right
      {1281, 720, {0, 0, 1280, 720}},     // a pixel left over stays on the right
      {0, 720, {0, 0, 0, 0}},
  };
  for (const BoxCase& c : cases) {
    Rect r = letterboxViewport(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(r.w, c.expected.w) << c.width << "x" << c.height;
    EXPECT_EQ(r.h, c.expected.h) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, PointerEventsMoveIntoTheViewport) {
  const Rect viewport{360, 0, 1280, 720};
  WindowEvent down{WindowEvent::Kind::MouseDown, 400, 100};
  down.button = 1;
  auto inside = intoViewport(down, viewport);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->x, 40);
  EXPECT_EQ(inside->y, 100);

  down.x = 100;  // on the bar
  // A press on a bar gives no event at all, unlike the move below.
  EXPECT_FALSE(intoViewport(down, viewport));

  WindowEvent move{WindowEvent::Kind::FingerMove, 1900, -5};
  auto held = intoViewport(move, viewport);
  ASSERT_TRUE(held);
  // 1900 - 360 is 1540, held at the right edge of 1280, and -5 is held at 0. A finger that slides
  // off the picture thus still reports a position.
  EXPECT_EQ(held->x, 1280);
  EXPECT_EQ(held->y, 0);

  WindowEvent key{WindowEvent::Kind::KeyDown};
  key.key = "F11";
  // A key event has no place in the window and passes through with its key intact.
  EXPECT_EQ(intoViewport(key, viewport)->key, "F11");
}

}  // namespace
