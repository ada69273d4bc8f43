#pragma once
// The game's one source of randomness. The generator (xoshiro256**, seeded through splitmix64)
// and the mapping to ranges are our own, so a seed replays the same run with any compiler and
// standard library.
#include <cstdint>

namespace playtown {

class Random {
 public:
  explicit Random(uint64_t seed = 1);

  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Uniform in [minInclusive, maxExclusive): the int maximum is never returned.
  // maxExclusive <= minInclusive returns minInclusive without drawing.
  int range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive]: the float maximum can be returned.
  // maxInclusive <= minInclusive returns minInclusive without drawing.
  float range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float value();
  uint64_t nextU64();

 private:
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

// The process-wide source; the command line's --seed reseeds it. Call it as playtown::random()
// outside the namespace: POSIX declares a ::random() of its own.
Random& random();

}  // namespace playtown
