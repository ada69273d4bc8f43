/*
 * Builds what a run needs from the command line, in steps a host calls in order: options for the
 * Runtime, the systems added to it, the choice of ads, then the start scene. The ads step swaps
 * the backend of a service the systems step added, so it does nothing if called earlier. Listing
 * and validating scenes need only the Runtime and its loader, without those systems. Failures are
 * written to the given stream and come back as false or a nonzero exit code.
 */
#include "app/host.h"

#include <filesystem>
#include <ostream>

#include "platform/ads/ads_service.h"
#include "platform/ads/house_ads_backend.h"
#include "platform/ads/timed_ads_backend.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pointer_press.h"
#include "platform/printable.h"
#include "platform/render/scene_renderer.h"
#include "platform/ui/ui_system.h"

namespace playtown {

RuntimeOptions runtimeOptions(const CommandLine& commandLine, Backend* window) {
  RuntimeOptions options;
  options.assetRoot = commandLine.assetRoot;
  options.seed = commandLine.seed;
  options.frameTime = commandLine.frameTime;
  options.offline = commandLine.offline;
  // An explicit folder wins even in a window. With neither a folder nor a window, dataDir keeps
  // its default.
  if (!commandLine.dataDir.empty())
    options.dataDir = commandLine.dataDir;
  else if (window)
    options.dataDir = window->userDataDirectory();
  return options;
}

// The Input has to exist before the UiSystem and PointerPress, which are built on a reference to
// it. The returned references point at systems handed over to the runtime, so they must not be
// used after it is gone.
HostSystems addHostSystems(Runtime& runtime, std::unique_ptr<AudioDevice> audio, Graphics* graphics) {
  Input& input = runtime.addSystem(std::make_unique<Input>());
  UiSystem& ui = runtime.addSystem(std::make_unique<UiSystem>(runtime.scene(), input));
  runtime.addSystem(std::make_unique<PhysicsWorld>());
  runtime.addSystem(std::make_unique<PointerPress>(input));
  runtime.addSystem(std::make_unique<AnimationSystem>());
  AudioSystem& sound = runtime.addSystem(std::make_unique<AudioSystem>(std::move(audio)));
  // Starts with no ads; chooseAds may replace this backend later.
  runtime.addSystem(std::make_unique<AdsService>(std::make_unique<NoAdsBackend>()));
  SceneRenderer* renderer =
      graphics ? &runtime.addSystem(std::make_unique<SceneRenderer>(*graphics)) : nullptr;
  return {input, ui, sound, renderer};
}

void chooseAds(Runtime& runtime, const CommandLine& commandLine, bool window) {
  AdsService* ads = runtime.system<AdsService>();
  if (!ads) return;
  // The host kind decides only when --ads is absent: a headless run with --ads house gets house
  // ads, unless it is offline.
  bool house = commandLine.ads.empty() ? window : commandLine.ads == "house";
  if (house && !commandLine.offline) ads->setBackend(std::make_unique<HouseAdsBackend>(runtime.assets()));
}

bool loadStartScene(Runtime& runtime, const std::string& name, std::ostream& err) {
  const std::string scene = name.empty() ? kDefaultScene : name;
  // Checked before the name becomes part of a path. A refused name may hold any characters, hence
  // printable() in the message.
  if (!isValidSceneName(scene)) {
    err << "playtown: \"" << printable(scene) << "\" is not a scene name (a plain name, no folders)\n";
    return false;
  }
  const std::filesystem::path file = runtime.loader().sceneFile(scene);
  // With an error_code the file tests report failure as false instead of throwing, so an
  // unreadable path ends in the "no such scene" messages below.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << "playtown: " << file.string() << ": a folder, not a scene file\n";
    return false;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    // Tests the name as given, not the resolved scene: asking for the default scene by name gets
    // the "unknown scene" message.
    if (name.empty())
      err << "playtown: the default scene \"" << scene << "\" is not shipped yet (no " << file.string()
          << "); choose one with --scene NAME (--list-scenes shows them)\n";
    else
      err << "playtown: unknown scene \"" << scene << "\" (no " << file.string()
          << "); --list-scenes shows the scenes\n";
    return false;
  }
  SceneLoadError error;
  if (!runtime.loadScene(scene, &error)) {
    err << "playtown: " << error.describe() << '\n';
    return false;
  }
  return true;
}

int listScenes(Runtime& runtime, std::ostream& out) {
  for (const std::string& name : runtime.loader().sceneNames()) out << name << '\n';
  return 0;
}

int validateScenes(Runtime& runtime, std::vector<std::string> names, std::ostream& out, std::ostream& err) {
  if (names.empty()) names = runtime.loader().sceneNames();
  if (names.empty()) {
    err << "playtown: no scene files to check in " << (runtime.assets().root() / "scenes").string() << '\n';
    return 1;
  }
  int failures = 0;
  // Carries on after a failure so that one run reports every broken scene. With 5 names and 2
  // failures the last line reads "3 of 5 scenes load" and the result is 1.
  for (const std::string& name : names) {
    SceneLoadError error;
    if (runtime.loader().loadScene(name, error)) {
      out << "ok   " << name << '\n';
    } else {
      err << "FAIL " << name << ": " << error.describe() << '\n';
      ++failures;
    }
  }
  out << static_cast<int>(names.size()) - failures << " of " << names.size() << " scenes load\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace playtown
