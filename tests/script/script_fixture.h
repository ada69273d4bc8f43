#pragma once
// A runtime on the fixture assets with the systems every host adds, the "script_play" scene loaded,
// and a way to play a script written inline.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host.h"
#include "platform/json_value.h"
#include "platform/recording_audio_device.h"
#include "platform/script/script.h"
#include "platform/script/script_runner.h"
#include "script/script_probes.h"
#include "support/probes.h"

namespace playtown::testing {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TouchProbe::seen().clear();
    TouchProbe::calls().clear();
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    ASSERT_TRUE(runtime_.loadScene("script_play"));
  }

  // Plays the steps (a JSON list) to their end; the runner's error, "" when every step ran.
  std::string play(const std::string& steps) {
    std::string why;
    auto json = parseJson(steps, &why);
    if (!json) return "json: " + why;
    auto script = parseScript(*json, &why);
    if (!script) return "parse: " + why;
    ScriptRunner runner(runtime_, std::move(*script), nullptr);
    runner.run();
    return runner.error();
  }

  TouchProbe& probe(const std::string& path) {
    SceneObject* object = runtime_.scene().find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->getComponent<TouchProbe>();
  }

  Runtime runtime_{fixtureOptions()};
};

}  // namespace playtown::testing
