// The shipped minigame places as a player runs them, beside the bedroom's figures: the disco
// ("DiscoScene") and the winter home ("HomeScene") from the game's own assets, with the systems
// every run adds (input, UI, physics, presses, animation, sound), no window.
//
// - one frame of the settled place without drawing;
// - one frame with the place busy: in the disco the four instruments in the band's hands, both
//   disco lights, the piano and the DJ desk on; in the home the snowman built, the fire lit;
//   and in both the character bar open with its four characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/interactable.h"
#include "platform/animation/animator.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleSeconds = 3;
constexpr std::int64_t kFinger = 1;
constexpr int kDragFrames = 20;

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

class Place {
 public:
  explicit Place(const char* name) : runtime_(options()), analytics_(runtime_) {
    logSink().setEchoLevel(LogLevel::Warning);
    runtime_.setScreenSize({kWidth, kHeight});
    systems_.emplace(addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr));
    SceneLoadError error;
    if (!runtime_.loadScene(name, &error)) {
      error_ = error.describe();
      return;
    }
    runtime_.runSeconds(kSettleSeconds);
  }

  void makeBusy(const std::vector<Stroke>& strokes, const std::vector<const char*>& taps) {
    for (const Stroke& s : strokes) {
      SceneObject* from = find(s.from);
      SceneObject* to = find(s.to);
      if (!from || !to) return;
      const Vec2 a = screenOf(from->transformPoint({s.fromOffset.x, s.fromOffset.y}));
      const Vec2 b = screenOf(to->position() + Vec3{s.toOffset.x, s.toOffset.y, 0});
      input().pointerDown(kFinger, a);
      runtime_.tick();
      for (int f = 1; f <= kDragFrames; ++f) {
        input().pointerMove(kFinger, a + (b - a) * (static_cast<float>(f) / kDragFrames));
        runtime_.tick();
      }
      input().pointerUp(kFinger, b);
      runtime_.runSeconds(1);
    }
    for (const char* path : taps) {
      SceneObject* o = find(path);
      if (!o) return;
      tapAt(screenOf(o->position()));
      runtime_.runSeconds(0.5);
    }
    openCharacterBar();
    runtime_.runSeconds(kSettleSeconds);
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return runtime_; }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(runtime_.scene().objectCount());
    int characters = 0;
    for (Interactable* prop : runtime_.scene().findComponents<Interactable>())
      characters += prop->isCharacter();
    state.counters["characters_awake"] = characters;
    // Band players playing and snowman pieces settled: the busy set-up took hold.
    int playing = 0, settled = 0;
    for (Animator* a : runtime_.scene().findComponents<Animator>())
      playing += a->currentState() == "AccordionAnim" || a->currentState() == "SaxophoneAnimation";
    for (Interactable* prop : runtime_.scene().findComponents<Interactable>())
      settled += !prop->isAllowToDrag && !prop->isCharacter();
    state.counters["playing"] = playing;
    state.counters["fixed_props"] = settled;
  }

 private:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    return o;
  }
  SceneObject* find(const char* path) {
    SceneObject* o = runtime_.scene().find(path);
    if (!o) error_ = std::string("no object ") + path;
    return o;
  }
  Input& input() { return systems_->input; }
  Vec2 screenOf(Vec3 world) {
    const Vec3 p = Camera::main(runtime_.scene())->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  void tapAt(Vec2 at) {
    input().pointerDown(kFinger, at);
    runtime_.tick();
    input().pointerUp(kFinger, at);
    runtime_.tick();
  }
  void openCharacterBar() {
    SceneObject* button = find("Canvas/CharacterPanelButton");
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (rect) tapAt(rect->screenRect().center());
  }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_;
  std::optional<HostSystems> systems_;
  std::string error_;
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
