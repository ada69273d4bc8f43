// A busy place of moving props: the fixture motion_busy_place (tests/fixtures/assets) with ten
// each of driving cars (wheels, smoke and engine from their clip's events), clocks, fan
// switches, cloud skies and looping particle switches, 50 of these components at once, run
// with the systems every run adds (input, UI, physics, presses, animation, recorded sound).
//
// - one frame of the place without drawing, every fan and fountain switched on and half the
//   clocks racing, after ten minutes of play, so the skies hold as many clouds as they ever do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/host.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "props/animator_script.h"
#include "props/clock_script.h"
#include "props/cloud_animation.h"
#include "props/exhaust_script.h"
#include "props/switcher_object.h"

namespace playtown {
namespace {

constexpr const char* kPlace = "motion_busy_place";
constexpr double kPlaySeconds = 600;

RuntimeOptions fixtureOptions() {
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot().parent_path() / "tests/fixtures/assets";
  return options;
}

std::size_t cloudsOf(Scene& scene) {
  std::size_t clouds = 0;
  for (CloudAnimation* sky : scene.findComponents<CloudAnimation>()) clouds += sky->clouds.size();
  return clouds;
}

void BM_MotionBusyPlaceFrameTick(benchmark::State& state) {
  logSink().setEchoLevel(LogLevel::Warning);
  Runtime runtime(fixtureOptions());
  addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  SceneLoadError error;
  if (!runtime.loadScene(kPlace, &error)) {
    state.SkipWithError(error.describe().c_str());
    return;
  }
  runtime.tick();
  Scene& scene = runtime.scene();
  const std::size_t objectsAtStart = scene.objectCount();
  int components = 0;
  for (ExhaustScript* fan : scene.findComponents<ExhaustScript>()) {
    fan->StartActivity();
    ++components;
  }
  for (SwitcherObject* fountain : scene.findComponents<SwitcherObject>()) {
    fountain->StartActivity();
    ++components;
  }
  int clock = 0;
  for (ClockScript* c : scene.findComponents<ClockScript>()) {
    if (clock++ % 2) c->StartActivity();
    ++components;
  }
  components += static_cast<int>(scene.findComponents<CloudAnimation>().size());
  components += static_cast<int>(scene.findComponents<AnimatorScript>().size());
  runtime.runSeconds(kPlaySeconds);

  for (auto _ : state) runtime.tick();

  state.counters["components"] = components;
  state.counters["objects_at_start"] = static_cast<double>(objectsAtStart);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  state.counters["clouds"] = static_cast<double>(cloudsOf(scene));
}
BENCHMARK(BM_MotionBusyPlaceFrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
