#pragma once
// The sounds of the disco and the winter home.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// The disco's own tune: a four-on-the-floor thump, off-beat hats and a bouncing octave bass
// under bright chord stabs, 16 bars at 120 beats a minute, seamless when looped.
inline Buffer makeDiscoMusicLoop() {
  constexpr double kBeat = 0.5;
  Buffer out(samplesFor(64 * kBeat));
  const int roots[4] = {45, 50, 43, 48};  // A, D, G, C: a bar each, over and over
  const std::vector<float> kick{1.0f, 0.3f};
  const std::vector<float> bass{1.0f, 0.45f, 0.2f};
  const std::vector<float> stab{1.0f, 0.5f, 0.3f, 0.15f};
  for (int beat = 0; beat < 64; ++beat) {
    const double at = beat * kBeat;
    const int root = roots[(beat / 4) % 4];
    addTone(
        out, at, 0.18, 0.002, 0.15, 0.55f, [](double t) { return 110.0 * std::exp(-t * 18.0) + 48.0; }, kick,
        true);
    addTone(
        out, at + kBeat / 2, 0.05, 0.001, 0.04, 0.05f, [](double) { return 7200.0; }, {1.0f}, true);
    addTone(
        out, at, 0.22, 0.005, 0.18, 0.26f, [root](double) { return noteHz(root); }, bass, true);
    addTone(
        out, at + kBeat / 2, 0.2, 0.005, 0.16, 0.22f, [root](double) { return noteHz(root + 12); }, bass,
        true);
    if (beat % 2 == 1)
      for (int step : {12, 16, 19})
        addTone(
            out, at + kBeat / 2, 0.16, 0.004, 0.12, 0.08f,
            [root, step](double) { return noteHz(root + step + 12); }, stab, true);
  }
  return out;
}

// The piano's tune: a gentle broken-chord waltz, 8 bars, seamless when looped.
inline Buffer makePianoLoop() {
  constexpr double kBeat = 0.4;
  Buffer out(samplesFor(24 * kBeat));
  const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                            {60, 64, 67}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}};
  const std::vector<float> piano{1.0f, 0.4f, 0.2f, 0.08f};
  for (int bar = 0; bar < 8; ++bar)
    for (int i = 0; i < 3; ++i) {
      const int note = chords[bar][i] + (i == 0 ? -12 : 0);
      const double start = (bar * 3 + i) * kBeat;
      // The last notes end with the loop, so its start never hears their tail.
      const double length = std::min(0.9, 24 * kBeat - start - 0.02);
      addTone(
          out, start, length, 0.004, length - 0.1, 0.3f, [note](double) { return noteHz(note); }, piano);
    }
  return out;
}

// The winter home's tune: a music box over soft sleigh bells, 8 bars of three, seamless when
// looped.
inline Buffer makeHomeMusicLoop() {
  constexpr double kBeat = 0.45;
  Buffer out(samplesFor(24 * kBeat));
  const int melody[24] = {72, 76, 79, 77, 76, 74, 72, 74, 76, 74, 71, 67,
                          69, 72, 77, 76, 74, 72, 71, 74, 79, 76, 74, 72};
  const std::vector<float> musicBox{1.0f, 0.0f, 0.25f, 0.0f, 0.1f};
  for (int i = 0; i < 24; ++i) {
    const double start = i * kBeat;
    const double length = std::min(0.8, 24 * kBeat - start - 0.02);
    const int note = melody[i];
    addTone(
        out, start, length, 0.003, length - 0.1, 0.3f, [note](double) { return noteHz(note); }, musicBox);
    addTone(out, start + kBeat / 2, 0.06, 0.001, 0.05, 0.04f, [](double) { return 5200.0; }, {1.0f});
  }
  return out;
}

// The fire's crackle: soft low hum with little pops, seamless when looped.
inline Buffer makeFireCrackleLoop() {
  Buffer out(samplesFor(2.0));
  const double pops[7] = {0.1, 0.37, 0.52, 0.9, 1.21, 1.5, 1.74};
  for (double at : pops)
    addTone(out, at, 0.05, 0.001, 0.04, 0.25f, [at](double t) { return 900.0 + 600.0 * at - 4000.0 * t; },
            {1.0f, 0.5f});
  addTone(out, 0, 2.0, 0.3, 1.6, 0.05f, [](double t) { return 90.0 + 10.0 * std::sin(t * 6.0); },
          {1.0f, 0.4f});
  return out;
}

// The DJ desk's scratch: a record pushed back and forth under the needle, two quick wiggles of
// a buzzy tone, with a little thump as the new tune drops in.
inline Buffer makeDjScratch() {
  Buffer out(samplesFor(0.45));
  addTone(out, 0, 0.32, 0.005, 0.08, 0.35f,
          [](double t) { return 320.0 + 520.0 * std::abs(std::sin(t * 19.6)); }, {1.0f, 0.6f, 0.4f, 0.25f});
  addTone(out, 0.3, 0.14, 0.002, 0.12, 0.45f, [](double t) { return 120.0 * std::exp(-t * 16.0) + 50.0; },
          {1.0f, 0.3f});
  return out;
}

inline std::vector<Recipe> discoHomeRecipes() {
  return {
      {"disco_music_loop.wav", -12, makeDiscoMusicLoop},
      {"piano_loop.wav", -10, makePianoLoop},
      {"home_music_loop.wav", -12, makeHomeMusicLoop},
      {"fire_crackle_loop.wav", -12, makeFireCrackleLoop},
      {"dj_scratch.wav", -10, makeDjScratch},
  };
}

}  // namespace playtown::soundgen
