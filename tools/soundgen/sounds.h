#pragma once
// The game's sounds, each a small recipe on the synth blocks. Every recipe seeds its own noise,
// so one sound can be made alone and still come out the same.
#include <string_view>

#include "synth.h"

namespace playtown::soundgen {

struct Recipe {
  std::string_view file;  // name in assets/sounds
  float peakDb;           // loudest sample after normalising, dBFS
  Buffer (*make)();
};

// A round, soft pop: a sine that drops in pitch, with a puff of filtered air at the start.
inline Buffer makePop(double from, double to, std::uint32_t seed) {
  Buffer out(samplesFor(0.14));
  addTone(out, 0, 0.14, 0.004, 0.035, 1.0f, [&](double t) { return to + (from - to) * std::exp(-t / 0.02); },
          {1.0f, 0.25f});
  Noise noise(seed);
  LowPass soft(2500);
  for (std::size_t i = 0; i < samplesFor(0.03); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] += 0.25f * soft(noise.next()) * static_cast<float>(envelope(t, 0.002, 0.008, 0.03));
  }
  return out;
}

// A small wooden click, like a toy being set down on a table.
inline Buffer makeClick() {
  Buffer out(samplesFor(0.08));
  addTone(out, 0, 0.08, 0.0015, 0.012, 1.0f, [](double) { return 1750.0; }, {1.0f, 0.0f, 0.3f});
  addTone(out, 0, 0.08, 0.0015, 0.02, 0.6f, [](double) { return 620.0; }, {1.0f});
  return out;
}

// Air moving past as a toy is picked up: a band of noise that sweeps up and fades.
inline Buffer makeWhoosh() {
  double length = 0.32;
  Buffer out(samplesFor(length));
  Noise noise(7);
  BandPass band;
  LowPass soft(3500);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate, u = t / length;
    double shape = std::sin(std::numbers::pi * u);
    double centre = 400 + 1400 * u * u;
    out[i] = static_cast<float>(shape * shape * soft(band(noise.next(), centre, 1.6)));
  }
  return out;
}

// A soft landing: a low, round bump with a little felt-like noise.
inline Buffer makeThud() {
  Buffer out(samplesFor(0.22));
  addTone(out, 0, 0.22, 0.004, 0.05, 1.0f, [](double t) { return 95 + 90 * std::exp(-t / 0.03); },
          {1.0f, 0.3f, 0.1f});
  Noise noise(11);
  LowPass soft(700);
  for (std::size_t i = 0; i < samplesFor(0.08); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] += 0.5f * soft(noise.next()) * static_cast<float>(envelope(t, 0.003, 0.02, 0.08));
  }
  return out;
}

// A rubbery balloon squeak: a gliding, wobbling tone with a reedy edge.
inline Buffer makeSqueak() {
  double length = 0.38;
  Buffer out(samplesFor(length));
  addTone(out, 0, length, 0.02, 0.25, 1.0f,
          [&](double t) {
            return 650 + 500 * std::sin(std::numbers::pi * t / length) + 35 * std::sin(kTwoPi * 22 * t);
          },
          {1.0f, 0.35f, 0.15f, 0.06f});
  return out;
}

// The bin's spring "boing": a low tone whose pitch bounces and settles.
inline Buffer makeBoing() {
  double length = 0.7;
  Buffer out(samplesFor(length));
  addTone(out, 0, length, 0.005, 0.22, 1.0f,
          [](double t) {
            return 180 + 70 * std::exp(-t / 0.25) * std::sin(kTwoPi * 11 * t) + 40 * std::exp(-t / 0.05);
          },
          {1.0f, 0.3f, 0.1f});
  return out;
}

// A toy box lid or drawer: a short wooden slide, then a soft knock as it shuts.
inline Buffer makeToyBox() {
  double length = 0.45;
  Buffer out(samplesFor(length));
  Noise noise(23);
  BandPass band;
  for (std::size_t i = 0; i < samplesFor(0.26); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double grain = 0.6 + 0.4 * std::sin(kTwoPi * 38 * t);
    out[i] =
        static_cast<float>(0.35 * grain * envelope(t, 0.05, 0.4, 0.26, 0.06) * band(noise.next(), 520, 2.5));
  }
  addTone(out, 0.25, 0.2, 0.003, 0.04, 1.0f, [](double t) { return 210 + 60 * std::exp(-t / 0.02); },
          {1.0f, 0.4f, 0.1f});
  addTone(out, 0.25, 0.12, 0.002, 0.015, 0.3f, [](double) { return 980.0; }, {1.0f});
  return out;
}

