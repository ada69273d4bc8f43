#pragma once
// Splits a polygon collider's outline into the convex pieces the physics engine takes, and
// tells which pieces are too small to stand as a shape.
#include <vector>

#include "platform/math.h"

namespace playtown::convex {

// Pieces closer than this are one point, as the physics engine welds them.
constexpr float kWeldDistance = 0.0025f;
// A piece with less area than this is no shape (the engine cannot weigh it).
constexpr float kMinArea = 1e-5f;
constexpr std::size_t kMaxPieceVertices = 8;

float signedArea(const std::vector<Vec2>& points);
// Counter-clockwise, convex, at most kMaxPieceVertices corners after welding, with area.
bool isUsablePiece(const std::vector<Vec2>& points);
// The outline, welded and made counter-clockwise, as one piece when it is convex and small
// enough, else as triangles by ear clipping. Empty when the outline has no area or its edges
// cross.
std::vector<std::vector<Vec2>> pieces(const std::vector<Vec2>& outline);

}  // namespace playtown::convex
