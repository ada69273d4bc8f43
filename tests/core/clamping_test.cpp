#include "core/clamping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace playtown;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Clamping, HoldsToTheLimitsAndGivesOneOfThemWhenTheyCross) {
  struct Case {
    const char* what;
    float v, lo, hi, expected;
  };
  const Case cases[] = {
      {"inside", 1.5f, -2, 3, 1.5f},
      {"below", -7, -2, 3, -2},
      {"above", 9, -2, 3, 3},
      {"on a limit", 3, -2, 3, 3},
      // A background narrower than the view: the lower limit lies above the upper one.
      {"crossed, below both", -5, 2, -2, 2},
      {"crossed, between", 0, 2, -2, 2},
      {"crossed, above both", 5, 2, -2, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(clampLowFirst(c.v, c.lo, c.hi), c.expected) << c.what;
}

TEST(Clamping, OrderSumsSaturateAtBothEnds) {
  EXPECT_EQ(saturatedSum(40, 2), 42);
  EXPECT_EQ(saturatedSum(kMax, 1), kMax);
  EXPECT_EQ(saturatedSum(kMin, -1), kMin);
  // A shift wider than the whole range (from the lowest order to the highest) still lands.
  EXPECT_EQ(saturatedSum(kMax, static_cast<long long>(kMax) - kMin), kMax);
  EXPECT_EQ(saturatedSum(kMax, static_cast<long long>(kMin) - kMax), kMin);
}

}  // namespace
