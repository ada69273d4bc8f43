// The shipped bedroom as a player runs it: its scene file from the game's own assets, the
// systems every run adds (input, UI, physics, presses, animation, sound), no window.
//
// - one frame of the settled bedroom without drawing (every component and the physics step; the
//   ground props are not re-sorted in such a frame, which only a landing does), and the same
//   place with ten times its props;
// - the frame in which a prop dropped on the floor lands: the item mover's drop, the landing and
//   the re-sort of the ground props it sets off, in both places; and that re-sort alone;
// - one frame drawn at 1280 x 720 by SDL's software renderer, in both places;
// - loading the bedroom from its scene file up to the end of its first frame, once with the
//   sprites and sounds already read (a return to the bedroom) and once in a fresh runtime;
// - the first drawing after a cold load, which rasterises every sprite the bedroom shows;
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
#include "place_run.h"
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

using bench::charactersOf;
using bench::onDragLayer;
using bench::propsOf;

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

// Characters standing in the open bar or in the room; those in the closed bar are asleep.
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

// The first drawing of the bedroom after a cold load, as the start of the game makes it: every
// sprite in view is rasterised from its SVG, then the frame is drawn and presented.
void BM_BedroomFirstDraw(benchmark::State& state) {
  logSink().setEchoLevel(LogLevel::Warning);
  std::optional<Runtime> runtime;
  std::optional<AnalyticsSender::Attachment> analytics;
  std::unique_ptr<DisplayBackend> display;
  SceneRenderer* renderer = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    analytics.reset();
    runtime.reset();
    display.reset();
    std::string why;
    display = createHeadlessBackend(kWidth, kHeight, &why);
    if (!display) return state.SkipWithError(("no headless frame: " + why).c_str());
    runtime.emplace(bedroomOptions());
    analytics.emplace(*runtime);
    runtime->setScreenSize({kWidth, kHeight});
    renderer =
        addHostSystems(*runtime, std::make_unique<RecordingAudioDevice>(), &display->graphics()).renderer;
    if (!runtime->loadScene(kBedroom)) return state.SkipWithError("the bedroom did not load");
    runtime->tick();
    state.ResumeTiming();
    renderer->render(runtime->scene());
    display->present();
  }
  if (runtime) {
    state.counters["objects"] = static_cast<double>(runtime->scene().objectCount());
    state.counters["drawn"] = static_cast<double>(renderer->drawList(runtime->scene()).size());
  }
}
BENCHMARK(BM_BedroomFirstDraw)->Unit(benchmark::kMillisecond);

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

// The frame in which a prop dropped on the floor lands: the item mover's drop (0.05 s after the
// finger lifts), the probe that finds the floor, the prop's depth order and the re-sort of every
// ground prop (SortOrderManager::SortItems). The gesture before that frame is not timed. The ball
// goes back and forth by a short step, on the floor and clear of the copies around it.
void BM_BedroomLandingFrame(benchmark::State& state) {
  constexpr float kStep = 0.4f;
  constexpr int kMoveFrames = 10;
  Bedroom bedroom;
  if (state.range(0) > 1) bedroom.load(static_cast<int>(state.range(0)));
  if (!bedroom.ok()) return state.SkipWithError(bedroom.error().c_str());
  Scene& scene = bedroom.scene();
  SceneObject* prop = scene.find(kDraggedProp);
  auto* interactable = prop ? prop->getComponent<Interactable>() : nullptr;
  if (!interactable || !interactable->isOnGround) return state.SkipWithError("no ball on the floor");
  const Collider2D* collider = prop->getComponent<Collider2D>();
  const Vec3 grip{collider ? collider->offset.x : 0, collider ? collider->offset.y : 0, 0};

  // Down, a short drag along the floor and up; the frames after the release until the one that
  // drops the prop, which is left to run. Their number: the frames until the drop, less one.
  float direction = 1;
  auto gesture = [&]() -> bool {
    const Vec2 from = screenPointOf(scene, prop->position() + grip);
    const Vec2 to = screenPointOf(scene, prop->position() + grip + Vec3(direction * kStep, 0, 0));
    direction = -direction;
    bedroom.input().pointerDown(kFinger, from);
    bedroom.runtime().tick();
    if (ItemMover::selectedItem.get() != prop) return false;
    for (int i = 1; i <= kMoveFrames; ++i) {
      const float t = static_cast<float>(i) / kMoveFrames;
      bedroom.input().pointerMove(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      bedroom.runtime().tick();
    }
    bedroom.input().pointerUp(kFinger, to);
    return true;
  };
  // On the floor the ball leaves "Drag_Layer" for the depth order the re-sort gives it.
  auto landed = [&] { return !ItemMover::selectedItem && interactable->isOnGround && !onDragLayer(*prop); };

  if (!gesture()) return state.SkipWithError("the finger did not pick up the ball");
  int framesToDrop = 0;
  do {
    bedroom.runtime().tick();
  } while (ItemMover::selectedItem && ++framesToDrop < kMaxLandingFrames);
  if (!landed()) return state.SkipWithError("the ball did not land on the floor");
  bedroom.runtime().runSeconds(1);

  for (auto _ : state) {
    state.PauseTiming();
    if (!gesture()) return state.SkipWithError("the finger did not pick up the ball");
    for (int i = 0; i < framesToDrop; ++i) bedroom.runtime().tick();
    if (!ItemMover::selectedItem || !onDragLayer(*prop))
      return state.SkipWithError("the ball was dropped before the timed frame");
    state.ResumeTiming();
    bedroom.runtime().tick();
    state.PauseTiming();
    if (!landed()) return state.SkipWithError("the ball did not land on the floor in the timed frame");
    bedroom.runtime().runSeconds(0.5);
    state.ResumeTiming();
  }
  bedroom.setCounters(state);
  if (auto* manager = SortOrderManager::instance.get())
    state.counters["sorted"] = static_cast<double>(manager->arrayOfInteractableObjects.size());
}
BENCHMARK(BM_BedroomLandingFrame)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The re-sort alone, as a landing on the floor sets it off, on the settled bedroom.
void BM_BedroomSortItems(benchmark::State& state) {
  Bedroom bedroom;
  if (state.range(0) > 1) bedroom.load(static_cast<int>(state.range(0)));
  auto* manager = SortOrderManager::instance.get();
  if (!bedroom.ok() || !manager)
    return state.SkipWithError(bedroom.ok() ? "no sorting manager" : bedroom.error().c_str());
  for (auto _ : state) manager->SortItems();
  bedroom.setCounters(state);
  state.counters["sorted"] = static_cast<double>(manager->arrayOfInteractableObjects.size());
}
BENCHMARK(BM_BedroomSortItems)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
