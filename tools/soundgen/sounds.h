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

// Fades the last `seconds` of a sound to silence along a half cosine.
inline void fadeOut(Buffer& out, double seconds) {
  std::size_t n = std::min(out.size(), samplesFor(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    double u = static_cast<double>(i) / static_cast<double>(n);
    out[out.size() - n + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * u));
  }
}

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
  fadeOut(out, 0.12);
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

// A giggle-like chirp: quick "hee" notes, each rising at its start, stepping down from `base`
// Hz. Each character giggles at a pitch of its own (`base`), in a few shapes (`steps`: the
// notes' pitches as fractions of `base`), so a character sounds like itself but not the same
// every time.
inline Buffer makeGiggleNotes(double base, const std::vector<double>& steps, double gap) {
  double length = gap * static_cast<double>(steps.size()) + 0.14;
  Buffer out(samplesFor(length));
  for (std::size_t n = 0; n < steps.size(); ++n) {
    double pitch = base * steps[n];
    addTone(out, gap * static_cast<double>(n), 0.12, 0.012, 0.05, 1.0f - 0.1f * static_cast<float>(n),
            [&](double t) {
              return pitch * (1 + 0.12 * std::min(t / 0.03, 1.0)) + 18 * std::sin(kTwoPi * 30 * t);
            },
            {1.0f, 0.45f, 0.2f, 0.08f});
  }
  return out;
}

// The shapes every character's giggles come in: stepping down, a bounce, a quick trill.
inline Buffer makeGiggleShape(double base, int shape) {
  switch (shape) {
    case 0:
      return makeGiggleNotes(base, {1.0, 0.943, 0.891, 0.795}, 0.133);
    case 1:
      return makeGiggleNotes(base, {0.891, 1.0, 0.891, 1.06, 0.84}, 0.11);
    default:
      return makeGiggleNotes(base, {1.06, 1.0, 1.06, 1.0, 0.943, 0.891}, 0.09);
  }
}

// A button tap: a tiny two-note marimba strike.
inline Buffer makeTap() {
  Buffer out(samplesFor(0.16));
  addTone(out, 0, 0.16, 0.002, 0.03, 1.0f, [](double) { return noteHz(84); }, {1.0f, 0.0f, 0.0f, 0.12f});
  addTone(out, 0.035, 0.12, 0.002, 0.03, 0.6f, [](double) { return noteHz(91); }, {1.0f});
  return out;
}

// A gentle 64-second loop at 120 beats a minute, music-box melody over soft plucked chords and
// a round bass, in two sections so that a child playing for a while does not hear the same
// 16 seconds over and over: A (C - Am - F - G, twice), B (F - G - Em - Am, Dm - G - C - C), then
// A again with the melody an octave up on its second half, then B with a gentler close.
// Tails wrap to the start, so the loop joins without a seam.
struct MusicNote {
  double beat, beats;
  int midi;
};

inline void addMusicSection(Buffer& out, double startBeat, const int (&chords)[8][3], const int (&bass)[8],
                            const std::vector<MusicNote>& melody, int transposeFromBar4) {
  constexpr double kBeat = 0.5;
  const std::vector<float> bell{1.0f, 0.0f, 0.18f, 0.0f, 0.05f};
  const std::vector<float> pluck{1.0f, 0.3f, 0.08f};
  for (int bar = 0; bar < 8; ++bar) {
    double at = (startBeat + bar * 4) * kBeat;
    addTone(
        out, at, 2.0, 0.01, 0.6, 0.5f, [&](double) { return noteHz(bass[bar]); }, {1.0f, 0.25f}, true);
    addTone(
        out, at + 2 * kBeat, 1.6, 0.01, 0.5, 0.35f, [&](double) { return noteHz(bass[bar] + 7); },
        {1.0f, 0.25f}, true);
    for (int beat = 0; beat < 4; ++beat) {
      for (int k = 0; k < 3; ++k) {
        double when = at + (beat + 0.5) * kBeat + k * 0.012;
        addTone(
            out, when, 0.6, 0.006, 0.18, 0.12f, [&](double) { return noteHz(chords[bar][k]); }, pluck, true);
      }
    }
  }
  for (const MusicNote& n : melody) {
    int midi = n.midi + (n.beat >= 16 ? transposeFromBar4 : 0);
    double length = n.beats * kBeat + 0.8;
    addTone(
        out, (startBeat + n.beat) * kBeat, length, 0.008, 0.35, 0.32f, [&](double) { return noteHz(midi); },
        bell, true);
  }
}

