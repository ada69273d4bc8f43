#include "core/draw_order.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace playtown {

int lowestSpriteOrder(const SceneObject& root) {
  int lowest = std::numeric_limits<int>::max();
  forEachInHierarchy<SpriteRenderer>(root, true,
                                     [&](SpriteRenderer& s) { lowest = std::min(lowest, s.sortingOrder()); });
  return lowest == std::numeric_limits<int>::max() ? 0 : lowest;
}

int highestSpriteOrder(const SceneObject& root) {
  int highest = std::numeric_limits<int>::min();
  forEachInHierarchy<SpriteRenderer>(
      root, true, [&](SpriteRenderer& s) { highest = std::max(highest, s.sortingOrder()); });
  return highest == std::numeric_limits<int>::min() ? 0 : highest;
}

void setPropLayer(const SceneObject& prop, PropRenderers which, std::string_view sortingLayer) {
  forEachPropRenderer(prop, which,
                      [&](auto& renderer) { renderer.sortingLayerName = std::string(sortingLayer); });
}

namespace {
std::int64_t truncated(double v) {
  constexpr double lo = std::numeric_limits<std::int32_t>::min(),
                   hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(std::clamp(std::trunc(v), lo, hi));
}
}  // namespace

int depthOrder(float halfScreenHeight, float worldY) {
  // 10 * y in float, as the game has always computed it: -2.5 gives exactly -25.
  std::int64_t d = std::llabs(truncated(halfScreenHeight) - truncated(10.0f * worldY));
  return static_cast<int>(std::min<std::int64_t>(d, std::numeric_limits<std::int32_t>::max()));
}

void sortHighestFirst(std::vector<int>& order, std::vector<float>& heights) {
  // Pass i carries the item of position i along the later positions; at each strictly higher
  // item the two swap, and the carried one goes on. That is the pairwise exchange exactly, but
  // written without branches: a place's heights swap thousands of times in one pass (about
  // 10,000 swaps for 300 props), and each would otherwise be a mispredicted jump.
  assert(order.size() == heights.size());
  const std::size_t n = order.size();
  int* items = order.data();
  float* h = heights.data();
  for (std::size_t i = 0; i < n; ++i) {
    float carried = h[i];
    int carriedItem = items[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      const float other = h[j];
      const int otherItem = items[j];
      const bool swap = carried < other;
      h[j] = swap ? carried : other;
      items[j] = swap ? carriedItem : otherItem;
      carried = swap ? other : carried;
      carriedItem = swap ? otherItem : carriedItem;
    }
    h[i] = carried;
    items[i] = carriedItem;
  }
}

}  // namespace playtown
