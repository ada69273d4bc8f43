// The shipped bedroom as a player runs it: its scene file from the game's own assets, the
// systems every run adds (input, UI, physics, presses, animation, sound), no window.
//
// - one frame of the settled bedroom without drawing (every component, the physics step, the
//   sorting), and the same place with ten times its props;
// - one frame drawn at 1280 x 720 by SDL's software renderer, in both places;
// - loading the bedroom from its scene file up to the end of its first frame, once with the
//   sprites and sounds already read (a return to the bedroom) and once in a fresh runtime;
// - one drop from start to rest: a finger down on the ball on the floor, a drag onto the shelf,
//   the release, and the frames until the ball sits still on a shelf point, in both places.
//
// The ten-fold place is the bedroom with nine copies of each of its props (Scene::instantiate),
// spread over the floor from one end of the room to the other; balloons keep their height.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "characters/item_mover.h"
#include "core/analytics_sender.h"
#include "core/interactable.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/sdl/backend.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

constexpr const char* kBedroom = "2-BedRoomScene";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleSeconds = 3;
// The floor band props stand on, and how far copies keep from the prop the drop picks up, so
// the finger finds that prop and not a copy in front of it.
constexpr float kFloorLow = -4.6f;
constexpr float kFloorHigh = -2.7f;
constexpr float kRoomMargin = 0.6f;
constexpr float kClearAroundDraggedProp = 1.0f;
constexpr const char* kDraggedProp = "Toys/Ball";
constexpr const char* kTargetHolder = "Room/Shelf";
constexpr std::int64_t kFinger = 1;
constexpr int kDragFrames = 20;         // a third of a second from the floor to the shelf
constexpr int kMaxLandingFrames = 600;  // ten seconds: far beyond any landing

RuntimeOptions bedroomOptions() {
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  return options;
}

std::vector<Interactable*> propsOf(Scene& scene) {
  std::vector<Interactable*> props;
  for (Interactable* prop : scene.findComponents<Interactable>(true))
    if (!prop->isCharacter()) props.push_back(prop);
  return props;
}

// Characters standing in the open bar or in the room; those in the closed bar are asleep.
int charactersOf(Scene& scene) {
  int count = 0;
  for (Interactable* prop : scene.findComponents<Interactable>()) count += prop->isCharacter();
  return count;
}

bool onDragLayer(const SceneObject& object) {
  for (const SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(true))
    if (sprite->sortingLayerName == kDragLayer) return true;
  return false;
}

// The bedroom in a runtime with the host's systems; with `draw`, an offscreen frame of
// 1280 x 720 and the scene renderer drawing into it.
class Bedroom {
 public:
  explicit Bedroom(bool draw = false) : runtime_(bedroomOptions()), analytics_(runtime_) {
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
    if (!runtime_.loadScene(kBedroom, &error)) {
      error_ = error.describe();
      return;
    }
    if (factor > 1) scaleProps(factor);
    runtime_.runSeconds(kSettleSeconds);
    // Figures of a place still busy with its start would not be the figures of a frame of play.
    for (Interactable* prop : scene().findComponents<Interactable>())
      if (scene().tweens().activeCount(&prop->object()) > 0 || onDragLayer(prop->object())) {
        error_ = prop->object().path() + " is still moving " + std::to_string(kSettleSeconds) +
                 " s after the load";
        return;
      }
  }

