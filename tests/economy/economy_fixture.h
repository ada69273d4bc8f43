#pragma once
// The fixture place "economy_place" with every host system: a wallet starting at 100 coins, a
// counter and a rising text on the screen, a collectible coin worth 5, three locked items (the
// prop Car for 30, the character Kid for 40, the locker Chest for 100) under the padlocks
// Padlock, KidLock and ChestLock, the unlock popup and the not-enough-coins popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/camera_controller.h"
#include "core/main_script.h"
#include "economy/coin_collection_system.h"
#include "economy/item_unlocking_script.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/text.h"
#include "support/probes.h"
#include "support/script_play.h"

namespace playtown::testing {

class EconomyTest : public ::testing::Test {
 protected:
  explicit EconomyTest(RuntimeOptions options = fixtureOptions()) : runtime_(std::move(options)) {}

  void SetUp() override {
    audio_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    CameraController::stop = false;
    load();
  }
  void TearDown() override { MainScript::leaveSceneHook = nullptr; }

  // Loads (or reloads) the place and runs its first frame.
  void load() {
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("economy_place", &error)) << error.describe();
    runtime_.tick();
  }

  std::string play(const std::string& steps) { return playSteps(runtime_, steps); }
  void wait(double seconds) { ASSERT_EQ(play("[{\"wait\": " + std::to_string(seconds) + "}]"), ""); }
  void tap(const std::string& target) { ASSERT_EQ(play("[{\"tap\": " + target + "}]"), ""); }
  void press(const std::string& path) { ASSERT_EQ(play("[{\"press\": \"" + path + "\"}]"), ""); }

  SceneObject& at(const std::string& path) {
    SceneObject* found = runtime_.scene().find(path);
    EXPECT_NE(found, nullptr) << path;
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    T* found = at(path).getComponent<T>();
    if (!found) throw std::runtime_error("no component on " + path);
    return *found;
  }
  CoinCollectionSystem& wallet() { return component<CoinCollectionSystem>("Wallet"); }
  ItemUnlockingScript& unlocking() { return component<ItemUnlockingScript>("Main Camera"); }
  std::string counter() { return component<Text>("Hud/Counter").text; }
  Text& rising() { return component<Text>("Hud/Rising"); }
  Preferences& store() { return runtime_.preferences(); }
  int storedCoins() { return store().getInt("CurrentCoinAmount"); }

  std::vector<std::string> soundsSince(double since) const {
    std::vector<std::string> clips;
    for (const SoundLogEntry& entry : audio_->soundLog())
      if (entry.time >= since) clips.push_back(entry.clip);
    return clips;
  }
  double now() { return runtime_.scene().time().time(); }
  float timeScale() { return runtime_.scene().time().timeScale(); }
  // The text of the last analytics report, "" when there is none.
  std::string lastReport() {
    const auto& history = runtime_.analytics().history();
    if (history.empty() || history.back().params.empty()) return "";
    const Value& text = history.back().params.begin()->second;
    return text.isString() ? text.asString() : "";
  }
  bool logged(const std::string& text) const {
    for (const LogLine& line : logSink().lines())
      if (line.text == text) return true;
    return false;
  }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_{runtime_};
  AudioSystem* audio_ = nullptr;
};

}  // namespace playtown::testing
