// The shipped kitchen as a player runs it: its scene file from the game's own assets, the systems
// every run adds (input, UI, physics, presses, animation, sound), no window. Compare with the
// bedroom's figures (bedroom_bench.cpp), measured the same way.
//
// - one frame of the settled kitchen without drawing, and the same place with ten times its
//   props (nine copies of each, spread over the floor away from the table);
// - frames of a busy kitchen: the tea pot pouring into the cup, the glass filling under the tap,
//   the fruit basket and a pantry jar handing out, and a character eating an apple, all started
//   by a finger as a child starts them; each iteration starts them again (untimed) and times the
//   next second of play, so the figure covers every stage of the shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/interactable.h"
#include "core/sort_order_manager.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

constexpr const char* kKitchen = "4-KitchenScene";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleSeconds = 3;
constexpr float kFloorLow = -4.6f;
constexpr float kFloorHigh = -2.7f;
// Copies keep clear of the table, so the finger finds the tea pot, the cup and Sam, not a copy.
constexpr float kTableX = 0.9f;
constexpr float kClearAroundTable = 4.0f;
constexpr std::int64_t kFinger = 1;
constexpr int kBusyFrames = 60;  // one second of play at the fixed frame time

RuntimeOptions kitchenOptions() {
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  return options;
}

