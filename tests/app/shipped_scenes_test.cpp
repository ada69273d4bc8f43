// Every scene the game ships loads: the same check as `playtown --validate`, so a broken scene
// file fails the suite before it reaches a child.
#include <gtest/gtest.h>

#include <sstream>

#include "app/host.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "support/shared_game_state.h"

namespace playtown {
namespace {

TEST(ShippedScenes, EveryShippedSceneLoads) {
  testing::SharedGameState keep;  // the menu starts the advertising
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  Runtime runtime(options);
  addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  for (const auto& name : runtime.loader().sceneNames()) {
    SCOPED_TRACE(name);
    SceneLoadError error;
    EXPECT_TRUE(runtime.loadScene(name, &error)) << error.describe();
    runtime.runFrames(3);
  }
}

}  // namespace
}  // namespace playtown
