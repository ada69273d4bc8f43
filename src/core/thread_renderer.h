#pragma once
// Draws a thread (a balloon's string, a toy's cord) as a line through a list of points: every
// frame the line's vertices follow the points wherever they are.
#include <cstdint>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/type_registry.h"

namespace playtown {

class ThreadRenderer : public Component {
 public:
  static void describe(TypeBuilder<ThreadRenderer>& t);

  // The points the line passes through, first to last (scene file).
  std::vector<Ref<SceneObject>> arrayOfThreadPoints;
  // The line renderer on the same object, taken at start.
  Ref<LineRenderer> myThreadRenderer;
  // The number of points.
  std::int32_t length = 0;

  // Sets every vertex to the world position of its point now.
  void followPoints();

 protected:
  void start() override;
  // After tweens and animations, so the thread meets its prop where the prop ends up this frame.
  void lateUpdate() override;
};

}  // namespace playtown