class Kitchen {
 public:
  Kitchen() : runtime_(kitchenOptions()), analytics_(runtime_) {
    logSink().setEchoLevel(LogLevel::Warning);
    runtime_.setScreenSize({kWidth, kHeight});
    systems_.emplace(addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr));
  }

  void load(int factor = 1) {
    SceneLoadError error;
    if (!runtime_.loadScene(kKitchen, &error)) {
      error_ = error.describe();
      return;
    }
    if (factor > 1) scaleProps(factor);
    runtime_.runSeconds(kSettleSeconds);
  }

  // Sam out of the bar to the left of the table, for the eating.
  void bringACharacter() {
    tapScreen(buttonCentre("Canvas/CharacterPanelButton"));
    runtime_.runSeconds(1.0);
    drag("Main Camera/CharacterBar/Slot4/Sam/Figure/Body", {-3.6f, -3.0f});
    runtime_.runSeconds(1.0);
    if (!scene().find("Sam")) error_ = "Sam did not come out of the bar";
  }

  // Everything at once, as a busy child would: pot to cup, water on, a fruit and a cheese handed
  // out, the last apple put to Sam's mouth.
  void startTheShows() {
    SceneObject* pot = scene().find("Kitchen/Table/Point[2]/TeaPot");
    if (pot && pot->getComponent<Interactable>()->isAllowToDrag) {
      const Vec3 cup = scene().find("Kitchen/Table/Point[1]/cup")->position();
      drag(pot->path(), {cup.x + 0.6f, cup.y + 0.4f}, {0, 0.4f});
      if (pot->getComponent<Interactable>()->isAllowToDrag) error_ = "the tea pot did not pour";
    }
    press("TapCanvas/WaterOnButton");
    tapWorld(scene().find("Generators/FruitBasket")->position() + Vec3{0, 0.4f, 0});
    runtime_.runSeconds(0.6);
    if (SceneObject* apple = scene().find("Food/Apple"); apple && apple->activeSelf())
      if (SceneObject* face = scene().find("Sam/Figure/Body/Head/Face"))
        drag(apple->path(), {face->position().x, face->position().y + 0.3f}, {0, 0.3f});
    SceneObject* cheeseJar = scene().find("PantryCorner/AllFoods/CheeseJar");
    if (cheeseJar) tapWorld(cheeseJar->position() + Vec3{0, 0.4f, 0});
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return runtime_; }
  Scene& scene() { return runtime_.scene(); }

  void setCounters(benchmark::State& state) {
    int props = 0;
    for (Interactable* prop : scene().findComponents<Interactable>(true)) props += !prop->isCharacter();
    state.counters["objects"] = static_cast<double>(scene().objectCount());
    state.counters["props"] = props;
  }

 private:
  Vec2 screenOf(Vec3 world) {
    Camera* camera = Camera::main(scene());
    const Vec3 p = camera ? camera->worldToScreenPoint(world) : Vec3{};
    return {p.x, p.y};
  }
  Vec2 buttonCentre(const std::string& path) {
    SceneObject* o = scene().find(path);
    auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
    return rect ? rect->screenRect().center() : Vec2{};
  }
  void tapScreen(Vec2 at) {
    systems_->input.pointerDown(kFinger, at);
    runtime_.tick();
    systems_->input.pointerUp(kFinger, at);
    runtime_.tick();
  }
  void tapWorld(Vec3 at) { tapScreen(screenOf(at)); }
  void press(const std::string& path) {
    if (SceneObject* o = scene().find(path))
      if (auto* button = o->getComponent<Button>()) button->press();
  }
  // A finger down on the object (`grip` above its position), moved to `to` over 18 frames, lifted.
  void drag(const std::string& path, Vec2 to, Vec2 grip = {0, 0.4f}) {
    SceneObject* o = scene().find(path);
    if (!o) return;
    const Vec3 from3 = o->position() + Vec3{grip.x, grip.y, 0};
    const Vec2 from = screenOf(from3);
    const Vec2 target = screenOf({to.x, to.y, 0});
    systems_->input.pointerDown(kFinger, from);
    runtime_.tick();
    constexpr int kSteps = 18;
    for (int i = 1; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      systems_->input.pointerMove(kFinger, from + (target - from) * t);
      runtime_.tick();
    }
    systems_->input.pointerUp(kFinger, target);
    runtime_.tick();
  }

  // Nine copies of every prop on the floor at spread places; they take part in the ground sorting.
  void scaleProps(int factor) {
    Scene& s = scene();
    SceneObject* floor = s.find("Food");
    auto* manager = SortOrderManager::instance.get();
    Random random(9);
    std::vector<Interactable*> originals;
    for (Interactable* prop : s.findComponents<Interactable>(true))
      if (!prop->isCharacter()) originals.push_back(prop);
    for (Interactable* original : originals)
      for (int copy = 1; copy < factor; ++copy) {
        SceneObject& o = s.instantiate(original->object(), floor);
        float x;
        do x = random.range(-11.0f, 11.0f);
        while (std::abs(x - kTableX) < kClearAroundTable);
        o.setPosition({x, random.range(kFloorLow, kFloorHigh), 0});
        auto* prop = o.getComponent<Interactable>();
        prop->isOnGround = true;
        prop->initIsOnGround = true;
        if (manager) manager->arrayOfInteractableObjects.emplace_back(&o);
      }
  }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_;
  std::optional<HostSystems> systems_;
  std::string error_;
};

void BM_KitchenFrameTick(benchmark::State& state) {
  Kitchen kitchen;
  kitchen.load(static_cast<int>(state.range(0)));
  if (!kitchen.ok()) return state.SkipWithError(kitchen.error().c_str());
  for (auto _ : state) kitchen.runtime().tick();
  kitchen.setCounters(state);
}
BENCHMARK(BM_KitchenFrameTick)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A second of a busy kitchen: items_per_second is frames per second, its inverse the frame time.
void BM_KitchenBusySecond(benchmark::State& state) {
  Kitchen kitchen;
  kitchen.load(static_cast<int>(state.range(0)));
  kitchen.bringACharacter();
  if (!kitchen.ok()) return state.SkipWithError(kitchen.error().c_str());
  for (auto _ : state) {
    state.PauseTiming();
    kitchen.startTheShows();
    if (!kitchen.ok()) return state.SkipWithError(kitchen.error().c_str());
    state.ResumeTiming();
    for (int frame = 0; frame < kBusyFrames; ++frame) kitchen.runtime().tick();
  }
  state.SetItemsProcessed(state.iterations() * kBusyFrames);
  kitchen.setCounters(state);
}
BENCHMARK(BM_KitchenBusySecond)->ArgName("props_x")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playtown
