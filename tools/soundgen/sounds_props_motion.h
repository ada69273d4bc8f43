#pragma once
// The sounds of switches, doors, curtains and animated props. The running sounds (fan, clock,
// engine, hooves) loop: each is built of beats that start and end in silence, a whole number of
// them to a loop, so the loop joins without a seam.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// A wooden knock: a short low tone with a bright tap on top, for hooves and latches.
inline void addKnock(Buffer& out, double at, double pitch, float gain, std::uint32_t seed) {
  addTone(out, at, 0.09, 0.0015, 0.018, gain,
          [&](double t) { return pitch * (1 + 0.3 * std::exp(-t / 0.01)); }, {1.0f, 0.35f, 0.12f});
  Noise noise(seed);
  LowPass soft(4000);
  const std::size_t first = samplesFor(at);
  for (std::size_t i = 0; i < samplesFor(0.02) && first + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[first + i] += 0.4f * gain * soft(noise.next()) * static_cast<float>(envelope(t, 0.0015, 0.004, 0.02));
  }
}

// A door bell: "ding-dong", two bright bell notes with a soft shimmer, the second lower.
inline Buffer makeDoorBell() {
  Buffer out(samplesFor(1.6));
  const std::vector<float> bell{1.0f, 0.0f, 0.5f, 0.0f, 0.25f, 0.0f, 0.1f};
  addTone(
      out, 0, 0.9, 0.003, 0.3, 1.0f,
      [](double t) { return noteHz(88) * (1 + 0.002 * std::sin(kTwoPi * 5 * t)); }, bell);
  addTone(
      out, 0.42, 1.18, 0.003, 0.4, 0.9f,
      [](double t) { return noteHz(84) * (1 + 0.002 * std::sin(kTwoPi * 5 * t)); }, bell);
  return out;
}

// A door swinging open: a soft wooden creak that glides up, after the latch clicks.
inline Buffer makeDoorOpen() {
  Buffer out(samplesFor(0.7));
  addKnock(out, 0.002, 900, 0.6f, 31);
  addTone(out, 0.08, 0.6, 0.06, 0.35, 0.45f,
          [](double t) { return 260 + 180 * t + 25 * std::sin(kTwoPi * 31 * t); }, {1.0f, 0.5f, 0.3f, 0.15f});
  return out;
}

// A door closing: a soft thump of the door in its frame and the latch falling in.
inline Buffer makeDoorClose() {
  Buffer out(samplesFor(0.45));
  addTone(out, 0.002, 0.3, 0.004, 0.06, 1.0f, [](double t) { return 110 + 60 * std::exp(-t / 0.03); },
          {1.0f, 0.4f, 0.15f});
  addKnock(out, 0.11, 1200, 0.45f, 37);
  return out;
}

// Curtains drawn along their rail: a swish of cloth and the rings' tiny rattle.
inline Buffer makeCurtain() {
  const double length = 0.8;
  Buffer out(samplesFor(length));
  Noise noise(41);
  BandPass band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate, u = t / length;
    double shape = std::sin(std::numbers::pi * u);
    out[i] = static_cast<float>(0.8 * shape * shape * band(noise.next(), 900 + 1600 * u, 1.2));
  }
  for (int ring = 0; ring < 5; ++ring)
    addTone(out, 0.08 + 0.13 * ring, 0.05, 0.0015, 0.01, 0.12f, [](double) { return 3100.0; }, {1.0f});
  return out;
}

// A light switch: a crisp plastic click, pressed and let go.
inline Buffer makeSwitchClick() {
  Buffer out(samplesFor(0.12));
  addTone(out, 0.002, 0.05, 0.0015, 0.006, 1.0f, [](double) { return 2400.0; }, {1.0f, 0.3f});
  addTone(out, 0.002, 0.06, 0.0015, 0.012, 0.5f, [](double) { return 700.0; }, {1.0f});
  addTone(out, 0.055, 0.05, 0.0015, 0.006, 0.5f, [](double) { return 2900.0; }, {1.0f});
  return out;
}

// A fan turning: soft air and a low hum that swell with each pass of the blades, eight passes a
// loop of two seconds.
inline Buffer makeFanHum() {
  const double length = 2.0;
  constexpr int kPasses = 8;
  Buffer out(samplesFor(length));
  Noise noise(43);
  LowPass soft(900);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double swell = 0.5 - 0.5 * std::cos(kTwoPi * kPasses * t / length);
    double hum = 0.5 * std::sin(kTwoPi * 110 * t) + 0.2 * std::sin(kTwoPi * 220 * t);
    out[i] = static_cast<float>(swell * (0.8 * soft(noise.next()) + 0.35 * hum));
  }
  return out;
}

// A clock: "tick" and a lower "tock", a second for the pair.
inline Buffer makeClockTick() {
  Buffer out(samplesFor(1.0));
  addKnock(out, 0.002, 1900, 1.0f, 47);
  addKnock(out, 0.5, 1400, 0.8f, 53);
  return out;
}

// A toy engine: a round putt-putt, twelve beats a second over half a second's loop.
inline Buffer makeEngine() {
  Buffer out(samplesFor(0.5));
  for (int beat = 0; beat < 6; ++beat)
    addTone(out, 0.002 + beat / 12.0, 0.08, 0.002, 0.02, beat % 2 ? 0.8f : 1.0f,
            [](double t) { return 85 + 40 * std::exp(-t / 0.015); }, {1.0f, 0.5f, 0.25f, 0.1f});
  return out;
}

// Hooves on cobbles: clip-clop, clip-clop, one second a loop.
inline Buffer makeHorseHooves() {
  Buffer out(samplesFor(1.0));
  const double at[] = {0.002, 0.16, 0.5, 0.66};
  const double pitch[] = {620, 520, 600, 500};
  for (int i = 0; i < 4; ++i) addKnock(out, at[i], pitch[i], i % 2 ? 0.8f : 1.0f, 59 + i);
  return out;
}

inline std::vector<Recipe> propMotionRecipes() {
  return {
      {"door_bell.wav", -6, makeDoorBell},       {"door_open.wav", -6, makeDoorOpen},
      {"door_close.wav", -5, makeDoorClose},     {"curtain.wav", -9, makeCurtain},
      {"switch_click.wav", -8, makeSwitchClick}, {"fan_hum.wav", -12, makeFanHum},
      {"clock_tick.wav", -12, makeClockTick},    {"engine.wav", -10, makeEngine},
      {"horse_hooves.wav", -9, makeHorseHooves},
  };
}

}  // namespace playtown::soundgen
