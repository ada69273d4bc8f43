#pragma once
// The sounds of the hotel.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// The hotel's tune: a relaxed lounge swing, walking bass under soft vibraphone chords and a
// brushed beat, 8 bars at 100 beats a minute, seamless when looped.
inline Buffer makeHotelMusicLoop() {
  constexpr double kBeat = 0.6;
  Buffer out(samplesFor(32 * kBeat));
  const int roots[8] = {48, 45, 50, 43, 48, 45, 50, 43};  // C, A, D, G: a bar each
  const int walk[4] = {0, 4, 7, 9};
  const std::vector<float> bass{1.0f, 0.35f, 0.12f};
  const std::vector<float> vibes{1.0f, 0.0f, 0.25f, 0.0f, 0.08f};
  Noise noise(41);
  LowPass brush(2600);
  for (int beat = 0; beat < 32; ++beat) {
    const double at = beat * kBeat;
    const int root = roots[beat / 4];
    const int step = walk[beat % 4];
    addTone(
        out, at, 0.5, 0.01, 0.3, 0.3f, [root, step](double) { return noteHz(root + step); }, bass, true);
    if (beat % 4 == 0 || beat % 4 == 2) {
      const double start = at + (beat % 4 == 2 ? kBeat * 0.66 : 0);
      // The last chord rings out with the loop, so its start never hears a cut-off tail.
      const double length = std::min(1.0, 32 * kBeat - start - 0.02);
      for (int chord : {12, 16, 19, 23})
        addTone(
            out, start, length, 0.01, 0.5, 0.06f,
            [root, chord](double t) {
              return noteHz(root + chord) * (1 + 0.004 * std::sin(kTwoPi * 5.5 * t));
            },
            vibes);
    }
    // A brush on every beat, louder on two and four.
    const std::size_t first = samplesFor(at), count = samplesFor(0.09);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      out[(first + i) % out.size()] +=
          static_cast<float>((beat % 2 ? 0.07 : 0.04) * envelope(t, 0.002, 0.03, 0.09) * brush(noise.next()));
    }
  }
  return out;
}

// The reception bell: one bright "ding" with a long, shimmering ring.
inline Buffer makeHotelBell() {
  Buffer out(samplesFor(1.3));
  addTone(out, 0, 1.3, 0.002, 0.45, 1.0f,
          [](double t) { return noteHz(93) * (1 + 0.003 * std::sin(kTwoPi * 6 * t)); },
          {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f});
  addTone(out, 0, 1.0, 0.002, 0.3, 0.35f, [](double) { return noteHz(100); }, {1.0f});
  return out;
}

// The lift arriving: a two-note chime, then the doors gliding apart.
inline Buffer makeLiftOpen() {
  Buffer out(samplesFor(1.1));
  const std::vector<float> chime{1.0f, 0.3f, 0.1f};
  addTone(
      out, 0, 0.5, 0.003, 0.25, 0.7f, [](double) { return noteHz(81); }, chime);
  addTone(
      out, 0.22, 0.6, 0.003, 0.3, 0.6f, [](double) { return noteHz(76); }, chime);
  Noise noise(43);
  BandPass band;
  const std::size_t first = samplesFor(0.45), count = samplesFor(0.6);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate, u = t / 0.6;
    out[first + i] +=
        static_cast<float>(0.5 * std::sin(std::numbers::pi * u) * band(noise.next(), 500 + 300 * u, 1.2));
  }
  return out;
}

// The lift doors sliding shut and meeting with a soft bump.
inline Buffer makeLiftClose() {
  Buffer out(samplesFor(0.75));
  Noise noise(47);
  BandPass band;
  const std::size_t count = samplesFor(0.55);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate, u = t / 0.55;
    out[i] +=
        static_cast<float>(0.5 * std::sin(std::numbers::pi * u) * band(noise.next(), 800 - 300 * u, 1.2));
  }
  addTone(out, 0.52, 0.22, 0.003, 0.06, 0.9f, [](double t) { return 110 + 60 * std::exp(-t / 0.03); },
          {1.0f, 0.3f});
  return out;
}

// The revolving door turning: airy swishes that rise and fall as each wing goes by.
inline Buffer makeRevolvingWhoosh() {
  constexpr double kLength = 2.0;
  Buffer out(samplesFor(kLength));
  Noise noise(53);
  BandPass band;
  LowPass soft(3000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double wing = 0.5 - 0.5 * std::cos(kTwoPi * 2 * t);  // four wings in two seconds
    const double fade = std::sin(std::numbers::pi * t / kLength);
    out[i] = static_cast<float>(fade * (0.3 + 0.7 * wing) * soft(band(noise.next(), 500 + 900 * wing, 1.4)));
  }
  return out;
}

// Room keys on their board: a few small bright clinks, as if the keys knock together.
inline Buffer makeKeysJingle() {
  Buffer out(samplesFor(0.6));
  const std::vector<float> metal{1.0f, 0.0f, 0.4f, 0.0f, 0.0f, 0.2f};
  const double starts[4] = {0.0, 0.07, 0.16, 0.27};
  const int notes[4] = {96, 101, 98, 103};
  for (int i = 0; i < 4; ++i) {
    const int note = notes[i];
    addTone(
        out, starts[i], 0.3, 0.001, 0.06, 0.6f - 0.1f * i, [note](double) { return noteHz(note); }, metal);
  }
  return out;
}

// The luggage trolley rolling a little: two soft wheel squeaks over a low rumble.
inline Buffer makeTrolleyRoll() {
  Buffer out(samplesFor(0.5));
  Noise noise(59);
  LowPass rumble(250);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(0.6 * envelope(t, 0.03, 0.2, 0.5, 0.1) * rumble(noise.next()));
  }
  for (double at : {0.05, 0.22})
    addTone(out, at, 0.12, 0.01, 0.05, 0.25f, [](double t) { return 1400 + 500 * t / 0.12; }, {1.0f, 0.3f});
  return out;
}

inline std::vector<Recipe> hotelRecipes() {
  return {
      {"hotel_music_loop.wav", -12, makeHotelMusicLoop},
      {"hotel_bell.wav", -6, makeHotelBell},
      {"lift_open.wav", -6, makeLiftOpen},
      {"lift_close.wav", -6, makeLiftClose},
      {"revolving_whoosh.wav", -9, makeRevolvingWhoosh},
      {"keys_jingle.wav", -8, makeKeysJingle},
      {"trolley_roll.wav", -8, makeTrolleyRoll},
  };
}

}  // namespace playtown::soundgen
