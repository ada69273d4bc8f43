#pragma once
// The sounds of the lobby.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// The television's cartoon tune: a bouncy xylophone melody over a plucked bass, two bars in G
// that loop without a seam (every note wraps into the start).
inline Buffer makeLobbyTvTune() {
  const double beat = 0.25;
  Buffer out(samplesFor(16 * beat));
  const std::vector<float> mallet{1.0f, 0.0f, 0.35f, 0.0f, 0.12f};
  const int melody[16] = {67, 71, 74, 71, 72, 76, 74, 0, 71, 74, 79, 74, 72, 71, 67, 0};
  for (int i = 0; i < 16; ++i) {
    if (melody[i] == 0) continue;
    double hz = noteHz(melody[i]);
    addTone(
        out, i * beat, 0.5, 0.004, 0.12, 0.7f, [hz](double) { return hz; }, mallet, true);
  }
  const int bass[4] = {43, 48, 50, 43};
  for (int i = 0; i < 4; ++i) {
    double hz = noteHz(bass[i]);
    addTone(
        out, i * 4 * beat, 0.9, 0.006, 0.25, 0.6f, [hz](double) { return hz; }, {1.0f, 0.4f}, true);
    addTone(
        out, (i * 4 + 2) * beat, 0.5, 0.006, 0.15, 0.4f, [hz](double) { return hz * 1.5; }, {1.0f, 0.3f},
        true);
  }
  return out;
}

inline std::vector<Recipe> lobbyRecipes() { return {{"lobby_tv_tune.wav", -12, makeLobbyTvTune}}; }

}  // namespace playtown::soundgen
