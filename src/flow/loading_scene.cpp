/*
 * Fills a bar by game time, frame by frame, then opens the scene whose number was left in a static
 * field. LoadScene stores that number and requests the loading screen. On arrival start resets the
 * bar and picks one of two texts from the ad flag; update then advances the fill, makes the ad
 * requests from half way on and finally calls goToNextScene, which reads the number.
 */
#include "flow/loading_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "economy/mob_ads_network.h"
#include "flow/scene_catalogue.h"
#include "flow/screen_fader.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace playtown {

void LoadingScene::describe(TypeBuilder<LoadingScene>& t) {
  t.field("LoadingBar", &LoadingScene::LoadingBar)
      .field("LoadingTime", &LoadingScene::LoadingTime)
      .field("barFilled", &LoadingScene::barFilled)
      .field("percentageText", &LoadingScene::percentageText)
      .field("loadingTextObject", &LoadingScene::loadingTextObject)
      .field("adsTextObject", &LoadingScene::adsTextObject)
      .operation("goToNextScene", &LoadingScene::goToNextScene);
}

std::string LoadingScene::validate() const {
  if (!LoadingBar) return "LoadingScene.LoadingBar is not set: the screen has no bar to fill";
  return {};
}

void LoadingScene::LoadScene(Runtime& runtime, std::int32_t sceneNumber) {
  SceneNumber = sceneNumber;
  runtime.requestSceneLoad(kLoadingScene);
}

// Both texts follow GameManager::showAds as it stands now; update clears the flag later without
// switching them back.
void LoadingScene::start() {
  LoadingBar->fillAmount = 0;
  barFilled = false;
  LoadingTime = kLoadingTime;
  if (loadingTextObject) loadingTextObject->setActive(!GameManager::showAds);
  if (adsTextObject) adsTextObject->setActive(GameManager::showAds);
}

void LoadingScene::update() {
  Image* bar = LoadingBar.get();
  if (!bar) return;
  const float fill = bar->fillAmount;
  if (fill < 1) {
    // At 0.3 a second, a frame of 0.02 s adds 0.006. The clamp stops the fill at exactly 1, so the
    // next frame takes the other branch.
    bar->fillAmount = std::clamp(fill + LoadingTime * scene().time().deltaTime(), 0.0f, 1.0f);
    if (bar->fillAmount * 100 >= 50) {
      // Each flag is cleared before its request, so later frames past 50% do not ask again. With
      // both flags set, two requests go out in the same frame.
      if (GameManager::showAds) {
        GameManager::showAds = false;
        requestInterstitial("showAds");
      }
      if (GameManager::showAdsOnHome) {
        GameManager::showAdsOnHome = false;
        requestInterstitial("showAdsOnHome");
      }
    }
  } else if (!barFilled) {
    // The bar stays full while update keeps running, so this latch holds back a second scene
    // request from later frames.
    barFilled = true;
    if (ScreenFader* fader = ScreenFader::instance.get()) fader->FadingDirection = +1;
    goToNextScene();
  }
  // Rounded to the nearest whole percent: a fill of 0.456 shows 46%.
  if (percentageText) percentageText->text = std::to_string(std::lround(bar->fillAmount * 100)) + "%";
}

void LoadingScene::goToNextScene() {
  logInfo(".....................Loading The Desired Scene.....................");
  std::optional<std::string> next = catalogueScene(SceneNumber);
  if (!next) {
    logError("LoadingScene: scene number " + std::to_string(SceneNumber) +
             " is not in the catalogue; opening the main menu instead");
    next = kMainMenuScene;
  } else if (!isSceneShipped(runtime(), *next)) {
    logError("LoadingScene: \"" + *next + "\" is not shipped yet; opening the main menu instead");
    next = kMainMenuScene;
  }
  runtime().requestSceneLoad(*next);
}

void LoadingScene::requestInterstitial(const char* armedBy) {
  // The ad manager shows the interstitial when one is ready; without a manager the request is
  // skipped, as every call through an empty instance is.
  MobAdsNetwork* manager = MobAdsNetwork::instance.get();
  logDebug(std::string("LoadingScene: interstitial requested (") + armedBy +
           (manager ? ")" : "); no ad manager, skipped"));
  if (manager) manager->ShowInterstitial();
}

}  // namespace playtown

using playtown::LoadingScene;
PLAYTOWN_REGISTER_COMPONENT(LoadingScene)
