#include "platform/runtime.h"

#include <cstdlib>

#include "platform/log.h"
#include "platform/type_registry.h"

namespace playtown {

namespace {
// A setting of the analytics service itself, kept apart from the game's own keys.
constexpr const char* kAnalyticsOnStartupKey = "platform.analytics.initializeOnStartup";
}  // namespace

std::filesystem::path defaultAssetRoot() {
  if (const char* env = std::getenv("PLAYTOWN_ASSETS"); env && *env) return env;
#ifdef PLAYTOWN_SOURCE_DIR
  std::filesystem::path source = std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "assets";
  if (std::filesystem::is_directory(source)) return source;
#endif
  return "assets";
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      assets_(options_.assetRoot.empty() ? defaultAssetRoot() : options_.assetRoot),
      loader_(assets_),
      random_(options_.seed) {
  TypeRegistry::instance().link();
  if (!options_.dataDir.empty()) {
    dataFolder_.emplace(options_.dataDir);
    std::string error;
    preferences_ = Preferences::open(options_.dataDir / "preferences.sqlite", &error);
    if (!preferences_) {
      // The file is left as it is: nothing stored is overwritten; this run keeps its settings
      // in memory.
      logError("preferences: " + error + "; this run keeps its settings in memory");
    }
  }
  if (!preferences_) preferences_ = Preferences::inMemory();
  analytics_ = std::make_unique<AnalyticsService>(
      dataFolder(), [this] { return scene_ ? scene_->time().realTime() : 0.0; });
  // The analytics service's own setting; absent means on.
  analytics_->setInitializeOnStartup(!preferences_->hasKey(kAnalyticsOnStartupKey) ||
                                     preferences_->getInt(kAnalyticsOnStartupKey) != 0);
  device_.setOffline(options_.offline);
  scene_ = std::make_unique<Scene>(this);
}

Runtime::~Runtime() {
  // Components may reach systems while they are destroyed, so the scene goes first.
  scene_.reset();
  systems_.clear();
}

bool Runtime::loadScene(const std::string& name, SceneLoadError* error) {
  SceneLoadError e;
  auto batch = loader_.loadScene(name, e);
  if (!batch) {
    logError("cannot load scene " + name + ": " + e.describe());
    lastLoadError_ = e;
    if (error) *error = e;
    return false;
  }
  lastLoadError_.reset();
  scene_->replaceWith(name, std::move(*batch));
  logInfo("scene " + name + " loaded");
  return true;
}

void Runtime::requestSceneLoad(const std::string& name) { pendingLoad_ = name; }

void Runtime::tick(float seconds) {
  scene_->tick(seconds);
  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    loadScene(name);
  }
}

void Runtime::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) tick();
}

void Runtime::runSeconds(double seconds) {
  int frames = static_cast<int>(seconds / options_.frameTime + 0.5);
  runFrames(frames);
}

}  // namespace playtown
