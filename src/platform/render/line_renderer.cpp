/*
 * Draws a polyline through a list of points. Drawing takes the points to world space, then to
 * pixels through the render context, and hands them to Graphics with one width and two end
 * colours. Reads and writes by index are bounds-checked against the current point count.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render/sorting_layers.h"

namespace playtown {

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
  t.field("points", &LineRenderer::points)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("sortingLayerName", &LineRenderer::sortingLayerName)
      .field("sortingOrder", &LineRenderer::sortingOrder_);
}

void LineRenderer::setPositionCount(int count) {
  // A negative count empties the line; shrinking drops points from the end and keeps the rest.
  points.resize(static_cast<std::size_t>(std::max(count, 0)));
}

Vec3 LineRenderer::position(int index) const {
  return index >= 0 && index < positionCount() ? points[static_cast<std::size_t>(index)] : Vec3{};
}

void LineRenderer::setPosition(int index, Vec3 point) {
  if (index < 0 || index >= positionCount()) {
    logWarning("LineRenderer on \"" + object().path() + "\": no point " + std::to_string(index) + " of " +
               std::to_string(positionCount()));
    return;
  }
  points[static_cast<std::size_t>(index)] = point;
}

std::vector<Vec2> LineRenderer::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  if (useWorldSpace) {
    for (Vec3 p : points) out.push_back(p.xy());
  } else {
    // Fetched once for all points; the z of each point is dropped.
    Affine2 world = object().worldMatrix();
    for (Vec3 p : points) out.push_back(world.apply(p.xy()));
  }
  return out;
}

int LineRenderer::sortingLayer() const { return resolveSortingLayer(sortingLayerName); }

void LineRenderer::draw(RenderContext& context) {
  // A single point has no segment to draw.
  if (points.size() < 2) return;
  std::vector<Vec2> pixels = worldPoints();
  for (Vec2& p : pixels) p = context.worldToPixel(p);
  // The width is scaled to pixels like the points: widths 0.2 and 0.4 at 100 pixels per unit draw
  // 30 pixels wide.
  context.graphics.drawPolyline(pixels, drawnWidth() * context.pixelsPerUnit, startColor, endColor);
}

}  // namespace playtown

using playtown::LineRenderer;
PLAYTOWN_REGISTER_COMPONENT(LineRenderer)
