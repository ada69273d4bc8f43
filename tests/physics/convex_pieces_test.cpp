/*
 * Checks that an outline is split into the expected number of usable convex pieces whose signed
 * areas add up to the area of the outline. Outlines that enclose nothing usable must give no
 * pieces at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/convex_pieces.h"

using namespace playtown;

namespace {

struct OutlineCase {
  const char* label;
  std::vector<Vec2> outline;
  std::size_t pieces;
  float area;
};

class ConvexPiecesTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexPiecesTest, SplitsIntoUsablePiecesCoveringTheOutline) {
  const OutlineCase& c = GetParam();
  auto pieces = convex::pieces(c.outline);
  EXPECT_EQ(pieces.size(), c.pieces);
  float total = 0;
  for (const auto& p : pieces) {
    EXPECT_TRUE(convex::isUsablePiece(p));
    // Signed areas are summed, so a piece wound the wrong way would lower the total.
    total += convex::signedArea(p);
  }
  EXPECT_NEAR(total, c.area, 1e-4f);
}

// Corners lie on a circle of radius 1, counter-clockwise from (1, 0).
std::vector<Vec2> regular(int corners) {
  std::vector<Vec2> out;
  for (int i = 0; i < corners; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
    out.push_back({std::cos(a), std::sin(a)});
  }
  return out;
}

// The L is a 2 by 2 square less a unit corner, area 3. Twelve corners on the unit circle give 12 *
// 0.5 * sin(30°) = 3.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPiecesTest,
    ::testing::Values(OutlineCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
                      OutlineCase{"clockwise_square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
                      OutlineCase{"repeated_and_straight_corners",
                                  {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
                                  1,
                                  1},
                      OutlineCase{"l_shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
                      OutlineCase{"twelve_sided", regular(12), 10, 3.0f},
                      OutlineCase{"crossing_edges", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 0},
                      OutlineCase{"flat", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
                      OutlineCase{"two_points", {{0, 0}, {1, 0}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
