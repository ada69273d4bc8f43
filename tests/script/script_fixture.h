#pragma once
// A runtime on the fixture assets with the systems every host adds, the "script_play" scene loaded,
// and a way to play a script written inline.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host.h"
#include "platform/headless/recording_audio_device.h"
#include "script/script_probes.h"
#include "support/probes.h"
#include "support/script_play.h"

namespace playtown::testing {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TouchProbe::seen().clear();
    TouchProbe::calls().clear();
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    ASSERT_TRUE(runtime_.loadScene("script_play"));
  }

  std::string play(const std::string& steps) { return playtown::testing::playSteps(runtime_, steps); }

  TouchProbe& probe(const std::string& path) {
    SceneObject* object = runtime_.scene().find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->getComponent<TouchProbe>();
  }

  Runtime runtime_{fixtureOptions()};
};

}  // namespace playtown::testing
