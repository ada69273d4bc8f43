/*
 * Builds the line in three passes: drop unusable points, measure the distance along the rest, then
 * emit a left and a right vertex per point and join neighbouring pairs with two triangles.
 */
#include "platform/sdl/polyline_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/sdl_color.h"

namespace playtown {
namespace {

// As SVG's default: a sharper joint is cut short instead of spiking far past the line.
constexpr float kMiterLimit = 4;

// The points must differ, or this divides by zero. From (0, 0) to (10, 0) it gives (0, 1).
Vec2 unitNormal(Vec2 from, Vec2 to) {
  Vec2 d = to - from;
  float len = d.length();
  return {-d.y / len, d.x / len};
}

}  // namespace

void appendPolylineMesh(std::span<const Vec2> points, float width, Color start, Color end, Mesh& mesh) {
  // Written as a negation so that NaN is refused too.
  if (!(width > 0) || !std::isfinite(width)) return;
  std::vector<Vec2> pts;
  pts.reserve(points.size());
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Measured from the last kept point, so every remaining segment, and the total, has a length
    // to divide by.
    if (!pts.empty() && distance(pts.back(), p) < 1e-3f) continue;
    pts.push_back(p);
  }
  if (pts.size() < 2) return;

  std::vector<float> along(pts.size(), 0);
  for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + distance(pts[i - 1], pts[i]);
  float total = along.back();

  float half = width / 2;
  int base = static_cast<int>(mesh.vertices.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vec2 offset;
    if (i == 0) {
      offset = unitNormal(pts[0], pts[1]) * half;
    } else if (i + 1 == pts.size()) {
      offset = unitNormal(pts[i - 1], pts[i]) * half;
    } else {
      Vec2 before = unitNormal(pts[i - 1], pts[i]), after = unitNormal(pts[i], pts[i + 1]);
      Vec2 sum = before + after;
      float len = sum.length();
      if (len < 1e-4f) {
        offset = before * half;  // the line turns straight back
      } else {
        Vec2 miter = sum / len;
        // Stretching by 1 / cosHalf keeps both edges half a width from the centre line: a 90
        // degree turn at width 10 gives 5 * 1.414 = 7.07.
        float cosHalf = miter.dot(after);
        offset = miter * (half * std::min(1.0f / cosHalf, kMiterLimit));
      }
    }
    SDL_Color c = toSdlColor(lerp(start, end, along[i] / total));
    Vec2 left = pts[i] + offset, right = pts[i] - offset;
    mesh.vertices.push_back({{left.x, left.y}, c, {0, 0}});
    mesh.vertices.push_back({{right.x, right.y}, c, {0, 0}});
  }
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
    // Point i owns vertices base + 2i and base + 2i + 1; base skips what the mesh already held.
    int a = base + 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace playtown
