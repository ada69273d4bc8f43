#pragma once
// The sounds of coins, unlocking, lockers and ads.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// A coin reaching the counter: a bright two-note "ding-ding" of small bells.
inline Buffer makeCoinGet() {
  Buffer out(samplesFor(0.3));
  const std::vector<float> bell{1.0f, 0.0f, 0.3f, 0.0f, 0.1f};
  addTone(
      out, 0, 0.14, 0.002, 0.05, 0.8f, [](double) { return noteHz(88); }, bell);
  addTone(
      out, 0.07, 0.23, 0.002, 0.09, 1.0f, [](double) { return noteHz(95); }, bell);
  return out;
}

// The amount rising from the counter: a quick sparkle of four notes going up.
inline Buffer makeCoinRise() {
  Buffer out(samplesFor(0.55));
  const int notes[] = {79, 83, 86, 91};
  for (int n = 0; n < 4; ++n) {
    addTone(out, 0.06 * n, 0.55 - 0.06 * n, 0.003, 0.12, 0.7f + 0.1f * n,
            [midi = notes[n]](double) { return noteHz(midi); }, {1.0f, 0.0f, 0.2f, 0.0f, 0.06f});
  }
  return out;
}

// A padlock tapped: a small metal jingle, two short rattling clicks.
inline Buffer makePadlockTap() {
  Buffer out(samplesFor(0.2));
  addTone(out, 0, 0.06, 0.001, 0.012, 1.0f, [](double) { return 2300.0; }, {1.0f, 0.0f, 0.4f});
  addTone(out, 0.07, 0.08, 0.001, 0.015, 0.8f, [](double) { return 2000.0; }, {1.0f, 0.0f, 0.4f});
  addTone(out, 0.07, 0.13, 0.002, 0.05, 0.4f, [](double) { return noteHz(86); }, {1.0f});
  return out;
}

// A padlock opening for good: a firm clack, then a happy chime that climbs a major chord.
inline Buffer makeUnlock() {
  Buffer out(samplesFor(0.9));
  addTone(out, 0, 0.08, 0.001, 0.015, 1.0f, [](double) { return 1500.0; }, {1.0f, 0.0f, 0.35f});
  addTone(out, 0, 0.12, 0.002, 0.03, 0.6f, [](double) { return 420.0; }, {1.0f, 0.3f});
  const int chord[] = {72, 76, 79, 84};
  for (int n = 0; n < 4; ++n) {
    addTone(out, 0.1 + 0.08 * n, 0.8 - 0.08 * n, 0.004, 0.22, 0.6f + 0.1f * n,
            [midi = chord[n]](double) { return noteHz(midi); }, {1.0f, 0.0f, 0.25f, 0.0f, 0.08f});
  }
  return out;
}

// Wardrobe doors swinging open: a soft wooden creak that rises, then a light tap.
inline Buffer makeWardrobeOpen() {
  double length = 0.5;
  Buffer out(samplesFor(length));
  addTone(out, 0, 0.36, 0.03, 0.3, 0.5f,
          [](double t) { return 300 + 260 * t + 25 * std::sin(kTwoPi * 28 * t); },
          {1.0f, 0.5f, 0.25f, 0.12f});
  addTone(out, 0.36, 0.14, 0.002, 0.03, 1.0f, [](double t) { return 240 + 80 * std::exp(-t / 0.02); },
          {1.0f, 0.3f});
  return out;
}

// Wardrobe doors shutting: a short slide of air and a soft double knock.
inline Buffer makeWardrobeClose() {
  Buffer out(samplesFor(0.4));
  Noise noise(41);
  LowPass soft(1200);
  for (std::size_t i = 0; i < samplesFor(0.16); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(0.3 * soft(noise.next()) * envelope(t, 0.06, 0.1, 0.16));
  }
  addTone(out, 0.15, 0.15, 0.002, 0.035, 1.0f, [](double t) { return 200 + 70 * std::exp(-t / 0.02); },
          {1.0f, 0.35f, 0.1f});
  addTone(out, 0.24, 0.15, 0.002, 0.035, 0.7f, [](double t) { return 180 + 60 * std::exp(-t / 0.02); },
          {1.0f, 0.35f, 0.1f});
  return out;
}

inline std::vector<Recipe> economyRecipes() {
  return {
      {"coin_get.wav", -3.0f, &makeCoinGet},           {"coin_rise.wav", -3.0f, &makeCoinRise},
      {"padlock_tap.wav", -4.0f, &makePadlockTap},     {"unlock.wav", -3.0f, &makeUnlock},
      {"wardrobe_open.wav", -4.0f, &makeWardrobeOpen}, {"wardrobe_close.wav", -4.0f, &makeWardrobeClose},
  };
}

}  // namespace playtown::soundgen
