// The shipped minigame places as a player runs them, beside the bedroom's figures: the disco
// ("DiscoScene") and the winter home ("HomeScene") from the game's own assets, with the systems
// every run adds (input, UI, physics, presses, animation, sound), no window.
//
// - one frame of the settled place without drawing;
// - one frame with the place busy: in the disco the four instruments in the band's hands, both
//   disco lights, the piano and the DJ desk on; in the home the snowman built, the fire lit;
//   and in both the character bar open with its four characters.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/interactable.h"
#include "place_run.h"
#include "platform/animation/animator.h"

namespace playtown {
namespace {

const char* const kPlaces[] = {"DiscoScene", "HomeScene"};

// A finger's stroke from one object's spot to another's (world points), frame by frame.
struct Stroke {
  const char* from;
  Vec2 fromOffset;
  const char* to;
  Vec2 toOffset;
};

// What keeps each place busy: the strokes, then the taps.
const std::vector<Stroke> kDiscoStrokes = {
    {"Instruments/accordion", {0, 0.4f}, "Band/Player1/Hands", {0, 0.5f}},
    {"Instruments/Cello", {0, 0.4f}, "Band/Player2/Hands", {0, 0.5f}},
    {"Instruments/Saxophone", {0, 0.4f}, "Band/Player3/Hands", {0, 0.5f}},
    {"Instruments/Guitar", {0, 0.4f}, "Band/Player4/Hands", {0, 0.5f}},
};
const std::vector<const char*> kDiscoTaps = {"DiscoLightLeft", "DiscoLightRight", "Piano", "DJDesk"};
const std::vector<Stroke> kHomeStrokes = {
    {"SnowHead", {0, 0.45f}, "SnowmanBody", {1, 1.5f}},
    {"TopHat", {0, 0.45f}, "SnowmanBody", {1, 1.5f}},
    {"CarrotNose", {0, 0.45f}, "SnowmanBody", {1, 1.5f}},
    {"RedScarf", {0, 0.05f}, "SnowmanBody", {1, 1.5f}},
};
const std::vector<const char*> kHomeTaps = {"Fireplace"};

class Place : public bench::PlaceRun {
 public:
  explicit Place(const char* name) : PlaceRun(name) {}

  void makeBusy(const std::vector<Stroke>& strokes, const std::vector<const char*>& taps) {
    for (const Stroke& s : strokes) {
      SceneObject* from = find(s.from);
      SceneObject* to = find(s.to);
      if (!from || !to) return;
      stroke(screenOf(from->transformPoint({s.fromOffset.x, s.fromOffset.y})),
             screenOf(to->position() + Vec3{s.toOffset.x, s.toOffset.y, 0}));
    }
    for (const char* path : taps) {
      SceneObject* o = find(path);
      if (!o) return;
      tapAt(screenOf(o->position()));
      runtime().runSeconds(0.5);
    }
    openCharacterBar();
    runtime().runSeconds(kSettleSeconds);
  }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(scene().objectCount());
    int characters = 0;
    for (Interactable* prop : scene().findComponents<Interactable>()) characters += prop->isCharacter();
    state.counters["characters_awake"] = characters;
    // Band players playing and snowman pieces settled: the busy set-up took hold.
    int playing = 0, settled = 0;
    for (Animator* a : scene().findComponents<Animator>())
      playing += a->currentState() == "AccordionAnim" || a->currentState() == "SaxophoneAnimation";
    for (Interactable* prop : scene().findComponents<Interactable>())
      settled += !prop->isAllowToDrag && !prop->isCharacter();
    state.counters["playing"] = playing;
    state.counters["fixed_props"] = settled;
  }
};

void BM_MinigamePlaceFrameTick(benchmark::State& state) {
  Place place(kPlaces[state.range(0)]);
  if (!place.ok()) return state.SkipWithError(place.error().c_str());
  for (auto _ : state) place.runtime().tick();
  place.setCounters(state);
}
BENCHMARK(BM_MinigamePlaceFrameTick)->ArgName("disco0_home1")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MinigamePlaceFrameTickBusy(benchmark::State& state) {
  const bool disco = state.range(0) == 0;
  Place place(kPlaces[state.range(0)]);
  place.makeBusy(disco ? kDiscoStrokes : kHomeStrokes, disco ? kDiscoTaps : kHomeTaps);
  if (!place.ok()) return state.SkipWithError(place.error().c_str());
  for (auto _ : state) place.runtime().tick();
  place.setCounters(state);
}
BENCHMARK(BM_MinigamePlaceFrameTickBusy)
    ->ArgName("disco0_home1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
