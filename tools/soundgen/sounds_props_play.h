#pragma once
// The sounds of pouring, food, generators, instruments and minigame pieces.
//
// The loops (pouring, the salt shaker, the four instruments) are whole bars or whole gurgles:
// every note and every burst rises from silence after the loop's start and has faded out before
// its end, so the loop joins silence to silence and never clicks at the seam.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// A little melody or accompaniment: notes in beats at 120 beats a minute.
struct PlayNote {
  double beat, beats;
  int midi;
  float gain;
};

constexpr double kPlayBeat = 0.5;

// Tea poured from the pot: four soft glugs a second-half, each a band of water noise swelling and
// fading with a small bubble rising in it. 2 s.
inline Buffer makePourLoop() {
  const double length = 2.0, glug = 0.5;
  Buffer out(samplesFor(length));
  Noise noise(41);
  BandPass band;
  LowPass soft(2200);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double swell = std::sin(std::numbers::pi * std::fmod(t, glug) / glug);
    double centre = 700 + 250 * std::sin(kTwoPi * t / glug);
    out[i] = static_cast<float>(0.6 * swell * swell * soft(band(noise.next(), centre, 2.2)));
  }
  for (int g = 0; g < 4; ++g) {
    double at = g * glug + 0.12 + 0.03 * (g % 2);
    addTone(out, at, 0.12, 0.01, 0.04, 0.35f, [](double t) { return 420 + 900 * t; }, {1.0f, 0.2f});
  }
  return out;
}

// The watering can's shower: a soft hiss with many tiny drops landing, fading out. 1.6 s.
inline Buffer makeWaterShower() {
  const double length = 1.6;
  Buffer out(samplesFor(length));
  Noise noise(43);
  BandPass band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(0.22 * envelope(t, 0.08, 0.7, length, 0.2) * band(noise.next(), 3200, 1.2));
  }
  Noise when(44);
  for (int d = 0; d < 26; ++d) {
    double at = 0.03 + (0.5 + 0.5 * when.next()) * 1.25;
    double pitch = 1700 + 900 * (0.5 + 0.5 * when.next());
    addTone(out, at, 0.08, 0.002, 0.014, 0.3f, [pitch](double t) { return pitch * (1 + 2.5 * t); }, {1.0f});
  }
  return out;
}

// A flower growing: a rising bell arpeggio with a shimmer on top. 1.1 s.
inline Buffer makePlantGrow() {
  Buffer out(samplesFor(1.1));
  const int notes[] = {72, 76, 79, 84};
  for (int n = 0; n < 4; ++n) {
    int midi = notes[n];
    addTone(out, 0.12 * n, 1.1 - 0.12 * n, 0.005, 0.22, 1.0f - 0.1f * n,
            [midi](double) { return noteHz(midi); }, {1.0f, 0.0f, 0.2f, 0.0f, 0.06f});
  }
  addTone(out, 0.36, 0.7, 0.05, 0.2, 0.25f,
          [](double t) { return 2100 + 600 * t + 40 * std::sin(kTwoPi * 18 * t); }, {1.0f});
  return out;
}

// Eating: three crunchy munches over a happy "mm". 0.65 s.
inline Buffer makeEatCrunch() {
  Buffer out(samplesFor(0.65));
  Noise noise(47);
  BandPass band;
  for (int m = 0; m < 3; ++m) {
    double at = 0.02 + 0.18 * m;
    for (std::size_t i = 0; i < samplesFor(0.09); ++i) {
      std::size_t k = samplesFor(at) + i;
      double t = static_cast<double>(i) / kSampleRate;
      out[k] +=
          static_cast<float>(0.8 * envelope(t, 0.003, 0.025, 0.09) * band(noise.next(), 1900 - 250 * m, 1.4));
    }
  }
  addTone(out, 0.05, 0.56, 0.03, 0.3, 0.3f, [](double t) { return 220 + 30 * std::sin(kTwoPi * 3 * t); },
          {1.0f, 0.3f, 0.1f});
  return out;
}

// Drinking: two round gulps, each a tone sliding up. 0.75 s.
inline Buffer makeDrinkGulp() {
  Buffer out(samplesFor(0.75));
  for (int g = 0; g < 2; ++g) {
    addTone(out, 0.04 + 0.34 * g, 0.22, 0.01, 0.06, 1.0f,
            [](double t) { return 170 + 900 * t * t + 160 * t; }, {1.0f, 0.35f, 0.12f});
    addTone(out, 0.14 + 0.34 * g, 0.08, 0.004, 0.02, 0.3f, [](double t) { return 600 + 1500 * t; }, {1.0f});
  }
  return out;
}

// The salt shaker held over the food: two shakes of fine grains a second. 1 s.
inline Buffer makeShakerLoop() {
  Buffer out(samplesFor(1.0));
  Noise noise(53);
  BandPass band;
  for (int s = 0; s < 2; ++s) {
    for (std::size_t i = 0; i < samplesFor(0.3); ++i) {
      std::size_t k = samplesFor(0.05 + 0.5 * s) + i;
      double t = static_cast<double>(i) / kSampleRate;
      out[k] += static_cast<float>(0.7 * envelope(t, 0.04, 0.08, 0.3, 0.05) * band(noise.next(), 6000, 1.0));
    }
  }
  return out;
}

