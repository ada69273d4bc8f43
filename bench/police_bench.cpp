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

#include "place_run.h"
#include "platform/render/camera.h"
#include "props/cloud_animation.h"

namespace playtown {
namespace {

class Station : public bench::PlaceRun {
 public:
  Station() : PlaceRun("PoliceStationScene") {}

  // The light turned green, a few cars out on the road, the bar open.
  void startTraffic() {
    SceneObject* light = find("TrafficLight");
    if (!light) return;
    tapAt(screenOf(light->transformPoint({0, 1.5f})));
    openCharacterBar();
    runtime().runSeconds(10);
  }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(scene().objectCount());
    // The traffic keeps the cars it sent out until they leave the road.
    const auto* traffic = scene().find("Traffic");
    const auto* spawner = traffic ? traffic->getComponent<CloudAnimation>() : nullptr;
    state.counters["cars_on_the_road"] = spawner ? static_cast<double>(spawner->clouds.size()) : 0;
  }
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
