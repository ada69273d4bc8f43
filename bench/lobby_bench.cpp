// The shipped lobby as a player runs it: its scene file from the game's own assets, the systems
// every run adds (input, UI, physics, presses, animation, sound), no window. Beside the bedroom's
// figures (bedroom_bench.cpp), measured the same way:
//
// - one frame of the settled lobby without drawing, and the same place with ten times its props;
// - the same with the character bar open and with every switch of the lobby on (the lamps, the
//   star lamp's particles, the television, the fan turning);
// - one frame drawn at 1280 x 720 by SDL's software renderer, in both places;
// - loading the lobby from its scene file up to the end of its first frame, its assets read.
//
// The ten-fold place is the lobby with nine copies of each of its props (Scene::instantiate),
// spread over the floor from one end of the hall to the other.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/interactable.h"
#include "core/names.h"
#include "core/sort_order_manager.h"
#include "core/tap_component.h"
#include "place_run.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/sdl/backend.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

using bench::charactersOf;
using bench::onDragLayer;
using bench::propsOf;

constexpr const char* kLobby = "3-LobbyScene";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleSeconds = 3;
constexpr float kFloorLow = -4.6f;
constexpr float kFloorHigh = -2.7f;
constexpr float kHallMargin = 0.6f;
constexpr std::int64_t kFinger = 1;
// Every switch of the lobby that stays on after a tap.
constexpr const char* kSwitches[] = {"WallLamp", "StarLamp", "Television", "FanWall/FanSwitch"};

RuntimeOptions lobbyOptions() {
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  return options;
}

class Lobby {
 public:
  explicit Lobby(bool draw = false) : runtime_(lobbyOptions()), analytics_(runtime_) {
    logSink().setEchoLevel(LogLevel::Warning);
    runtime_.setScreenSize({kWidth, kHeight});
    if (draw) {
      display_ = createHeadlessBackend(kWidth, kHeight, &error_);
      if (!display_) {
        error_ = "no headless frame: " + error_;
        return;
      }
    }
    systems_.emplace(addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(),
                                    display_ ? &display_->graphics() : nullptr));
    load();
  }

  // Loads the scene file again and lets it settle; factor 10 adds the copies first.
  void load(int factor = 1) {
    SceneLoadError error;
    if (!runtime_.loadScene(kLobby, &error)) {
      error_ = error.describe();
      return;
    }
    if (factor > 1) scaleProps(factor);
    runtime_.runSeconds(kSettleSeconds);
    for (Interactable* prop : scene().findComponents<Interactable>())
      if (scene().tweens().activeCount(&prop->object()) > 0 || onDragLayer(prop->object())) {
        error_ = prop->object().path() + " is still moving " + std::to_string(kSettleSeconds) +
                 " s after the load";
        return;
      }
  }

  void tapScreen(Vec2 at) {
    input().pointerDown(kFinger, at);
    runtime_.tick();
    input().pointerUp(kFinger, at);
    runtime_.runSeconds(0.5);
  }

  void openCharacterBar() {
    SceneObject* button = scene().find("Canvas/CharacterPanelButton");
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (!rect) {
      error_ = "no character bar button";
      return;
    }
    tapScreen(rect->screenRect().center());
    runtime_.runSeconds(kSettleSeconds);
    if (charactersOf(scene()) == 0) error_ = "the character bar did not open";
  }

  // Each switch gets the tap a finger would give it (its StartActivity and StopActivity).
  void switchEverythingOn() {
    for (const char* path : kSwitches) {
      SceneObject* object = scene().find(path);
      auto* tap = object ? object->getComponent<TapComponent>() : nullptr;
      if (!tap) {
        error_ = std::string("no switch ") + path;
        return;
      }
      tap->StartActivity();
      runtime_.tick();
      tap->StopActivity();
    }
    runtime_.runSeconds(kSettleSeconds);
    for (const char* shown : {"WallLamp/Light", "Television/Show"})
      if (SceneObject* o = scene().find(shown); !o || !o->activeSelf())
        error_ = std::string(shown) + " is not on";
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return runtime_; }
  Scene& scene() { return runtime_.scene(); }
  Input& input() { return systems_->input; }
  SceneRenderer& renderer() { return *systems_->renderer; }
  DisplayBackend& display() { return *display_; }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(scene().objectCount());
    state.counters["props"] = static_cast<double>(propsOf(scene()).size());
    state.counters["characters_awake"] = charactersOf(scene());
  }

 private:
  // Nine copies of every prop (characters stay as they are) on the floor, spread over the hall;
  // they take part in the ground sorting as the scene's own floor props do.
  void scaleProps(int factor) {
    Scene& s = scene();
    SceneObject* floor = s.find("Props");
    auto* manager = SortOrderManager::instance.get();
    float left = -11.5f, right = 11.5f;
    if (SceneObject* background = s.find("Room/Background"))
      if (auto* sprite = background->getComponent<SpriteRenderer>()) {
        const Rect b = sprite->bounds();
        left = b.x + kHallMargin;
        right = b.x + b.w - kHallMargin;
      }
    Random random(9);
    const std::vector<Interactable*> originals = propsOf(s);
    for (Interactable* original : originals)
      for (int copy = 1; copy < factor; ++copy) {
        SceneObject& o = s.instantiate(original->object(), floor);
        o.setActive(true);
        o.setPosition({random.range(left, right), random.range(kFloorLow, kFloorHigh), 0});
        auto* prop = o.getComponent<Interactable>();
        prop->isOnGround = true;
        prop->initIsOnGround = true;
        if (manager) manager->arrayOfInteractableObjects.emplace_back(&o);
      }
  }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_;
  std::unique_ptr<DisplayBackend> display_;
  std::optional<HostSystems> systems_;
  std::string error_;
};

