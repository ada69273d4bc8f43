// playtown: the game in a window, or headless at a fixed frame time for tests and scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/runtime.h"

using namespace playtown;

namespace {

constexpr const char* kDefaultScene = "2-BedRoomScene";

int listScenes(Runtime& runtime) {
  for (auto& name : runtime.loader().sceneNames()) std::printf("%s\n", name.c_str());
  return 0;
}

int validateScenes(Runtime& runtime, std::vector<std::string> names) {
  if (names.empty()) names = runtime.loader().sceneNames();
  int failures = 0;
  for (auto& name : names) {
    SceneLoadError error;
    if (runtime.loader().loadScene(name, error)) {
      std::printf("ok   %s\n", name.c_str());
    } else {
      std::fprintf(stderr, "FAIL %s: %s\n", name.c_str(), error.describe().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

int runHeadless(Runtime& runtime, const CommandLine& cl) {
  if (cl.seconds) runtime.runSeconds(*cl.seconds);
  else runtime.runFrames(cl.frames.value_or(1));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!cl) {
    std::fprintf(stderr, "playtown: %s\n", error.c_str());
    return 2;
  }
  if (cl->help) {
    std::printf("%s", commandLineHelp());
    return 0;
  }
  RuntimeOptions options;
  options.assetRoot = cl->assetRoot;
  options.seed = cl->seed;
  options.frameTime = cl->frameTime;
  if (!cl->listScenes && !cl->validate) options.dataDir = cl->dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(cl->dataDir);
  playtown::random().reseed(cl->seed);
  Runtime runtime(options);

  if (cl->listScenes) return listScenes(runtime);
  if (cl->validate) return validateScenes(runtime, cl->validateScenes);

  std::string scene = cl->scene.empty() ? kDefaultScene : cl->scene;
  SceneLoadError loadError;
  if (!runtime.loadScene(scene, &loadError)) {
    std::fprintf(stderr, "playtown: %s\n", loadError.describe().c_str());
    return 1;
  }
  if (!cl->headless) {
    std::fprintf(stderr, "playtown: the window is not built yet; run with --headless\n");
    return 1;
  }
  return runHeadless(runtime, *cl);
}
