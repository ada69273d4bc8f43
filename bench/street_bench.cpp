// The shipped street as a player runs it, beside the bedroom's figures (bedroom_bench.cpp): its
// scene file from the game's own assets, the systems every run adds, no window.
//
// - one frame of the street without drawing, with its car, van and horse cart driving, its
//   clouds drifting and its hills scrolling, and the same place with ten times its props;
// - the same with the character bar open, four characters breathing and blinking;
// - one frame drawn at 1280 x 720 by SDL's software renderer, in both places.
//
// The ten-fold place is the street with nine copies of each of its props (Scene::instantiate),
// spread over the pavement from one end of the street to the other.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/interactable.h"
#include "core/sort_order_manager.h"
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
#include "props/cloud_animation.h"

namespace playtown {
namespace {

using bench::charactersOf;
using bench::propsOf;

constexpr const char* kStreet = "1-OutDoorScene";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Long enough for the first clouds to be on their way and every vehicle to have set off.
constexpr int kSettleSeconds = 12;
constexpr float kPavementLow = -3.9f;
constexpr float kPavementHigh = -2.6f;
constexpr float kStreetMargin = 0.6f;
constexpr std::int64_t kFinger = 1;
const char* const kVehicles[] = {"Road/CarLane/Car", "Road/VanLane/Van", "Road/CartLane/HorseCart"};

class Street {
 public:
  explicit Street(bool draw = false) : runtime_(options()), analytics_(runtime_) {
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
  }

  // Loads the scene file and lets it settle; factor 10 adds the copies first. The figures are
  // those of a street in motion, so a street whose vehicles or clouds stand still is an error.
  void load(int factor) {
    SceneLoadError error;
    if (!runtime_.loadScene(kStreet, &error)) {
      error_ = error.describe();
      return;
    }
    if (factor > 1) scaleProps(factor);
    runtime_.runSeconds(kSettleSeconds);
    for (const char* path : kVehicles) {
      SceneObject* vehicle = scene().find(path);
      if (!vehicle) {
        error_ = std::string("no ") + path;
        return;
      }
      const Vec3 before = vehicle->position();
      runtime_.runSeconds(1);
      if (vehicle->position() == before) error_ = std::string(path) + " stands still";
    }
    if (clouds() == 0) error_ = "no cloud is on its way";
  }

  // A tap on the character bar's button, as a child opens it.
  void openCharacterBar() {
    SceneObject* button = scene().find("Canvas/CharacterPanelButton");
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (!rect) {
      error_ = "no character bar button";
      return;
    }
    const Vec2 at = rect->screenRect().center();
    systems_->input.pointerDown(kFinger, at);
    runtime_.tick();
    systems_->input.pointerUp(kFinger, at);
    runtime_.runSeconds(3);
    if (charactersOf(scene()) == 0) error_ = "the character bar did not open";
  }

  int clouds() {
    SceneObject* sky = scene().find("Clouds");
    auto* animation = sky ? sky->getComponent<CloudAnimation>() : nullptr;
    return animation ? static_cast<int>(animation->clouds.size()) : 0;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return runtime_; }
  Scene& scene() { return runtime_.scene(); }
  SceneRenderer& renderer() { return *systems_->renderer; }
  DisplayBackend& display() { return *display_; }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(scene().objectCount());
    state.counters["props"] = static_cast<double>(propsOf(scene()).size());
    state.counters["characters_awake"] = charactersOf(scene());
    state.counters["clouds"] = clouds();
  }

 private:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    return o;
  }

  // Nine copies of every prop on the pavement, spread from one end of the street to the other;
  // they take part in the ground sorting as the scene's own ground props do.
  void scaleProps(int factor) {
    Scene& s = scene();
    SceneObject* ground = s.find("Toys");
    auto* manager = SortOrderManager::instance.get();
    float left = -14.4f, right = 14.4f;
    if (SceneObject* sky = s.find("Street/Sky"))
      if (auto* sprite = sky->getComponent<SpriteRenderer>()) {
        const Rect b = sprite->bounds();
        left = b.x + kStreetMargin;
        right = b.x + b.w - kStreetMargin;
      }
    Random random(9);
    for (Interactable* original : propsOf(s)) {
      for (int copy = 1; copy < factor; ++copy) {
        SceneObject& o = s.instantiate(original->object(), ground);
        o.setPosition({random.range(left, right), random.range(kPavementLow, kPavementHigh), 0});
        auto* prop = o.getComponent<Interactable>();
        prop->isOnGround = true;
        prop->initIsOnGround = true;
        if (manager) manager->arrayOfInteractableObjects.emplace_back(&o);
      }
    }
  }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_;
  std::unique_ptr<DisplayBackend> display_;
  std::optional<HostSystems> systems_;
  std::string error_;
};

void BM_StreetFrameTick(benchmark::State& state) {
  Street street;
  street.load(static_cast<int>(state.range(0)));
  if (!street.ok()) return state.SkipWithError(street.error().c_str());
  for (auto _ : state) street.runtime().tick();
  street.setCounters(state);
}
BENCHMARK(BM_StreetFrameTick)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_StreetFrameTickBarOpen(benchmark::State& state) {
  Street street;
  street.load(static_cast<int>(state.range(0)));
  street.openCharacterBar();
  if (!street.ok()) return state.SkipWithError(street.error().c_str());
  for (auto _ : state) street.runtime().tick();
  street.setCounters(state);
}
BENCHMARK(BM_StreetFrameTickBarOpen)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_StreetRenderFrame(benchmark::State& state) {
  Street street(true);
  street.load(static_cast<int>(state.range(0)));
  if (!street.ok()) return state.SkipWithError(street.error().c_str());
  street.renderer().render(street.scene());  // rasterises the SVGs once
  street.display().present();
  for (auto _ : state) {
    street.renderer().render(street.scene());
    street.display().present();
  }
  street.setCounters(state);
  state.counters["drawn"] = static_cast<double>(street.renderer().drawList(street.scene()).size());
}
BENCHMARK(BM_StreetRenderFrame)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playtown