void BM_LobbyFrameTick(benchmark::State& state) {
  Lobby lobby;
  if (state.range(0) > 1) lobby.load(static_cast<int>(state.range(0)));
  if (!lobby.ok()) return state.SkipWithError(lobby.error().c_str());
  for (auto _ : state) lobby.runtime().tick();
  lobby.setCounters(state);
}
BENCHMARK(BM_LobbyFrameTick)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameTickBarOpen(benchmark::State& state) {
  Lobby lobby;
  if (state.range(0) > 1) lobby.load(static_cast<int>(state.range(0)));
  lobby.openCharacterBar();
  if (!lobby.ok()) return state.SkipWithError(lobby.error().c_str());
  for (auto _ : state) lobby.runtime().tick();
  lobby.setCounters(state);
}
BENCHMARK(BM_LobbyFrameTickBarOpen)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Lamps lit, stars rising from the star lamp, the television on and the fan turning.
void BM_LobbyFrameTickEverythingOn(benchmark::State& state) {
  Lobby lobby;
  if (state.range(0) > 1) lobby.load(static_cast<int>(state.range(0)));
  lobby.switchEverythingOn();
  if (!lobby.ok()) return state.SkipWithError(lobby.error().c_str());
  for (auto _ : state) lobby.runtime().tick();
  lobby.setCounters(state);
}
BENCHMARK(BM_LobbyFrameTickEverythingOn)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_LobbyRenderFrame(benchmark::State& state) {
  Lobby lobby(true);
  if (state.range(0) > 1) lobby.load(static_cast<int>(state.range(0)));
  if (!lobby.ok()) return state.SkipWithError(lobby.error().c_str());
  lobby.renderer().render(lobby.scene());  // rasterises the SVGs once
  lobby.display().present();
  for (auto _ : state) {
    lobby.renderer().render(lobby.scene());
    lobby.display().present();
  }
  lobby.setCounters(state);
  state.counters["drawn"] = static_cast<double>(lobby.renderer().drawList(lobby.scene()).size());
}
BENCHMARK(BM_LobbyRenderFrame)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A return to the lobby: the runtime has read its sprites and sounds before.
void BM_LobbyLoadAndFirstTick(benchmark::State& state) {
  Lobby lobby;
  if (!lobby.ok()) return state.SkipWithError(lobby.error().c_str());
  for (auto _ : state) {
    if (!lobby.runtime().loadScene(kLobby)) return state.SkipWithError("the lobby did not load");
    lobby.runtime().tick();
  }
  lobby.setCounters(state);
}
BENCHMARK(BM_LobbyLoadAndFirstTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playtown
