#pragma once
// The runtime: the scene and the services the game reaches through it (assets, preferences,
// files, randomness, systems such as input, physics, audio and rendering). One per run; tests
// make their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_service.h"
#include "platform/assets.h"
#include "platform/data_folder.h"
#include "platform/device_services.h"
#include "platform/event.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

namespace playtown {

struct RuntimeOptions {
  std::filesystem::path assetRoot;  // the folder holding scenes/, templates/, sprites/, sounds/ ...
  std::filesystem::path dataDir;    // empty: preferences in memory, no files written
  std::uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // the fixed frame length of headless runs
  bool offline = false;            // the device reports no network
};

// The assets folder of this checkout, or $PLAYTOWN_ASSETS, or ./assets.
std::filesystem::path defaultAssetRoot();

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Scene& scene() { return *scene_; }
  AssetLibrary& assets() { return assets_; }
  SceneLoader& loader() { return loader_; }
  Preferences& preferences() { return *preferences_; }
  // Absent when the run keeps nothing on disk.
  DataFolder* dataFolder() { return dataFolder_ ? &*dataFolder_ : nullptr; }
  Random& random() { return random_; }
  AnalyticsService& analytics() { return *analytics_; }
  DeviceServices& device() { return device_; }
  const RuntimeOptions& options() const { return options_; }

  // The size of the game's output in pixels (the window's drawable area, or the headless
  // target). Cameras and UI lay themselves out from it.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  // Systems are owned here and hooked into the scene's frame in the order they were added.
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    scene_->addSystem(ref);
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* system() const {
    return scene_->system<T>();
  }

  // Loads a scene now, replacing the current one; on error the current scene runs on.
  bool loadScene(const std::string& name, SceneLoadError* error = nullptr);
  // Loads a scene at the end of the current frame (what game code calls).
  void requestSceneLoad(const std::string& name);
  const std::optional<SceneLoadError>& lastLoadError() const { return lastLoadError_; }

  // One frame: the scene's tick, then a requested scene load.
  void tick(float seconds);
  void tick() { tick(options_.frameTime); }
  void runFrames(int frames);
  void runSeconds(double seconds);

  // Raised by the host when the player leaves the app: the window closes, the game quits, the
  // phone is about to send it to the background, or a headless run ends. Scene files bind
  // their places' savers to it (AppLeavingBinding).
  Event<>& appLeaving() { return appLeaving_; }

 private:
  RuntimeOptions options_;
  AssetLibrary assets_;
  SceneLoader loader_;
  std::unique_ptr<Preferences> preferences_;
  std::optional<DataFolder> dataFolder_;
  Random random_;
  std::unique_ptr<AnalyticsService> analytics_;
  DeviceServices device_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingLoad_;
  std::optional<SceneLoadError> lastLoadError_;
  Vec2 screenSize_{1280, 720};
  Event<> appLeaving_;
};

}  // namespace playtown
