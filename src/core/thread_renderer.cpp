/*
 * Sizes a line to its list of points at start, then copies the points' positions into its vertices
 * in each late update.
 */
#include "core/thread_renderer.h"

#include <algorithm>

namespace playtown {

void ThreadRenderer::describe(TypeBuilder<ThreadRenderer>& t) {
  t.field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints)
      .field("myThreadRenderer", &ThreadRenderer::myThreadRenderer)
      .field("length", &ThreadRenderer::length);
}

void ThreadRenderer::start() {
  myThreadRenderer = object().getComponent<LineRenderer>();
  // Fixed from here on: a point added to the list later gets no vertex, and the list must not
  // become shorter, since followPoints indexes it up to this length.
  length = static_cast<std::int32_t>(arrayOfThreadPoints.size());
  if (myThreadRenderer) myThreadRenderer->setPositionCount(length);
  followPoints();
}

void ThreadRenderer::lateUpdate() { followPoints(); }

void ThreadRenderer::followPoints() {
  if (!myThreadRenderer) return;
  const std::int32_t count = std::min(length, myThreadRenderer->positionCount());
  for (std::int32_t i = 0; i < count; ++i)
    // A point removed from the scene leaves its vertex where it was last seen.
    if (SceneObject* point = arrayOfThreadPoints[static_cast<std::size_t>(i)].get())
      myThreadRenderer->setPosition(i, point->position());
}

PLAYTOWN_REGISTER_COMPONENT(ThreadRenderer)

}  // namespace playtown
