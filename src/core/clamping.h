#pragma once
// The bounds the game holds positions and draw orders to.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace playtown {

// v held to [lo, hi], testing the lower bound first. It never asserts lo <= hi (std::clamp
// would): limits that cross (a background or a bar narrower than the view, a drag rectangle set
// up the wrong way round) still give a position, one of the two limits.
constexpr float clampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// a + b, saturating at the ends of the 32-bit range instead of wrapping around: draw orders far
// outside any place stay at the end they ran into.
constexpr std::int32_t saturatedSum(long long a, long long b) {
  return static_cast<std::int32_t>(std::clamp<long long>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

}  // namespace playtown