// Two bars (4 s) of an instrument: each note's tone with its own partials, attack and decay.
template <class Voice>
Buffer makeInstrumentBars(const std::vector<PlayNote>& notes, Voice voice) {
  Buffer out(samplesFor(8 * kPlayBeat));
  for (const PlayNote& n : notes) voice(out, n.beat * kPlayBeat, n.beats * kPlayBeat, noteHz(n.midi), n.gain);
  return out;
}

// The accordion: a bouncy oom-pah in C, bass and chord, with a reedy, slightly beating tone.
inline Buffer makeAccordionLoop() {
  std::vector<PlayNote> notes;
  const int bass[2] = {48, 43};
  const int chords[2][3] = {{64, 67, 72}, {62, 67, 71}};
  for (int bar = 0; bar < 2; ++bar)
    for (int beat = 0; beat < 4; ++beat) {
      double at = bar * 4 + beat;
      if (beat % 2 == 0) {
        notes.push_back({at, 0.85, bass[bar] + (beat == 2 ? 7 : 0), 0.7f});
      } else {
        for (int k : chords[bar]) notes.push_back({at, 0.8, k, 0.32f});
      }
    }
  return makeInstrumentBars(notes, [](Buffer& out, double at, double length, double hz, float gain) {
    const std::vector<float> reed{1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
    addTone(
        out, at, length, 0.02, 0.8, gain, [hz](double) { return hz; }, reed);
    addTone(
        out, at, length, 0.02, 0.8, gain * 0.6f, [hz](double) { return hz * 1.004; }, reed);
  });
}

// The cello: a warm, bowed line in half notes, C - G - A - G, with a gentle vibrato.
inline Buffer makeCelloLoop() {
  const std::vector<PlayNote> notes{
      {0, 1.9, 48, 1.0f}, {2, 1.9, 55, 0.9f}, {4, 1.9, 57, 0.95f}, {6, 1.9, 55, 0.85f}};
  return makeInstrumentBars(notes, [](Buffer& out, double at, double length, double hz, float gain) {
    addTone(out, at, length, 0.12, 1.4, gain,
            [hz](double t) { return hz * (1 + 0.005 * std::sin(kTwoPi * 5 * t)); },
            {1.0f, 0.55f, 0.4f, 0.25f, 0.12f, 0.06f});
  });
}

// The saxophone: a little swinging riff in C, breathy and round.
inline Buffer makeSaxophoneLoop() {
  const std::vector<PlayNote> notes{{0, 0.9, 64, 1.0f},     {1, 0.45, 67, 0.9f},   {1.5, 0.9, 69, 1.0f},
                                    {2.5, 0.45, 67, 0.85f}, {3, 0.9, 64, 0.9f},    {4, 0.9, 62, 0.9f},
                                    {5, 0.45, 64, 0.85f},   {5.5, 0.45, 62, 0.8f}, {6, 1.8, 60, 1.0f}};
  Noise breath(59);
  LowPass soft(1800);
  return makeInstrumentBars(notes, [&](Buffer& out, double at, double length, double hz, float gain) {
    addTone(out, at, length, 0.03, 0.9, gain,
            [hz](double t) { return hz * (1 + 0.007 * std::sin(kTwoPi * 5.5 * t)); },
            {1.0f, 0.7f, 0.5f, 0.33f, 0.2f, 0.1f});
    std::size_t first = samplesFor(at);
    for (std::size_t i = 0; i < samplesFor(length); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      out[first + i] +=
          static_cast<float>(0.08 * gain * envelope(t, 0.03, 0.9, length) * soft(breath.next()));
    }
  });
}

// The guitar: strummed chords C - Am - F - G, a strum on every beat, down strums ringing longer.
inline Buffer makeGuitarLoop() {
  const int chords[4][4] = {{48, 55, 60, 64}, {45, 52, 57, 60}, {41, 48, 53, 57}, {43, 50, 55, 59}};
  std::vector<PlayNote> notes;
  for (int c = 0; c < 4; ++c)
    for (int strum = 0; strum < 2; ++strum) {
      double at = c * 2 + strum;
      for (int s = 0; s < 4; ++s)
        notes.push_back({at + 0.024 * s, strum == 0 ? 0.95 : 0.9, chords[c][s], 0.45f});
    }
  return makeInstrumentBars(notes, [](Buffer& out, double at, double length, double hz, float gain) {
    addTone(out, at, length, 0.003, 0.3, gain, [hz](double) { return hz; }, {1.0f, 0.5f, 0.3f, 0.15f, 0.08f});
  });
}

inline std::vector<Recipe> propPlayRecipes() {
  return {
      {"pour_loop.wav", -10, makePourLoop},           {"water_shower.wav", -9, makeWaterShower},
      {"plant_grow.wav", -8, makePlantGrow},          {"eat_crunch.wav", -7, makeEatCrunch},
      {"drink_gulp.wav", -7, makeDrinkGulp},          {"shaker_loop.wav", -12, makeShakerLoop},
      {"accordion_loop.wav", -12, makeAccordionLoop}, {"cello_loop.wav", -12, makeCelloLoop},
      {"saxophone_loop.wav", -12, makeSaxophoneLoop}, {"guitar_loop.wav", -12, makeGuitarLoop},
  };
}

}  // namespace playtown::soundgen
