#pragma once
// The game's class-wide shared state lives for the whole test program, as it lives for a whole
// run of the game. A test that plays real scenes (the menu starts the advertising, the pause popup
// switches the sound) holds one of these: it takes the state as the test begins and puts it back
// as the test ends, so the next test in the same process starts as a fresh run would.
#include <cstdint>

#include "core/game_manager.h"

namespace playtown::testing {

class SharedGameState {
 public:
  SharedGameState() = default;
  SharedGameState(const SharedGameState&) = delete;
  SharedGameState& operator=(const SharedGameState&) = delete;
  ~SharedGameState() {
    GameManager::sceneCounter = sceneCounter_;
    GameManager::showAds = showAds_;
    GameManager::showAdsOnHome = showAdsOnHome_;
    GameManager::mobAdsInitialized = mobAdsInitialized_;
    GameManager::musicState = musicState_;
    GameManager::soundState = soundState_;
    GameManager::musicValue = musicValue_;
    GameManager::soundValue = soundValue_;
    GameManager::disableVibration = disableVibration_;
  }

 private:
  std::int32_t sceneCounter_ = GameManager::sceneCounter;
  bool showAds_ = GameManager::showAds;
  bool showAdsOnHome_ = GameManager::showAdsOnHome;
  bool mobAdsInitialized_ = GameManager::mobAdsInitialized;
  bool musicState_ = GameManager::musicState;
  bool soundState_ = GameManager::soundState;
  float musicValue_ = GameManager::musicValue;
  float soundValue_ = GameManager::soundValue;
  bool disableVibration_ = GameManager::disableVibration;
};

}  // namespace playtown::testing
