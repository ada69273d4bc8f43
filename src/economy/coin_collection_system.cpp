/*
 * Keeps two balances, stored_ for what has been asked for and currentCoin for what the counter
 * shows, and plays the animations that bring the second up to the first. A change updates stored_
 * and the preferences, then goes through riseText, directly or after the coins of playBurst and
 * flyCoin. When the text arrives, currentCoin follows and a delayed fade puts the text back.
 * onEnable must have run first, because it loads the balance and records the resting positions
 * that the animations return to.
 */
#include "economy/coin_collection_system.h"

#include <string>

#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "economy/ui_motion.h"
#include "platform/render/render_tweens.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace playtown {

namespace {

// Gives null both for an unset reference and for an object without a Text, so callers need one
// check.
Text* textOn(const Ref<SceneObject>& object) { return object ? object->getComponent<Text>() : nullptr; }

}  // namespace

void CoinCollectionSystem::describe(TypeBuilder<CoinCollectionSystem>& t) {
  t.field("coinGivenToUseAtStart", &CoinCollectionSystem::coinGivenToUseAtStart)
      .field("coinTextObject", &CoinCollectionSystem::coinTextObject)
      .field("amountAddOrSubractText", &CoinCollectionSystem::amountAddOrSubractText)
      .field("rewardCoins", &CoinCollectionSystem::rewardCoins)
      .field("rewardedCoinParent", &CoinCollectionSystem::rewardedCoinParent)
      .field("coinAnimationSpeed", &CoinCollectionSystem::coinAnimationSpeed)
      .field("coinRewardedSound", &CoinCollectionSystem::coinRewardedSound)
      .field("coinSound", &CoinCollectionSystem::coinSound)
      .operation("FadeOutText", &CoinCollectionSystem::FadeOutText)
      .operation("NewFadeOutText", &CoinCollectionSystem::NewFadeOutText)
      .operation("AddCoins", &CoinCollectionSystem::AddCoins)
      .operation("SubtractCoins", &CoinCollectionSystem::SubtractCoins);
}

// An empty rewardCoins list is accepted: flyCoin then finds no coin at index 0 and goes straight
// to the rising text.
std::string CoinCollectionSystem::validate() const {
  if (coinTextObject && !textOn(coinTextObject)) return "coinTextObject has no Text to show the balance in";
  if (amountAddOrSubractText && !textOn(amountAddOrSubractText))
    return "amountAddOrSubractText has no Text to show the amount in";
  if (!rewardCoins.empty() && static_cast<int>(rewardCoins.size()) < kBurstCoins)
    return "rewardCoins lists " + std::to_string(rewardCoins.size()) + " coins; the reward burst flies " +
           std::to_string(kBurstCoins);
  return {};
}

void CoinCollectionSystem::awake() { instance = this; }

void CoinCollectionSystem::onEnable() {
  if (begun_) return;
  begun_ = true;
  giveStarterCoinsOnce();
  showBalance();
  if (amountAddOrSubractText) previousPosition = localSpot(*amountAddOrSubractText);
  coinPositions.clear();
  // An unset coin still gets an entry, so that coinPositions[i] belongs to rewardCoins[i] when
  // flyCoin puts the coins back.
  for (const auto& coin : rewardCoins) coinPositions.push_back(coin ? localSpot(*coin) : Vec3{});
}

Preferences& CoinCollectionSystem::preferences() const { return runtime().preferences(); }

void CoinCollectionSystem::giveStarterCoinsOnce() {
  Preferences& store = preferences();
  if (store.getInt(kStarterKey) == 0) {
    // Together, so that a crash cannot mark the coins as given without giving them.
    store.setInts({{kStarterKey, 1}, {kCoinKey, coinGivenToUseAtStart}});
    currentCoin = coinGivenToUseAtStart;
  } else {
    currentCoin = store.getInt(kCoinKey);
  }
  // Both balances start equal; they part only while a change is being animated.
  stored_ = currentCoin;
}

void CoinCollectionSystem::showBalance() {
  if (Text* counter = textOn(coinTextObject)) counter->text = std::to_string(currentCoin);
}

// Compares with stored_, not with the counter. With 50 coins and a purchase of 30 still animating,
// the counter says 50 but only 20 can be spent.
bool CoinCollectionSystem::CheckAmount(std::int32_t amount) const { return stored_ >= amount; }

// Leaves currentCoin alone; riseText has to follow with the same amount, or the counter stays
// behind the store.
void CoinCollectionSystem::storeChange(std::int32_t change) {
  stored_ += change;
  preferences().setInt(kCoinKey, stored_);
}

void CoinCollectionSystem::ShowOnDisplay(std::int32_t amount, bool isAdded) {
  storeChange(isAdded ? amount : -amount);
  isAdding = isAdded;
  if (!isAdded) {
    riseText(amount, false, false);
    return;
  }
  playBurst(amount);
}

void CoinCollectionSystem::JustAddOrSubractCoin(std::int32_t amount, bool choice, bool singleCoin) {
  storeChange(choice ? amount : -amount);
  riseText(amount, choice, singleCoin);
}

void CoinCollectionSystem::Spend(std::int32_t price, std::string_view unlockKey) {
  // Does not check the balance: the caller asks CheckAmount first, or stored_ can go below zero.
  stored_ -= price;
  preferences().setInts({{kCoinKey, stored_}, {unlockKey, 1}});
  isAdding = false;
  riseText(price, false, false);
}

