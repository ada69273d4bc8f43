// The shipped police station ("PoliceStationScene") as a player runs it, with the systems every
// run adds (input, UI, physics, presses, animation, sound), no window:
//
// - one frame of the settled station with the road quiet;
// - one frame with the traffic running (the light green, cars and vans coming out of one tunnel
//   and taken off the road in the other) and the character bar open with its four characters.
//
// Counters: the objects of the scene and the cars on the road when the run ends; the traffic runs
// through every iteration, so the object count shows that the road never fills up.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/ui/rect_transform.h"
#include "props/cloud_animation.h"

namespace playtown {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleSeconds = 3;
constexpr std::int64_t kFinger = 1;

class Station {
 public:
  Station() : runtime_(options()), analytics_(runtime_) {
    logSink().setEchoLevel(LogLevel::Warning);
    runtime_.setScreenSize({kWidth, kHeight});
    systems_.emplace(addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr));
    SceneLoadError error;
    if (!runtime_.loadScene("PoliceStationScene", &error)) {
      error_ = error.describe();
      return;
    }
    runtime_.runSeconds(kSettleSeconds);
  }

  // The light turned green, a few cars out on the road, the bar open.
  void startTraffic() {
    SceneObject* light = find("TrafficLight");
    SceneObject* button = find("Canvas/CharacterPanelButton");
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (!light || !rect) return;
    const Vec3 at = Camera::main(runtime_.scene())->worldToScreenPoint(light->transformPoint({0, 1.5f}));
    tapAt({at.x, at.y});
    tapAt(rect->screenRect().center());
    runtime_.runSeconds(10);
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return runtime_; }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(runtime_.scene().objectCount());
    // The traffic keeps the cars it sent out until they leave the road.
    const auto* traffic = runtime_.scene().find("Traffic");
    const auto* spawner = traffic ? traffic->getComponent<CloudAnimation>() : nullptr;
    state.counters["cars_on_the_road"] = spawner ? static_cast<double>(spawner->clouds.size()) : 0;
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
  void tapAt(Vec2 at) {
    systems_->input.pointerDown(kFinger, at);
    runtime_.tick();
    systems_->input.pointerUp(kFinger, at);
    runtime_.tick();
  }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_;
  std::optional<HostSystems> systems_;
  std::string error_;
};

void BM_PoliceStationFrameTick(benchmark::State& state) {
  Station station;
  if (state.range(0) == 1) station.startTraffic();
  if (!station.ok()) return state.SkipWithError(station.error().c_str());
  for (auto _ : state) station.runtime().tick();
  station.setCounters(state);
}
BENCHMARK(BM_PoliceStationFrameTick)->ArgName("traffic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
