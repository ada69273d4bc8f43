#pragma once
// The shared game state: class-wide fields every part of the game reads and writes. They live for
// one run of the program, survive every scene change and are never stored. The component itself
// carries the per-scene pause flag and the interstitial pacing rule.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class GameManager : public Component {
 public:
  static void describe(TypeBuilder<GameManager>& t);

  // The GameManager of the current scene; the newest one created wins.
  static inline Ref<GameManager> instance;
  // The standard tween duration of the game, in game seconds.
  static constexpr float gameSpeed = 0.5f;

  // Interstitial pacing. maxSceneCounter is the pacing period; at 0 every scene change is a
  // decision point.
  static inline std::int32_t sceneCounter = 0;
  static constexpr std::int32_t maxSceneCounter = 0;
  static inline bool showAds = false;
  static inline bool showAdsOnHome = false;
  static inline bool mobAdsInitialized = false;
  static constexpr bool showPopUp = true;

  // Settings, changed only by the pause and settings popup.
  static inline bool musicState = true;
  static inline bool soundState = true;
  static inline float musicValue = 1.0f;
  static inline float soundValue = 1.0f;
  static inline bool disableVibration = false;

  // True: tap handlers test the first touch against the user interface; false: the mouse.
  static constexpr bool enableTouchCondition = true;
  // The lock object that item unlocking's minigame return deactivates.
  static constexpr std::int32_t buttonIndex = 0;

  // True while the pause or the rate-us popup is open; every new scene starts unpaused.
  bool gamePaused = false;

  // Decides, just before a scene is left, whether the next loading screen shows an interstitial.
  void ShowAdsOnScene();

 protected:
  void awake() override;
};

}  // namespace playtown
