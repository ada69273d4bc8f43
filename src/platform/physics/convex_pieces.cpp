/*
 * Cleans an outline, rejects it if it is degenerate or crosses itself, and returns it whole or cut
 * into triangles. The sign of one cross product drives the turn, crossing and containment tests.
 * The convexity test and the ear clipping rely on counter-clockwise order, so pieces reverses a
 * clockwise ring before either runs. No state is kept between calls.
 */
#include "platform/physics/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace playtown::convex {

namespace {

// Twice the signed area of triangle o, a, b, positive when b lies left of the line from o to a:
// (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops points that repeat their predecessor and corners that lie on a straight edge.
std::vector<Vec2> tidy(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  for (Vec2 p : in)
    if (out.empty() || distance(out.back(), p) > kWeldDistance) out.push_back(p);
  while (out.size() > 1 && distance(out.front(), out.back()) <= kWeldDistance) out.pop_back();
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
      Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
      float len = distance(a, b) * distance(b, c);
      // The cross product over both edge lengths is the sine of the turn, so the limit does not
      // depend on the outline's size. A spike that doubles straight back has no sine either and
      // goes too.
      if (std::fabs(cross(a, b, c)) <= 1e-6f * len) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // The erase gives both neighbours a new corner to test, so the scan starts over.
        break;
      }
    }
  }
  return out;
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on segment pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // A zero puts an end on the other segment's line, which counts only within that segment. An
  // outline that merely touches itself is therefore rejected too.
  return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
         (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

bool isSimple(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

bool allLeftTurns(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

std::vector<std::vector<Vec2>> earClip(std::vector<Vec2> ring) {
  std::vector<std::vector<Vec2>> out;
  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size() && !clipped; ++i) {
      const std::size_t n = ring.size();
      Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        // insideTriangle counts the border as inside, so a corner at the same spot as a, b or c
        // would block the ear.
        if (ring[j] == a || ring[j] == b || ring[j] == c) continue;
        if (insideTriangle(ring[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // Each clip removes one corner, so the loop ends. A pass without an ear gives up the whole
    // ring, including the triangles already cut.
    if (!clipped) return {};
  }
  if (ring.size() == 3 && signedArea(ring) > 0) out.push_back(ring);
  return out;
}

}  // namespace

float signedArea(const std::vector<Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    // The unit square from (0,0) sums 0 + 1 + 1 + 0 = 2, so its area is 1; clockwise it would be
    // -1.
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool isUsablePiece(const std::vector<Vec2>& p) {
  if (p.size() < 3 || p.size() > kMaxPieceVertices) return false;
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (distance(p[i], p[j]) <= kWeldDistance) return false;
  // Unlike allLeftTurns, this lets a straight corner pass.
  for (std::size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return signedArea(p) > kMinArea;
}

std::vector<std::vector<Vec2>> pieces(const std::vector<Vec2>& outline) {
  std::vector<Vec2> ring = tidy(outline);
  if (ring.size() < 3 || !isSimple(ring)) return {};
  float area = signedArea(ring);
  if (std::fabs(area) <= kMinArea) return {};
  if (area < 0) std::reverse(ring.begin(), ring.end());
  if (ring.size() <= kMaxPieceVertices && allLeftTurns(ring)) return {ring};
  std::vector<std::vector<Vec2>> triangles = earClip(ring);
  // Ears can be slivers with welded corners or next to no area, so each triangle is tested on its
  // own.
  std::erase_if(triangles, [](const std::vector<Vec2>& t) { return !isUsablePiece(t); });
  return triangles;
}

}  // namespace playtown::convex
