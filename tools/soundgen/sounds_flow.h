#pragma once
// The sounds of the menu, the loading screen, doors and popups.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// Two friendly knocks on a wooden door: low hollow bumps with a touch of wood.
inline Buffer makeDoorKnock() {
  Buffer out(samplesFor(0.42));
  for (double at : {0.0, 0.17}) {
    addTone(out, at, 0.2, 0.002, 0.04, 1.0f, [](double t) { return 180 + 120 * std::exp(-t / 0.015); },
            {1.0f, 0.45f, 0.15f});
    addTone(out, at, 0.06, 0.001, 0.01, 0.35f, [](double) { return 1250.0; }, {1.0f});
  }
  return out;
}

// Off to another place: three bell notes going up (C, E, G) with a soft shimmer.
inline Buffer makeDoorChime() {
  Buffer out(samplesFor(1.1));
  const std::vector<float> bell{1.0f, 0.0f, 0.22f, 0.0f, 0.06f};
  int step = 0;
  for (int midi : {72, 76, 79}) {
    addTone(
        out, 0.12 * step++, 0.7, 0.005, 0.22, 0.55f, [midi](double) { return noteHz(midi); }, bell);
  }
  addTone(out, 0.36, 0.7, 0.01, 0.25, 0.25f, [](double) { return noteHz(84); }, {1.0f});
  return out;
}

// A tile is chosen: a quick twinkling run up the scale, like a magic wand.
inline Buffer makeSelectSparkle() {
  Buffer out(samplesFor(0.75));
  int step = 0;
  for (int midi : {79, 83, 86, 91, 95}) {
    addTone(out, 0.055 * step++, 0.4, 0.003, 0.09, 0.45f, [midi](double) { return noteHz(midi); },
            {1.0f, 0.0f, 0.15f});
  }
  return out;
}

inline std::vector<Recipe> flowRecipes() {
  return {
      {"door_knock.wav", -6, makeDoorKnock},
      {"door_chime.wav", -8, makeDoorChime},
      {"select_sparkle.wav", -9, makeSelectSparkle},
  };
}

}  // namespace playtown::soundgen
