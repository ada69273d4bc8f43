#pragma once
// The sounds of the house ads and the video button.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

// A house-ad card sliding up in front of the place: a soft swish of air that rises, with two
// round notes stepping up at its end, so the child hears that something new has come.
inline Buffer makeAdCardOpen() {
  double length = 0.5;
  Buffer out(samplesFor(length));
  Noise noise(41);
  BandPass band;
  for (std::size_t i = 0; i < samplesFor(0.3); ++i) {
    double t = static_cast<double>(i) / kSampleRate, u = t / 0.3;
    double shape = std::sin(std::numbers::pi * u);
    out[i] = static_cast<float>(0.5 * shape * shape * band(noise.next(), 500 + 1500 * u, 1.8));
  }
  const std::vector<float> soft{1.0f, 0.2f, 0.05f};
  addTone(
      out, 0.18, 0.32, 0.006, 0.1, 0.7f, [](double) { return noteHz(76); }, soft);
  addTone(
      out, 0.28, 0.22, 0.006, 0.12, 0.8f, [](double) { return noteHz(83); }, soft);
  return out;
}

// The card's close button: a short, friendly pop that falls, and a small wooden click.
inline Buffer makeAdCardClose() {
  Buffer out = makePop(900, 300, 43);
  addTone(out, 0, 0.05, 0.001, 0.01, 0.4f, [](double) { return 1600.0; }, {1.0f, 0.0f, 0.3f});
  return out;
}

// A tap on a card that cannot be closed yet: a soft, low "boop-boop", the card saying "wait a
// moment" without any fuss.
inline Buffer makeAdCardTap() {
  Buffer out(samplesFor(0.3));
  const std::vector<float> round{1.0f, 0.3f, 0.08f};
  addTone(
      out, 0, 0.12, 0.004, 0.04, 0.8f, [](double) { return noteHz(64); }, round);
  addTone(
      out, 0.13, 0.17, 0.004, 0.05, 0.7f, [](double) { return noteHz(60); }, round);
  return out;
}

// The ring of a video card lit all round: a bright run of five bell notes up a major chord,
// the last one left to ring.
inline Buffer makeAdRingFull() {
  Buffer out(samplesFor(0.9));
  const int run[] = {72, 76, 79, 84, 88};
  for (int n = 0; n < 5; ++n) {
    double start = 0.07 * n;
    addTone(out, start, 0.9 - start, 0.003, n == 4 ? 0.3 : 0.1, 0.55f + 0.1f * n,
            [midi = run[n]](double) { return noteHz(midi); }, {1.0f, 0.0f, 0.3f, 0.0f, 0.1f});
  }
  return out;
}

// The reward reaching the place: a little fanfare, two quick notes and a long, happy chord with
// a shimmer of high bells over it.
inline Buffer makeAdReward() {
  double length = 1.1;
  Buffer out(samplesFor(length));
  const std::vector<float> horn{1.0f, 0.45f, 0.25f, 0.1f};
  addTone(
      out, 0, 0.12, 0.005, 0.06, 0.6f, [](double) { return noteHz(67); }, horn);
  addTone(
      out, 0.12, 0.12, 0.005, 0.06, 0.6f, [](double) { return noteHz(72); }, horn);
  for (int midi : {72, 76, 79})
    addTone(
        out, 0.26, length - 0.26, 0.01, 0.35, 0.45f,
        [midi](double t) { return noteHz(midi) * (1 + 0.003 * std::sin(kTwoPi * 5 * t)); }, horn);
  for (int n = 0; n < 4; ++n)
    addTone(out, 0.3 + 0.09 * n, 0.4, 0.002, 0.08, 0.25f, [n](double) { return noteHz(91 + 2 * n); },
            {1.0f, 0.0f, 0.2f});
  fadeOut(out, 0.15);
  return out;
}

inline std::vector<Recipe> adsRecipes() {
  return {
      {"ad_card_open.wav", -5.0f, &makeAdCardOpen}, {"ad_card_close.wav", -4.0f, &makeAdCardClose},
      {"ad_card_tap.wav", -8.0f, &makeAdCardTap},   {"ad_ring_full.wav", -4.0f, &makeAdRingFull},
      {"ad_reward.wav", -3.0f, &makeAdReward},
  };
}

}  // namespace playtown::soundgen
