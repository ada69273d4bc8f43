#include "platform/random.h"

#include <algorithm>

namespace playtown {

namespace {

uint64_t splitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { reseed(seed); }

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
  uint64_t x = seed;
  for (uint64_t& word : state_) word = splitMix64(x);
}

uint64_t Random::nextU64() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Lemire's multiply-and-reject on 32 bits: no modulo bias, and the same draws on every platform.
  const uint32_t span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{minInclusive});
  uint64_t product = (nextU64() >> 32) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = (nextU64() >> 32) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(product >> 32));
}

float Random::value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
  constexpr float kMaxDraw = 16777215.0f;
  return static_cast<float>(nextU64() >> 40) / kMaxDraw;
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // In double, so a span wider than the float range does not overflow; the clamp keeps
  // rounding from stepping past either end.
  const double span = double{maxInclusive} - double{minInclusive};
  const float result = static_cast<float>(double{minInclusive} + span * double{value()});
  return std::clamp(result, minInclusive, maxInclusive);
}

Random& random() {
  static Random source;
  return source;
}

}  // namespace playtown
