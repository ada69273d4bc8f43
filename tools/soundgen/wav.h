#pragma once
// Turning a synthesised buffer into a 16-bit mono WAV file's bytes, normalised to a peak.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

namespace playtown::soundgen {

inline float peakOf(const Buffer& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Scales the buffer so its loudest sample sits at `peakDb` dBFS (never above: values are
// rounded toward zero) and encodes it as RIFF/WAVE PCM.
inline std::vector<std::uint8_t> encodeWav(const Buffer& samples, float peakDb) {
  float peak = peakOf(samples);
  double gain = peak > 0 ? std::pow(10.0, peakDb / 20.0) * 32767.0 / peak : 0.0;
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> bytes(44 + dataBytes);
  std::size_t at = 0;
  auto put16 = [&](std::uint32_t v) {
    bytes[at++] = static_cast<std::uint8_t>(v & 0xff);
    bytes[at++] = static_cast<std::uint8_t>((v >> 8) & 0xff);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xffff);
    put16(v >> 16);
  };
  auto tag = [&](const char* id) {
    for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<std::uint8_t>(id[i]);
  };
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float s : samples) {
    auto v = static_cast<std::int16_t>(std::trunc(s * gain));
    put16(static_cast<std::uint16_t>(v));
  }
  return bytes;
}

}  // namespace playtown::soundgen