inline Buffer makeMusicLoop() {
  constexpr double kBeat = 0.5;
  Buffer out(samplesFor(128 * kBeat));
  // clang-format off
  const int chordsA[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                             {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bassA[8] = {48, 45, 41, 43, 48, 45, 41, 43};
  const int chordsB[8][3] = {{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64},
                             {50, 53, 57}, {55, 59, 62}, {60, 64, 67}, {60, 64, 67}};
  const int bassB[8] = {41, 43, 40, 45, 38, 43, 48, 48};
  // One bar a line.
  const std::vector<MusicNote> melodyA{
      {0, 1, 76}, {1, 1, 79}, {2, 1.5, 81}, {3.5, 0.5, 79},
      {4, 1, 76}, {5, 1, 72}, {6, 2, 76},
      {8, 1, 77}, {9, 1, 81}, {10, 1.5, 84}, {11.5, 0.5, 81},
      {12, 1, 79}, {13, 1, 74}, {14, 2, 79},
      {16, 1, 76}, {17, 0.5, 77}, {17.5, 0.5, 79}, {18, 1.5, 81}, {19.5, 0.5, 84},
      {20, 1, 81}, {21, 1, 76}, {22, 2, 72},
      {24, 1, 77}, {25, 1, 76}, {26, 1, 74}, {27, 1, 77},
      {28, 1.5, 79}, {29.5, 0.5, 74}, {30, 2, 72},
  };
  const std::vector<MusicNote> melodyB{
      {0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 77}, {3, 1, 72},
      {4, 1, 74}, {5, 1, 79}, {6, 2, 83},
      {8, 1, 79}, {9, 1, 76}, {10, 1, 71}, {11, 1, 76},
      {12, 1.5, 72}, {13.5, 0.5, 74}, {14, 2, 76},
      {16, 1, 74}, {17, 1, 77}, {18, 1, 81}, {19, 1, 77},
      {20, 1, 79}, {21, 0.5, 77}, {21.5, 0.5, 76}, {22, 2, 74},
      {24, 1, 76}, {25, 1, 79}, {26, 2, 84},
      {28, 1, 79}, {29, 1, 76}, {30, 2, 72},
  };
  // clang-format on
  addMusicSection(out, 0, chordsA, bassA, melodyA, 0);
  addMusicSection(out, 32, chordsB, bassB, melodyB, 0);
  addMusicSection(out, 64, chordsA, bassA, melodyA, 12);
  addMusicSection(out, 96, chordsB, bassB, melodyB, -5);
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
      // Mia, Leo, Aya and Sam each giggle at their own pitch.
      {"giggle_mia_1.wav", -8, [] { return makeGiggleShape(930, 0); }},
      {"giggle_mia_2.wav", -8, [] { return makeGiggleShape(930, 1); }},
      {"giggle_mia_3.wav", -8, [] { return makeGiggleShape(930, 2); }},
      {"giggle_leo_1.wav", -8, [] { return makeGiggleShape(700, 0); }},
      {"giggle_leo_2.wav", -8, [] { return makeGiggleShape(700, 1); }},
      {"giggle_leo_3.wav", -8, [] { return makeGiggleShape(700, 2); }},
      {"giggle_aya_1.wav", -8, [] { return makeGiggleShape(1050, 0); }},
      {"giggle_aya_2.wav", -8, [] { return makeGiggleShape(1050, 1); }},
      {"giggle_aya_3.wav", -8, [] { return makeGiggleShape(1050, 2); }},
      {"giggle_sam_1.wav", -8, [] { return makeGiggleShape(600, 0); }},
      {"giggle_sam_2.wav", -8, [] { return makeGiggleShape(600, 1); }},
      {"giggle_sam_3.wav", -8, [] { return makeGiggleShape(600, 2); }},
      {"button_tap.wav", -8, makeTap},
      {"music_loop.wav", -12, makeMusicLoop},
  };
}

}  // namespace playtown::soundgen

// Each part of the game keeps its sounds in a header of its own.
#include "sounds_ads.h"
#include "sounds_disco_home.h"
#include "sounds_economy.h"
#include "sounds_flow.h"
#include "sounds_hotel.h"
#include "sounds_kitchen.h"
#include "sounds_lobby.h"
#include "sounds_police.h"
#include "sounds_props_motion.h"
#include "sounds_props_play.h"
#include "sounds_street.h"

namespace playtown::soundgen {

inline const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> table = [] {
    std::vector<Recipe> all = baseRecipes();
    for (auto part :
         {economyRecipes, flowRecipes, propMotionRecipes, propPlayRecipes, adsRecipes, streetRecipes,
          lobbyRecipes, kitchenRecipes, discoHomeRecipes, policeRecipes, hotelRecipes}) {
      auto more = part();
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }();
  return table;
}

}  // namespace playtown::soundgen
