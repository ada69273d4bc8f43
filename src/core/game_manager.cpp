/*
 * Publishes the newest manager through instance and paces interstitials by counting scene changes.
 */
#include "core/game_manager.h"

#include "platform/runtime.h"

namespace playtown {

void GameManager::describe(TypeBuilder<GameManager>& t) {
  t.field("gamePaused", &GameManager::gamePaused).operation("ShowAdsOnScene", &GameManager::ShowAdsOnScene);
}

void GameManager::awake() { instance = this; }

void GameManager::ShowAdsOnScene() {
  // With a period of 2, two calls count up and the third decides; showAds keeps its value in
  // between.
  if (sceneCounter == maxSceneCounter) {
    showAds = runtime().device().isReachable();
    sceneCounter = 0;
  } else {
    ++sceneCounter;
  }
}

}  // namespace playtown

using playtown::GameManager;
PLAYTOWN_REGISTER_COMPONENT(GameManager)
