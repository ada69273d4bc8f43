#pragma once
// The ad fixtures (tests/fixtures/ads): a first-run main menu with the ad manager, three
// interstitial units and the consent popup; a place with a second manager, the video button, its
// three popups and a wallet of 100 coins. The ads come from the scripted backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/host.h"
#include "core/game_manager.h"
#include "economy/mob_ads_network.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/scripted_ads_backend.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/shared_game_state.h"

namespace playtown::testing {

inline RuntimeOptions adsOptions() {
  RuntimeOptions o;
  o.assetRoot = std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures/ads";
  return o;
}

// The class-wide state the ads change lives for the whole test program, as it lives for a whole
// run of the game: each test starts a fresh run of its own and puts the state back at its end.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() { restart(); }
  ~AdsTest() override { MobAdsNetwork::reset(); }

  // A fresh run: a new runtime, an empty store, a new scripted backend, no manager yet.
  void restart() {
    MobAdsNetwork::reset();
    runtime_.reset();
    runtime_.emplace(adsOptions());
    GameManager::mobAdsInitialized = false;
    GameManager::showAds = false;
    addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    service_ = runtime_->system<AdsService>();
    auto backend = std::make_unique<ScriptedAdsBackend>();
    backend_ = backend.get();
    service_->setBackend(std::move(backend));
  }

  void load(const std::string& scene) {
    SceneLoadError error;
    ASSERT_TRUE(rt().loadScene(scene, &error)) << error.describe();
  }
  void frames(int n) { rt().runFrames(n); }
  void setOnline(bool online) { rt().device().setOffline(!online); }
  SceneObject& at(const std::string& path) {
    SceneObject* found = rt().scene().find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  MobAdsNetwork& manager() { return *MobAdsNetwork::instance.get(); }
  // The calls of one operation, as "operation unit".
  std::vector<std::string> callsOf(const std::string& operation) const {
    std::vector<std::string> out;
    for (const AdCall& call : service_->calls())
      if (call.operation == operation) out.push_back(call.adUnit);
    return out;
  }
  bool logged(const std::string& text) const {
    for (const LogLine& line : logSink().lines())
      if (line.text == text) return true;
    return false;
  }
  float timeScale() { return rt().scene().time().timeScale(); }

  Runtime& rt() { return *runtime_; }

  SharedGameState saved_;  // first, so it is taken before restart() and put back last
  std::optional<Runtime> runtime_;
  AdsService* service_ = nullptr;
  ScriptedAdsBackend* backend_ = nullptr;
};

}  // namespace playtown::testing
