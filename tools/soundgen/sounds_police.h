#pragma once
// The sounds of the police station.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// The station's own tune: a cheerful little march, a bouncy tuba bass on the beats, a snare tap
// after them and a whistled tune on top, 8 bars of four at 112 beats a minute, seamless when looped.
inline Buffer makePoliceMusicLoop() {
  constexpr double kBeat = 60.0 / 112;
  Buffer out(samplesFor(32 * kBeat));
  const int bass[8] = {48, 43, 48, 43, 41, 43, 48, 43};  // C and G, then F, G and home again
  const int tune[32] = {67, 67, 72, 76, 74, 72, 71, 67, 69, 71, 72, 74, 76, 74, 72, 71,
                        69, 72, 77, 76, 74, 71, 67, 71, 72, 76, 79, 76, 74, 71, 72, 72};
  const std::vector<float> tuba{1.0f, 0.5f, 0.2f};
  const std::vector<float> whistle{1.0f, 0.08f};
  for (int beat = 0; beat < 32; ++beat) {
    const double at = beat * kBeat;
    const int root = bass[beat / 4] + (beat % 2 == 1 ? 7 : 0);
    addTone(
        out, at, 0.3, 0.008, 0.22, 0.3f, [root](double) { return noteHz(root); }, tuba, true);
    addTone(
        out, at + kBeat / 2, 0.06, 0.001, 0.03, 0.05f, [](double) { return 2400.0; }, {1.0f, 0.6f}, true);
    const int note = tune[beat];
    const double length = beat % 4 == 3 ? kBeat * 0.9 : kBeat * 0.7;
    addTone(
        out, at, length, 0.02, length, 0.16f,
        [note](double t) { return noteHz(note) * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t)); }, whistle,
        true);
  }
  return out;
}

// The desk telephone: two soft bell trills, like an old toy phone, never shrill.
inline Buffer makePhoneRing() {
  Buffer out(samplesFor(1.1));
  for (double start : {0.0, 0.55})
    for (int k = 0; k < 8; ++k)
      addTone(out, start + k * 0.045, 0.09, 0.002, 0.05, 0.5f,
              [k](double) { return k % 2 == 0 ? 1320.0 : 1175.0; }, {1.0f, 0.0f, 0.3f});
  fadeOut(out, 0.1);
  return out;
}

// The patrol car's siren: a gentle "nee-naw" between two round notes, played while the car is
// out on its drive; seamless when looped.
inline Buffer makePatrolSiren() {
  constexpr double kHalf = 0.45;
  Buffer out(samplesFor(4 * kHalf));
  for (int k = 0; k < 4; ++k) {
    const double hz = k % 2 == 0 ? 880.0 : 660.0;
    addTone(
        out, k * kHalf, kHalf, 0.04, kHalf, 0.3f, [hz](double) { return hz; }, {1.0f, 0.3f, 0.1f}, true);
  }
  return out;
}

// The traffic light going red: a soft two-note "stop" falling a fourth, round like a toy xylophone,
// gentler than the click of going green.
inline Buffer makeLightRed() {
  Buffer out(samplesFor(0.5));
  const double notes[2] = {noteHz(76), noteHz(71)};
  for (int k = 0; k < 2; ++k) {
    const double hz = notes[k];
    addTone(out, k * 0.16, 0.3, 0.005, 0.25, 0.35f, [hz](double) { return hz; }, {1.0f, 0.25f, 0.05f});
  }
  fadeOut(out, 0.08);
  return out;
}

inline std::vector<Recipe> policeRecipes() {
  return {
      {"police_music_loop.wav", -12, makePoliceMusicLoop},
      {"phone_ring.wav", -9, makePhoneRing},
      {"patrol_siren.wav", -12, makePatrolSiren},
      {"light_red.wav", -12, makeLightRed},
  };
}

}  // namespace playtown::soundgen
