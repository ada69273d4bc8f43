#pragma once
// Building blocks for the game's sound effects and music: mono float buffers at 44.1 kHz,
// a seeded noise source, gentle envelopes and one-pole filters. Header-only so the tests
// compile the same synthesis the generator runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace playtown::soundgen {

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

inline std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

// White noise in [-1, 1] from xorshift32: the same seed gives the same sound on every build.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }

 private:
  std::uint32_t state_;
};

// Low-pass with one pole; cutoff in Hz. Softens noise and edges.
class LowPass {
 public:
  explicit LowPass(double cutoff) { setCutoff(cutoff); }
  void setCutoff(double cutoff) { a_ = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate); }
  float operator()(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
  }

 private:
  double a_ = 1, y_ = 0;
};

// A band of noise around a centre frequency (state-variable filter), for airy sounds.
class BandPass {
 public:
  float operator()(float x, double centre, double q) {
    double f = 2 * std::sin(std::numbers::pi * std::min(centre, kSampleRate / 6.0) / kSampleRate);
    low_ += f * band_;
    double high = x - low_ - band_ / q;
    band_ += f * high;
    return static_cast<float>(band_);
  }

 private:
  double low_ = 0, band_ = 0;
};

// Raised-cosine rise over `attack` seconds then exponential fall with time constant `decay`,
// faded to silence over the last `tail` seconds of `length`: no hard edge anywhere.
inline double envelope(double t, double attack, double decay, double length, double tail = 0.01) {
  if (t < 0 || t >= length) return 0;
  double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
  double fall = t < attack ? 1.0 : std::exp(-(t - attack) / decay);
  double end = length - t < tail ? (length - t) / tail : 1.0;
  return rise * fall * end;
}

// A tone whose frequency follows `freq(t)` (Hz) with harmonic weights `partials`, added into
// `out` from `start` seconds with the given envelope and gain. Samples past the end of `out`
// wrap to its start when `wrap` is set, which keeps a music loop seamless.
template <class FreqFn>
void addTone(Buffer& out, double start, double length, double attack, double decay, float gain, FreqFn freq,
             const std::vector<float>& partials, bool wrap = false) {
  std::size_t first = samplesFor(start), count = samplesFor(length);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    phase += kTwoPi * freq(t) / kSampleRate;
    double v = 0;
    for (std::size_t h = 0; h < partials.size(); ++h)
      v += partials[h] * std::sin(phase * static_cast<double>(h + 1));
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap || out.empty()) break;
      at %= out.size();
    }
    out[at] += static_cast<float>(gain * envelope(t, attack, decay, length) * v);
  }
}

inline double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace playtown::soundgen