// Changes both balances together, so their difference stays the same. The new amount reaches the
// preferences with the next storeChange or Spend, which write the whole of stored_.
void CoinCollectionSystem::AddCoins(std::int32_t amount) {
  currentCoin += amount;
  stored_ += amount;
}

void CoinCollectionSystem::SubtractCoins(std::int32_t amount) {
  currentCoin -= amount;
  stored_ -= amount;
}

void CoinCollectionSystem::playBurst(std::int32_t amount) {
  SceneObject* group = rewardedCoinParent.get();
  if (!group) {
    // Starting at kBurstCoins is past the last coin, so flyCoin skips the flight and goes directly
    // to its closing step.
    flyCoin(kBurstCoins, amount);
    return;
  }
  Tweens& tweens = scene().tweens();
  Ref<CoinCollectionSystem> self(this);
  // The group swells to 0.7 and settles at 0.6 before the first coin leaves. The callbacks hold a
  // Ref and test it, because the wallet may be gone when a tween ends.
  tweens.scale(*group, {0.7f, 0.7f, 0.7f}, GameManager::gameSpeed).onComplete([self, group, &tweens, amount] {
    if (!self) return;
    tweens.scale(*group, {0.6f, 0.6f, 0.6f}, GameManager::gameSpeed).onComplete([self, amount] {
      if (self) self->flyCoin(0, amount);
    });
  });
}

// One coin after another: the next leaves when the one before has reached the counter.
void CoinCollectionSystem::flyCoin(int index, std::int32_t amount) {
  SceneObject* coin = index < static_cast<int>(rewardCoins.size()) ? rewardCoins[index].get() : nullptr;
  // Ends the burst after eight coins, or at the first missing coin or counter. The group is scaled
  // to nothing, and each coin gets back its size and place for the next burst.
  if (index >= kBurstCoins || !coin || !coinTextObject) {
    if (SceneObject* group = rewardedCoinParent.get()) group->setLocalScale({0, 0, 0});
    for (std::size_t i = 0; i < rewardCoins.size(); ++i) {
      if (SceneObject* each = rewardCoins[i].get()) {
        each->setLocalScale({1, 1, 1});
        setLocalSpot(*each, coinPositions[i]);
      }
    }
    riseText(amount, isAdding, false);
    return;
  }
  Tweens& tweens = scene().tweens();
  tweens.scale(*coin, {0, 0, 0}, coinAnimationSpeed);
  Ref<CoinCollectionSystem> self(this);
  flyOnto(tweens, *coin, *coinTextObject, coinAnimationSpeed).onComplete([self, index, amount] {
    if (!self) return;
    playEffect(self->coinSound);
    // Calls itself from the completion callback with the next index, so indices 0 to 7 fly in turn
    // and index 8 closes the burst.
    self->flyCoin(index + 1, amount);
  });
}

void CoinCollectionSystem::riseText(std::int32_t amount, bool adding, bool singleCoin) {
  playEffect(coinRewardedSound);
  SceneObject* rising = amountAddOrSubractText.get();
  Text* text = textOn(amountAddOrSubractText);
  Ref<CoinCollectionSystem> self(this);
  // Runs when the text has risen. A change of 5 on a counter of 20 shows 25 here, while stored_
  // has been 25 since the request. The strings given to invoke match the operations registered in
  // describe, so a rename has to change both.
  auto arrive = [self, amount, adding, singleCoin] {
    if (!self) return;
    self->currentCoin += adding ? amount : -amount;
    self->showBalance();
    self->invoke(singleCoin ? "NewFadeOutText" : "FadeOutText", 0.25f);
  };
  // Without a text to animate the counter must still catch up, so the arrival runs at once.
  if (!rising || !text) {
    arrive();
    return;
  }
  // Starts from the recorded place, not the current one, so that a text still raised by an earlier
  // change does not climb higher each time.
  setLocalSpot(*rising, previousPosition);
  text->text = (adding ? "+ " : "- ") + std::to_string(amount);
  // Both colours have an alpha of 0, so the text starts invisible and the fade below brings it in.
  text->color = adding ? kAddColor : kSubtractColor;
  Tweens& tweens = scene().tweens();
  tweenFade(*text, 1, GameManager::gameSpeed);
  const Vec3 here = localSpot(*rising);
  moveLocalSpot(tweens, *rising, {here.x, here.y + kRise, 0}, GameManager::gameSpeed).onComplete(arrive);
}

void CoinCollectionSystem::FadeOutText() { fadeOut(true); }

void CoinCollectionSystem::NewFadeOutText() { fadeOut(false); }

void CoinCollectionSystem::fadeOut(bool enableItems) {
  Text* text = textOn(amountAddOrSubractText);
  Ref<CoinCollectionSystem> self(this);
  auto done = [self, enableItems] {
    if (!self) return;
    if (SceneObject* rising = self->amountAddOrSubractText.get())
      setLocalSpot(*rising, self->previousPosition);
    // Only the FadeOutText path hands the props back; a single collected coin ends in
    // NewFadeOutText, which leaves them as they are.
    if (!enableItems) return;
    if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->EnableInteractiveItems();
  };
  if (!text) {
    // With no text to fade, the closing step still runs, because the props may be waiting to be
    // enabled.
    done();
    return;
  }
  tweenFade(*text, 0, GameManager::gameSpeed).onComplete(done);
}

}  // namespace playtown

using playtown::CoinCollectionSystem;
PLAYTOWN_REGISTER_COMPONENT(CoinCollectionSystem)