  // A tap on the character bar's button, as a child opens it; the bar slides up with the
  // characters standing in it, awake and animated.
  void openCharacterBar() {
    SceneObject* button = scene().find("Canvas/CharacterPanelButton");
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (!rect) {
      error_ = "no character bar button";
      return;
    }
    const Vec2 at = rect->screenRect().center();
    input().pointerDown(kFinger, at);
    runtime_.tick();
    input().pointerUp(kFinger, at);
    runtime_.runSeconds(kSettleSeconds);
    if (charactersOf(scene()) == 0) error_ = "the character bar did not open";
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
  // Nine copies of every prop (characters stay as they are), on the floor at spread places
  // from one end of the room to the other; balloons keep their height. Floor copies take part
  // in the ground sorting, as the scene's own floor props do.
  void scaleProps(int factor) {
    Scene& s = scene();
    SceneObject* floor = s.find("Toys");
    SceneObject* dragged = s.find(kDraggedProp);
    auto* manager = SortOrderManager::instance.get();
    float left = -11.5f, right = 11.5f;
    if (SceneObject* background = s.find("Room/Background"))
      if (auto* sprite = background->getComponent<SpriteRenderer>()) {
        const Rect b = sprite->bounds();
        left = b.x + kRoomMargin;
        right = b.x + b.w - kRoomMargin;
      }
    Random random(9);
    const std::vector<Interactable*> originals = propsOf(s);
    for (Interactable* original : originals) {
      const bool balloon = original->object().compareTag("Balloon");
      for (int copy = 1; copy < factor; ++copy) {
        Vec3 at;
        do {
          at = {random.range(left, right),
                balloon ? original->object().position().y : random.range(kFloorLow, kFloorHigh), 0};
        } while (dragged && std::abs(at.x - dragged->position().x) < kClearAroundDraggedProp);
        SceneObject& o = s.instantiate(original->object(), balloon ? original->object().parent() : floor);
        o.setPosition(at);
        if (balloon) continue;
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

void BM_BedroomFrameTick(benchmark::State& state) {
  Bedroom bedroom;
  if (state.range(0) > 1) bedroom.load(static_cast<int>(state.range(0)));
  if (!bedroom.ok()) return state.SkipWithError(bedroom.error().c_str());
  for (auto _ : state) bedroom.runtime().tick();
  bedroom.setCounters(state);
}
BENCHMARK(BM_BedroomFrameTick)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same with the character bar open: four characters breathing, blinking and sorting.
void BM_BedroomFrameTickBarOpen(benchmark::State& state) {
  Bedroom bedroom;
  if (state.range(0) > 1) bedroom.load(static_cast<int>(state.range(0)));
  bedroom.openCharacterBar();
  if (!bedroom.ok()) return state.SkipWithError(bedroom.error().c_str());
  for (auto _ : state) bedroom.runtime().tick();
  bedroom.setCounters(state);
}
BENCHMARK(BM_BedroomFrameTickBarOpen)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_BedroomRenderFrame(benchmark::State& state) {
  Bedroom bedroom(true);
  if (state.range(0) > 1) bedroom.load(static_cast<int>(state.range(0)));
  if (!bedroom.ok()) return state.SkipWithError(bedroom.error().c_str());
  bedroom.renderer().render(bedroom.scene());  // rasterises the SVGs once
  bedroom.display().present();
  for (auto _ : state) {
    bedroom.renderer().render(bedroom.scene());
    bedroom.display().present();
  }
  bedroom.setCounters(state);
  state.counters["drawn"] = static_cast<double>(bedroom.renderer().drawList(bedroom.scene()).size());
}
BENCHMARK(BM_BedroomRenderFrame)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A return to the bedroom: the runtime has read its sprites and sounds before.
void BM_BedroomLoadAndFirstTick(benchmark::State& state) {
  Bedroom bedroom;
  if (!bedroom.ok()) return state.SkipWithError(bedroom.error().c_str());
  for (auto _ : state) {
    if (!bedroom.runtime().loadScene(kBedroom)) return state.SkipWithError("the bedroom did not load");
    bedroom.runtime().tick();
  }
  bedroom.setCounters(state);
}
BENCHMARK(BM_BedroomLoadAndFirstTick)->Unit(benchmark::kMillisecond);

// The first visit: a fresh runtime with its systems, reading every asset the bedroom names.
void BM_BedroomColdLoadAndFirstTick(benchmark::State& state) {
  logSink().setEchoLevel(LogLevel::Warning);
  std::optional<Runtime> runtime;
  std::optional<AnalyticsSender::Attachment> analytics;
  for (auto _ : state) {
    state.PauseTiming();  // the previous runtime's teardown is not part of the load
    analytics.reset();
    runtime.reset();
    state.ResumeTiming();
    runtime.emplace(bedroomOptions());
    analytics.emplace(*runtime);
    addHostSystems(*runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
    if (!runtime->loadScene(kBedroom)) return state.SkipWithError("the bedroom did not load");
    runtime->tick();
  }
  if (runtime) state.counters["objects"] = static_cast<double>(runtime->scene().objectCount());
}
BENCHMARK(BM_BedroomColdLoadAndFirstTick)->Unit(benchmark::kMillisecond);

Vec2 screenPointOf(Scene& scene, Vec3 world) {
  const Vec3 p = Camera::main(scene)->worldToScreenPoint(world);
  return {p.x, p.y};
}

// The first free point of the holder, or nullptr.
SceneObject* freePointOf(SceneObject& holder) {
  auto* data = holder.getComponent<PlacingObjectData>();
  if (!data) return nullptr;
  for (const Ref<SceneObject>& point : data->arrayOfPoints)
    if (point && point->childCount() == 0) return point.get();
  return nullptr;
}

bool atRest(Scene& scene, const SceneObject& prop) {
  return !ItemMover::selectedItem && scene.tweens().activeCount(&prop) == 0 && !onDragLayer(prop);
}

void BM_BedroomDropAndLand(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  Bedroom bedroom;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bedroom.load(factor);
    if (!bedroom.ok()) return state.SkipWithError(bedroom.error().c_str());
    Scene& scene = bedroom.scene();
    SceneObject* prop = scene.find(kDraggedProp);
    SceneObject* holder = scene.find(kTargetHolder);
    SceneObject* point = holder ? freePointOf(*holder) : nullptr;
    if (!prop || !point) return state.SkipWithError("no ball on the floor or no free point on the shelf");
    // Down on the middle of the prop's collider, up where that puts the prop on the point.
    const Collider2D* collider = prop->getComponent<Collider2D>();
    const Vec3 grip{collider ? collider->offset.x : 0, collider ? collider->offset.y : 0, 0};
    const Vec2 from = screenPointOf(scene, prop->position() + grip);
    const Vec2 to = screenPointOf(scene, point->position() + grip);
    state.ResumeTiming();

    bedroom.input().pointerDown(kFinger, from);
    bedroom.runtime().tick();
    for (int i = 1; i <= kDragFrames; ++i) {
      const float t = static_cast<float>(i) / kDragFrames;
      bedroom.input().pointerMove(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      bedroom.runtime().tick();
    }
    bedroom.input().pointerUp(kFinger, to);
    int landing = 0;
    do {
      bedroom.runtime().tick();
    } while (!atRest(scene, *prop) && ++landing < kMaxLandingFrames);
    frames += kDragFrames + 2 + landing;

    if (landing == kMaxLandingFrames) return state.SkipWithError("the ball did not come to rest");
    if (!prop->parent() || prop->parent()->parent() != holder)
      return state.SkipWithError("the ball did not land on the shelf");
  }
  bedroom.setCounters(state);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BedroomDropAndLand)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playtown