// A giggle-like chirp: four quick "hee" notes stepping down, each rising at its start.
inline Buffer makeGiggle() {
  Buffer out(samplesFor(0.62));
  const double starts[] = {0.0, 0.13, 0.26, 0.40};
  const double pitches[] = {880, 830, 784, 700};
  for (int n = 0; n < 4; ++n) {
    double base = pitches[n];
    addTone(out, starts[n], 0.12, 0.012, 0.05, 1.0f - 0.12f * n,
            [&](double t) {
              return base * (1 + 0.12 * std::min(t / 0.03, 1.0)) + 18 * std::sin(kTwoPi * 30 * t);
            },
            {1.0f, 0.45f, 0.2f, 0.08f});
  }
  return out;
}

// A button tap: a tiny two-note marimba strike.
inline Buffer makeTap() {
  Buffer out(samplesFor(0.16));
  addTone(out, 0, 0.16, 0.002, 0.03, 1.0f, [](double) { return noteHz(84); }, {1.0f, 0.0f, 0.0f, 0.12f});
  addTone(out, 0.035, 0.12, 0.002, 0.03, 0.6f, [](double) { return noteHz(91); }, {1.0f});
  return out;
}

// A gentle 16-second loop in C major at 120 beats a minute: music-box melody over soft
// plucked chords and a round bass, C - Am - F - G twice. Tails wrap to the start, so the loop
// joins without a seam.
inline Buffer makeMusicLoop() {
  constexpr double kBeat = 0.5;
  Buffer out(samplesFor(32 * kBeat));
  struct Note {
    double beat, beats;
    int midi;
  };
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bass[4] = {48, 45, 41, 43};
  const std::vector<float> bell{1.0f, 0.0f, 0.18f, 0.0f, 0.05f};
  const std::vector<float> pluck{1.0f, 0.3f, 0.08f};
  for (int bar = 0; bar < 8; ++bar) {
    int c = bar % 4;
    double at = bar * 4 * kBeat;
    addTone(
        out, at, 2.0, 0.01, 0.6, 0.5f, [&](double) { return noteHz(bass[c]); }, {1.0f, 0.25f}, true);
    addTone(
        out, at + 2 * kBeat, 1.6, 0.01, 0.5, 0.35f, [&](double) { return noteHz(bass[c] + 7); },
        {1.0f, 0.25f}, true);
    for (int beat = 0; beat < 4; ++beat) {
      for (int k = 0; k < 3; ++k) {
        double when = at + (beat + 0.5) * kBeat + k * 0.012;
        addTone(
            out, when, 0.6, 0.006, 0.18, 0.12f, [&](double) { return noteHz(chords[c][k]); }, pluck, true);
      }
    }
  }
  // One bar a line.
  // clang-format off
  const Note melody[] = {
      {0, 1, 76}, {1, 1, 79}, {2, 1.5, 81}, {3.5, 0.5, 79},
      {4, 1, 76}, {5, 1, 72}, {6, 2, 76},
      {8, 1, 77}, {9, 1, 81}, {10, 1.5, 84}, {11.5, 0.5, 81},
      {12, 1, 79}, {13, 1, 74}, {14, 2, 79},
      {16, 1, 76}, {17, 0.5, 77}, {17.5, 0.5, 79}, {18, 1.5, 81}, {19.5, 0.5, 84},
      {20, 1, 81}, {21, 1, 76}, {22, 2, 72},
      {24, 1, 77}, {25, 1, 76}, {26, 1, 74}, {27, 1, 77},
      {28, 1.5, 79}, {29.5, 0.5, 74}, {30, 2, 72},
  };
  // clang-format on
  for (const Note& n : melody) {
    double length = n.beats * kBeat + 0.8;
    addTone(
        out, n.beat * kBeat, length, 0.008, 0.35, 0.32f, [&](double) { return noteHz(n.midi); }, bell, true);
  }
  return out;
}

// The bedroom's sounds and the shared ones.
inline std::vector<Recipe> baseRecipes() {
  return {
      {"pop.wav", -6, [] { return makePop(620, 260, 1); }},
      {"pop_high.wav", -6, [] { return makePop(900, 420, 2); }},
      {"click.wav", -8, makeClick},
      {"whoosh.wav", -9, makeWhoosh},
      {"place_thud.wav", -5, makeThud},
      {"balloon_squeak.wav", -8, makeSqueak},
      {"bin_boing.wav", -6, makeBoing},
      {"toy_box.wav", -6, makeToyBox},
      {"giggle.wav", -8, makeGiggle},
      {"button_tap.wav", -8, makeTap},
      {"music_loop.wav", -12, makeMusicLoop},
  };
}

}  // namespace playtown::soundgen

// Each part of the game keeps its sounds in a header of its own.
#include "sounds_economy.h"
#include "sounds_flow.h"
#include "sounds_props_motion.h"
#include "sounds_props_play.h"

namespace playtown::soundgen {

inline const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> table = [] {
    std::vector<Recipe> all = baseRecipes();
    for (auto part : {economyRecipes, flowRecipes, propMotionRecipes, propPlayRecipes}) {
      auto more = part();
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }();
  return table;
}

}  // namespace playtown::soundgen
