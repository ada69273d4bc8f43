/*
 * Turns a press on a coin into a stored gain, a flight to the counter and a rising text.
 * onPointerDown stores the amount and starts the tweens, and arrive later asks the wallet only for
 * the display. Storing and showing must each happen once, which collected_ ensures.
 */
#include "economy/coin_get_script.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "economy/coin_collection_system.h"
#include "economy/ui_motion.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"

namespace playtown {

namespace {
constexpr const char* kFlightLayer = "UI_Layer";
}  // namespace

void CoinGetScript::describe(TypeBuilder<CoinGetScript>& t) {
  t.field("coinObject", &CoinGetScript::coinObject).field("coinAmount", &CoinGetScript::coinAmount);
}

void CoinGetScript::onPointerDown() {
  if (collected_) return;
  collected_ = true;
  CameraController::stop = true;
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->ButtonTap(sounds->buttonClick);
  if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get()) wallet->storeChange(coinAmount);
  for (SpriteRenderer* sprite : object().getComponentsInChildren<SpriteRenderer>(true))
    sprite->sortingLayerName = kFlightLayer;
  startPosition_ = object().position();
  Tweens& tweens = scene().tweens();
  tweens.scale(object(), {0, 0, 0}, GameManager::gameSpeed);
  // Without a counter the target is the coin's own position, so it shrinks on the spot and still
  // reaches arrive.
  const Vec3 counter = coinObject ? worldPointOf(scene(), *coinObject) : startPosition_;
  Ref<CoinGetScript> self(this);
  // Keeps the coin's own z, so the flight does not change its depth.
  tweens.move(object(), {counter.x, counter.y, startPosition_.z}, GameManager::gameSpeed).onComplete([self] {
    if (self) self->arrive();
  });
}

void CoinGetScript::arrive() {
  // The two true arguments below mean a gain and a single coin, so the fade afterwards does not
  // touch the props' enabled state.
  object().setPosition(startPosition_);
  if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get())
    wallet->showChange(coinAmount, true, true);
  object().setActive(false);
}

void CoinGetScript::onPointerUp() { CameraController::stop = false; }

}  // namespace playtown

using playtown::CoinGetScript;
PLAYTOWN_REGISTER_COMPONENT(CoinGetScript)
