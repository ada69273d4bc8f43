/*
 * Pins down the number sequences, range bounds and reseeding of the random source. Expected values
 * are written out in full, so a change in the generator or in the mapping from raw draws to ranges
 * shows up as a mismatch. Other tests draw thousands of values and check the bounds and the
 * extremes reached. One test compares two equally seeded generators to show which calls consume no
 * state, and the last works on the process-wide source, whose state outlives the test.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace playtown {
namespace {

// Reference values of xoshiro256** seeded through splitmix64. A change here changes every
// recorded replay.
TEST(RandomTest, SeedsReplayAFixedSequence) {
  struct Case {
    uint64_t seed;
    std::vector<uint64_t> first;
  };
  const Case cases[] = {
      {1, {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull, 0x642e1c7bc266a3a7ull}},
      {12345, {0xbe6a36374160d49bull, 0x214aaa0637a688c6ull, 0xf69d16de9954d388ull, 0x0c60048c4e96e033ull}},
  };
  for (const Case& c : cases) {
    Random fresh(c.seed);
    Random reseeded(99);
    // A draw from another seed comes first, so the sequence can only match if reseed discards the
    // old state completely.
    reseeded.nextU64();
    reseeded.reseed(c.seed);
    EXPECT_EQ(reseeded.seed(), c.seed);
    for (uint64_t expected : c.first) {
      EXPECT_EQ(fresh.nextU64(), expected) << "seed " << c.seed;
      EXPECT_EQ(reseeded.nextU64(), expected) << "reseeded to " << c.seed;
    }
  }
  EXPECT_EQ(Random().seed(), 1u);
}

TEST(RandomTest, IntRangeMappingIsFixed) {
  Random random(42);
  std::vector<int> draws;
  for (int i = 0; i < 12; ++i) draws.push_back(random.range(0, 10));
  EXPECT_EQ(draws, (std::vector<int>{0, 3, 6, 9, 9, 7, 7, 8, 7, 5, 6, 2}));
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesBothEnds) {
  struct Case {
    int min, max;
  };
  // Bounds cover a range across zero, a width of one where 7 is the only possible result, and both
  // ends of int.
  const Case cases[] = {{0, 10}, {-3, 3}, {7, 8}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  Random random(7);
  for (const Case& c : cases) {
    // Starting from swapped extremes makes the first draw replace both.
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 10'000; ++i) {
      const int draw = random.range(c.min, c.max);
      ASSERT_GE(draw, c.min);
      ASSERT_LT(draw, c.max);
      lowest = std::min(lowest, draw);
      highest = std::max(highest, draw);
    }
    EXPECT_EQ(lowest, c.min) << "[" << c.min << ", " << c.max << ")";
    EXPECT_EQ(highest, c.max - 1) << "[" << c.min << ", " << c.max << ")";
  }
  // The width here is 4294967295, which does not fit in an int. Only the upper bound needs a
  // check, since no int lies below INT_MIN.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(random.range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinInclusiveBounds) {
  struct Case {
    float min, max;
  };
  const float maxFloat = std::numeric_limits<float>::max();
  // The third case has two neighbouring floats with nothing between them; the width of the last
  // overflows float.
  const Case cases[] = {{0, 1}, {-2.5f, 4}, {1, std::nextafter(1.0f, 2.0f)}, {-maxFloat, maxFloat}};
  Random random(3);
  for (const Case& c : cases) {
    float lowest = c.max, highest = c.min;
    for (int i = 0; i < 10'000; ++i) {
      const float draw = random.range(c.min, c.max);
      ASSERT_GE(draw, c.min);
      ASSERT_LE(draw, c.max);
      lowest = std::min(lowest, draw);
      highest = std::max(highest, draw);
    }
    // Spread over the whole range, not bunched at one end.
    const double margin = (double{c.max} - double{c.min}) * 0.01;
    // The margin is one percent of the width in double: for -2.5 to 4 it is 0.065, so some draw
    // must be at or below -2.435. For the neighbouring floats it forces both bounds to be drawn
    // exactly.
    EXPECT_LE(lowest, c.min + margin) << c.min << ", " << c.max;
    EXPECT_GE(highest, c.max - margin) << c.min << ", " << c.max;
  }
  for (int i = 0; i < 10'000; ++i) {
    const float draw = random.value();
    ASSERT_GE(draw, 0.0f);
    ASSERT_LE(draw, 1.0f);
  }
}

TEST(RandomTest, EmptyOrReversedRangeReturnsMinWithoutDrawing) {
  Random random(5);
  Random untouched(5);
  EXPECT_EQ(random.range(4, 4), 4);
  EXPECT_EQ(random.range(4, -2), 4);
  EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.range(2.0f, -1.0f), 2.0f);
  // Equal next values prove that the four calls above left the generator's state alone.
  EXPECT_EQ(random.nextU64(), untouched.nextU64());
}

TEST(RandomTest, ProcessWideSourceFollowsReseed) {
  playtown::random().reseed(12345);
  EXPECT_EQ(playtown::random().seed(), 12345u);
  EXPECT_EQ(playtown::random().nextU64(), 0xbe6a36374160d49bull);
  // Restores the seed a default-constructed generator has, because later tests in the process
  // share this source.
  playtown::random().reseed(1);
}

}  // namespace
}  // namespace playtown
