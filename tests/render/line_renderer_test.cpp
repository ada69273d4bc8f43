/*
 * Checks that a line is drawn through its points with the right width, colours, space and sorting,
 * and that its point list guards its bounds. The drawing tests set the line up, render a frame
 * through a camera and read back the colour at world points, where the camera's blue background
 * means nothing was drawn. A changed field shows only after another render, since the pixels are
 * those of the last frame.
 */
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "render/render_run.h"

namespace playtown::testing {
namespace {

// A white, level line from x -1 to 1, 0.2 wide. The count is set before the points because a point
// outside the count is refused.
LineRenderer& addLine(RenderRun& run, const char* name) {
  LineRenderer& line = run.scene().createObject(name).addComponent<LineRenderer>();
  line.setPositionCount(2);
  line.setPosition(0, {-1, 0, 0});
  line.setPosition(1, {1, 0, 0});
  line.startWidth = line.endWidth = 0.2f;
  return line;
}

TEST(LineRenderer, DrawsThroughItsPointsWithItsWidthAndGradient) {
  RenderRun run;
  run.addCamera();
  LineRenderer& line = addLine(run, "Thread");
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 1, 0, 1};
  run.render();
  EXPECT_TRUE(near(run.at({-0.98f, 0}), kRed, 8)) << run.at({-0.98f, 0});
  EXPECT_TRUE(near(run.at({0.98f, 0}), kGreen, 8)) << run.at({0.98f, 0});
  EXPECT_TRUE(near(run.at({0, 0}), {128, 128, 0}, 8)) << "half way along, half way between";
  // The width of 0.2 reaches 0.1 to either side of the centre line, so 0.08 is on the line and
  // 0.13 is off it.
  EXPECT_TRUE(near(run.at({0, 0.08f}), {128, 128, 0}, 8)) << "within half the width";
  EXPECT_EQ(run.at({0, 0.13f}), kBlue) << "beyond half the width";
  EXPECT_EQ(run.at({1.1f, 0}), kBlue) << "past the last point";
}

TEST(LineRenderer, LocalPointsFollowTheObjectAndWorldPointsDoNot) {
  RenderRun run;
  run.addCamera();
  LineRenderer& line = addLine(run, "Thread");
  line.object().setPosition({0, 0.5f, 0});
  run.render();
  EXPECT_EQ(run.at({0, 0}), kWhite) << "world-space points stay put";
  line.useWorldSpace = false;
  run.render();
  EXPECT_EQ(run.at({0, 0}), kBlue);
  EXPECT_EQ(run.at({0, 0.5f}), kWhite);
  EXPECT_EQ(line.worldPoints().front(), (Vec2{-1, 0.5f}));
}

TEST(LineRenderer, SortsWithTheSpritesOnItsLayer) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& prop = run.addSprite("Prop", "render_red.svg", {});
  prop.sortingLayerName = "Default_Layer";
  prop.setSortingOrder(50);
  LineRenderer& line = addLine(run, "Thread");
  line.sortingLayerName = "Default_Layer";
  run.render();
  EXPECT_EQ(run.at({0, 0}), kRed) << "order 0 is behind the prop's 50";
  line.sortingLayerName = "Drag_Layer";  // what pressing a thread handler does
  run.render();
  EXPECT_EQ(run.at({0, 0}), kWhite);
}

TEST(LineRenderer, PointsOutsideTheCountAreRefusedAndLogged) {
  RenderRun run;
  LineRenderer& line = addLine(run, "Thread");
  // Drops what was logged before, so that the count below starts with the two refused writes.
  logSink().clear();
  line.setPosition(2, {5, 5, 0});
  line.setPosition(-1, {5, 5, 0});
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.position(2), (Vec3{}));
  int warnings = 0;
  for (const LogLine& l : logSink().lines())
    if (l.level == LogLevel::Warning && l.text.find("\"Thread\"") != std::string::npos) ++warnings;
  // One warning for each refused write. The read of point 2 was outside the count too, but it
  // gives a zero point without a warning naming the line.
  EXPECT_EQ(warnings, 2);

  line.setPositionCount(4);
  EXPECT_EQ(line.position(1), (Vec3{1, 0, 0})) << "growing keeps the points there were";
  EXPECT_EQ(line.position(3), (Vec3{}));
  // A negative count is taken as zero and empties the line.
  line.setPositionCount(-3);
  EXPECT_EQ(line.positionCount(), 0);
  run.addCamera();
  run.render();  // nothing to draw, and no harm
  EXPECT_EQ(run.at({0, 0}), kBlue);
}

}  // namespace
}  // namespace playtown::testing
