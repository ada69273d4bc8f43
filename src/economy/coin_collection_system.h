#pragma once
// The coin wallet of a place. It gives the starter coins once per installation, shows the
// balance in the place's coin counter and plays the two animations every change goes through: a
// short "+ 5" or "- 30" that rises 50 units from the counter while it fades in, and for rewards
// first a burst of eight coins that fly one after another into the counter.
//
// The counter changes when the rising text arrives, but the stored balance changes the moment a
// change is asked for: a child who leaves the place, or a game closed, during the animation keeps
// the coins (or has paid). Unlocking stores the price and the unlock key in one write (Spend).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class Preferences;

class CoinCollectionSystem : public Component {
 public:
  static void describe(TypeBuilder<CoinCollectionSystem>& t);

  // The preference keys of the wallet.
  static constexpr std::string_view kCoinKey = "CurrentCoinAmount";
  static constexpr std::string_view kStarterKey = "StarterCoinGiven";
  // The rising text's colours: green for coins gained, dark red for coins spent.
  static constexpr Color kAddColor{0.13333334f, 0.6901961f, 0.07450981f, 0};
  static constexpr Color kSubtractColor{0.5686275f, 0.007843138f, 0.007843138f, 0};
  // How far the text rises, in its parent's units, and how many reward coins fly.
  static constexpr float kRise = 50;
  static constexpr int kBurstCoins = 8;

  // The wallet of the current place; the newest one created wins.
  static inline Ref<CoinCollectionSystem> instance;

  std::int32_t coinGivenToUseAtStart = 0;
  Ref<SceneObject> coinTextObject;          // the counter, with a Text; the reward coins fly to it
  Ref<SceneObject> amountAddOrSubractText;  // the rising text, with a Text
  std::vector<Ref<SceneObject>> rewardCoins;
  Ref<SceneObject> rewardedCoinParent;
  float coinAnimationSpeed = 0.5f;
  std::shared_ptr<const AudioClip> coinRewardedSound;
  std::shared_ptr<const AudioClip> coinSound;

  // Whether the balance holds at least `amount` coins (equal is enough). Counts changes already
  // asked for whose animation still runs.
  bool CheckAmount(std::int32_t amount) const;
  // Changes the balance by `amount`, stored at once, shown with the reward burst first when
  // isAdded is true and with the rising text alone when it is false (a subtraction).
  void ShowOnDisplay(std::int32_t amount, bool isAdded);
  // Stores the balance change at once, then rises the text; the counter follows on arrival.
  void JustAddOrSubractCoin(std::int32_t amount, bool choice, bool singleCoin);
  // Pays `price` for what `unlockKey` stands for: the new balance and the key's 1 are one write,
  // so a crash never gives the item for free nor takes the coins without it. Then shows the
  // subtraction as ShowOnDisplay(price, false) does.
  void Spend(std::int32_t price, std::string_view unlockKey);
  // The two halves of JustAddOrSubractCoin, for a caller that stores a change before its
  // animation may begin (a collectible coin stores its amount when it is pressed, before it flies).
  void storeChange(std::int32_t change);
  void showChange(std::int32_t amount, bool adding, bool singleCoin) { riseText(amount, adding, singleCoin); }
  // Fades the rising text out and puts it back; FadeOutText then gives the player back the
  // props that the popup had disabled.
  void FadeOutText();
  void NewFadeOutText();
  // The balance in memory only: no display, no store.
  void AddCoins(std::int32_t amount);
  void SubtractCoins(std::int32_t amount);

  // The balance the counter shows; the stored balance runs ahead of it while a change animates.
  std::int32_t shownBalance() const { return currentCoin; }
  std::int32_t storedBalance() const { return stored_; }

  std::string validate() const override;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  Preferences& preferences() const;
  void giveStarterCoinsOnce();
  void showBalance();
  void playBurst(std::int32_t amount);
  void flyCoin(int index, std::int32_t amount);
  void riseText(std::int32_t amount, bool adding, bool singleCoin);
  void fadeOut(bool enableItems);

  Vec3 previousPosition;
  std::vector<Vec3> coinPositions;
  std::int32_t currentCoin = 0;
  bool isAdding = false;
  std::int32_t stored_ = 0;  // what the store holds: the balance with every asked-for change
  bool begun_ = false;
};

}  // namespace playtown
