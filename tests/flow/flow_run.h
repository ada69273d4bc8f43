#pragma once
// A run of the game for the scene-flow tests: a runtime with the host's systems (recorded sound,
// no picture) on the shipped assets or on the small fixture scenes, and the class-wide state the
// flow keeps between scenes put back when the test ends.
#include <memory>
#include <string>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/main_script.h"
#include "flow/loading_scene.h"
#include "flow/main_menu_script.h"
#include "flow/rate_us_script.h"
#include "flow/screen_fader.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "support/probes.h"
#include "support/script_play.h"
#include "support/shared_game_state.h"

namespace playtown::testing {

inline RuntimeOptions shippedOptions() {
  RuntimeOptions o;
  o.assetRoot = defaultAssetRoot();
  return o;
}

class FlowRun {
 public:
  explicit FlowRun(RuntimeOptions options = shippedOptions())
      : runtime(std::move(options)),
        systems(addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr)) {
    logSink().clear();
    // A returning player: the grown-ups' consent popup was accepted on an earlier run.
    runtime.preferences().setInt("Consent", 1);
  }
  ~FlowRun() {
    LoadingScene::SceneNumber = 0;
    GameManager::showAds = false;
    GameManager::showAdsOnHome = false;
    GameManager::sceneCounter = 0;
    GameManager::musicState = true;
    CameraController::stop = false;
    MainScript::leaveSceneHook = nullptr;
    MainMenuScript::bgMusic = nullptr;
    RateUsScript::iterationCounter = 2;
    GameManager::soundState = true;
    GameManager::soundValue = 1;
    GameManager::musicValue = 1;
    GameManager::disableVibration = false;
  }

  bool load(const std::string& scene) {
    SceneLoadError error;
    const bool ok = runtime.loadScene(scene, &error);
    EXPECT_TRUE(ok) << error.describe();
    return ok;
  }
  const std::string& sceneName() { return runtime.scene().name(); }
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  std::string play(const std::string& steps) { return playSteps(runtime, steps); }

  // Log lines holding `text`, since the run began.
  int logged(const std::string& text) const {
    int n = 0;
    for (const LogLine& line : logSink().lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
  int soundsPlayed(const std::string& clip) const {
    int n = 0;
    for (const SoundLogEntry& entry : systems.audio.soundLog()) n += entry.clip == clip;
    return n;
  }
  // Frames until the scene changes, at most `limit`; -1 when it never did.
  int framesUntilSceneChanges(int limit) {
    const std::string before = sceneName();
    for (int frame = 1; frame <= limit; ++frame) {
      runtime.tick();
      if (sceneName() != before) return frame;
    }
    return -1;
  }

  SharedGameState shared;  // first: taken before the run starts, put back after it has gone
  Runtime runtime;
  HostSystems systems;
  AnalyticsSender::Attachment analytics{runtime};
};

}  // namespace playtown::testing
