// A scene change as the child lives it, without the loading screen's own 3.3 s: from the last
// frame of one scene to the end of the first frame of the next, with the systems every run adds
// (input, UI, physics, presses, animation, recorded sound), no drawing.
//
// - into the bedroom: the loading screen's last frame (its full bar opens the bedroom at the end
//   of the frame, tearing the loading screen down) and the bedroom's first frame;
// - out of the bedroom: the bedroom's last frame (the leave-scene sequence asks for the loading
//   screen, the bedroom is torn down) and the loading screen's first frame.
//
// Each in two forms: arg 1, the runtime has read the scene's sprites and sounds before (a return
// visit); arg 0, a fresh runtime that reads them now (the first visit of a run).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "flow/loading_scene.h"
#include "flow/scene_catalogue.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/ui/image.h"

namespace playtown {
namespace {

constexpr const char* kBedroom = "2-BedRoomScene";

// A runtime as a run of the game has it.
struct GameRun {
  GameRun() : runtime(options()), analytics(runtime) {
    addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  }
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    return o;
  }
  // The loading screen for the bedroom, run up to the frame whose full bar opens the bedroom.
  bool loadingScreenAboutToLeave() {
    LoadingScene::SceneNumber = kBedroomIndex;
    if (!runtime.loadScene(kLoadingScene)) return false;
    LoadingScene* loader = runtime.scene().findComponent<LoadingScene>();
    if (!loader || !loader->LoadingBar) return false;
    for (int frame = 0; frame < 400 && loader->LoadingBar->fillAmount < 1; ++frame) runtime.tick();
    return loader->LoadingBar->fillAmount >= 1;
  }
  Runtime runtime;
  AnalyticsSender::Attachment analytics;
};

void BM_SceneChangeIntoBedroom(benchmark::State& state) {
  logSink().setEchoLevel(LogLevel::Warning);
  const bool assetsRead = state.range(0) == 1;
  std::optional<GameRun> run;
  for (auto _ : state) {
    state.PauseTiming();
    if (!run || !assetsRead) {
      run.reset();
      run.emplace();
      if (assetsRead && !run->runtime.loadScene(kBedroom))
        return state.SkipWithError("the bedroom did not load");
    }
    if (!run->loadingScreenAboutToLeave())
      return state.SkipWithError("the loading screen did not fill its bar");
    state.ResumeTiming();
    run->runtime.tick();  // the loading screen's last frame; the bedroom loads at its end
    run->runtime.tick();  // the bedroom's first frame
    if (run->runtime.scene().name() != kBedroom) return state.SkipWithError("the bedroom did not open");
  }
  if (run) state.counters["objects"] = static_cast<double>(run->runtime.scene().objectCount());
}
BENCHMARK(BM_SceneChangeIntoBedroom)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SceneChangeOutOfBedroom(benchmark::State& state) {
  logSink().setEchoLevel(LogLevel::Warning);
  const bool assetsRead = state.range(0) == 1;
  std::optional<GameRun> run;
  for (auto _ : state) {
    state.PauseTiming();
    if (!run || !assetsRead) {
      run.reset();
      run.emplace();
      if (assetsRead && !run->runtime.loadScene(kLoadingScene))
        return state.SkipWithError("no loading screen");
    }
    if (!run->runtime.loadScene(kBedroom)) return state.SkipWithError("the bedroom did not load");
    run->runtime.runSeconds(1);
    state.ResumeTiming();
    LoadingScene::LoadScene(run->runtime, kBedroomIndex);  // what the leave-scene sequence ends with
    run->runtime.tick();  // the bedroom's last frame; the loading screen loads at its end
    run->runtime.tick();  // the loading screen's first frame
    if (run->runtime.scene().name() != kLoadingScene)
      return state.SkipWithError("the loading screen did not open");
  }
  if (run) state.counters["objects"] = static_cast<double>(run->runtime.scene().objectCount());
}
BENCHMARK(BM_SceneChangeOutOfBedroom)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playtown
