#pragma once
// A line through points, its colour running from startColor to endColor along its length. The
// Graphics draws one width per line, so the line is drawn with the average of startWidth and
// endWidth. Points are in world units; with useWorldSpace false they are local to the object
// and follow its transform. Widths are world units and do not follow the object's scale.
#include <span>
#include <string>
#include <vector>

#include "platform/render/renderable.h"
#include "platform/type_registry.h"

namespace playtown {

class LineRenderer : public Component, public Renderable {
 public:
  static void describe(TypeBuilder<LineRenderer>& t);

  std::vector<Vec3> points;
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor, endColor;
  std::string sortingLayerName = "Default";

  int positionCount() const { return static_cast<int>(points.size()); }
  // New points are at the origin.
  void setPositionCount(int count);
  Vec3 position(int index) const;  // {0, 0, 0} outside 0..positionCount()-1
  // An index outside 0..positionCount()-1 changes nothing and is logged.
  void setPosition(int index, Vec3 point);
  void setPositions(std::span<const Vec3> list) { points.assign(list.begin(), list.end()); }

  float drawnWidth() const { return (startWidth + endWidth) / 2; }
  std::vector<Vec2> worldPoints() const;

  int sortingLayer() const override;
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  void draw(RenderContext& context) override;

 private:
  int sortingOrder_ = 0;
};

}  // namespace playtown
