#pragma once
// The sounds of the street.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// A happy puppy's double "woof": two short, low barks that drop in pitch, with a little breath.
inline Buffer makeDogWoof() {
  Buffer out(samplesFor(0.5));
  for (double start : {0.0, 0.22}) {
    addTone(out, start, 0.16, 0.01, 0.06, 1.0f, [](double t) { return 420 - 900 * t; },
            {1.0f, 0.6f, 0.3f, 0.15f});
    Noise noise(start == 0 ? 31 : 32);
    LowPass soft(1800);
    for (std::size_t i = 0; i < samplesFor(0.1); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      out[samplesFor(start) + i] +=
          0.25f * soft(noise.next()) * static_cast<float>(envelope(t, 0.005, 0.03, 0.1));
    }
  }
  return out;
}

// The fountain's loop: soft splashing water, a band of noise that swells and settles; it starts
// and ends quietly so it loops without a click.
inline Buffer makeFountainSplash() {
  double length = 2.0;
  Buffer out(samplesFor(length));
  Noise noise(41);
  BandPass band;
  LowPass soft(4000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double swell = 0.7 + 0.3 * std::sin(kTwoPi * 3 * t / length);
    double centre = 1200 + 500 * std::sin(kTwoPi * 5 * t / length);
    double edge = std::min({1.0, t / 0.05, (length - t) / 0.05});
    out[i] = static_cast<float>(edge * swell * soft(band(noise.next(), centre, 0.9)));
  }
  return out;
}

// The helicopter's flight: a rotor's soft "whup-whup" that rises, flies and winds down over the
// four seconds of its trip.
inline Buffer makeHelicopterRotor() {
  double length = 4.0;
  Buffer out(samplesFor(length));
  Noise noise(43);
  LowPass soft(900);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double rate = 9 + 5 * std::sin(std::numbers::pi * t / length);
    double beat = 0.5 + 0.5 * std::cos(kTwoPi * rate * t);
    out[i] = static_cast<float>(envelope(t, 0.4, 100, length, 0.6) * beat * beat * soft(noise.next()));
  }
  addTone(out, 0, length, 0.4, 100, 0.15f, [](double) { return 110.0; }, {1.0f, 0.4f});
  return out;
}

// The seesaw going up and down: two gentle wooden creaks, a gliding tone with a reedy edge.
inline Buffer makeSeesawCreak() {
  Buffer out(samplesFor(1.6));
  for (double start : {0.0, 0.75}) {
    addTone(out, start, 0.45, 0.05, 0.25, 0.8f,
            [](double t) {
              return 320 + 140 * std::sin(std::numbers::pi * t / 0.45) + 12 * std::sin(kTwoPi * 30 * t);
            },
            {1.0f, 0.45f, 0.2f, 0.1f});
  }
  fadeOut(out, 0.2);
  return out;
}

// A toy car's friendly "beep-beep": two short, round horn toots, a fifth apart in harmony.
inline Buffer makeCarHorn() {
  Buffer out(samplesFor(0.5));
  for (double start : {0.0, 0.22}) {
    addTone(out, start, 0.16, 0.01, 0.5, 0.6f, [](double) { return 440.0; }, {1.0f, 0.5f, 0.25f});
    addTone(out, start, 0.16, 0.01, 0.5, 0.45f, [](double) { return 660.0; }, {1.0f, 0.4f});
  }
  return out;
}

inline std::vector<Recipe> streetRecipes() {
  return {
      {"car_horn.wav", -6, makeCarHorn},
      {"dog_woof.wav", -3, makeDogWoof},
      {"fountain_splash.wav", -9, makeFountainSplash},
      {"helicopter_rotor.wav", -6, makeHelicopterRotor},
      {"seesaw_creak.wav", -6, makeSeesawCreak},
  };
}

}  // namespace playtown::soundgen
