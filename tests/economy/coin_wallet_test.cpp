// The wallet and the collectible coins on the fixture place: starter coins, the balance check,
// the reward burst and a coin picked up, with the stored balance ahead of the counter.
#include <cmath>

#include "core/enable_disable_items.h"
#include "economy/coin_get_script.h"
#include "economy_fixture.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

using testing::EconomyTest;

constexpr double kFrame = 1.0 / 60.0;

// The alpha in expected is ignored. The text fades while it keeps its colour, so alpha is its own
// argument; a caller that passes the actual alpha checks the colour alone.
void expectColor(Color actual, Color expected, float alpha) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, alpha, 1e-3f);
}

class CoinWallet : public EconomyTest {
 protected:
  Vec2 risingSpot() { return component<RectTransform>("Hud/Rising").anchoredPosition; }
  // A second wallet, as the next place's would be, with its own starter amount.
  CoinCollectionSystem& anotherWallet(int starter) {
    SceneObject& holder = runtime_.scene().createObject("NextPlaceWallet");
    // The holder stays inactive until the starter amount is set, so the wallet wakes with that
    // amount in place.
    holder.setActive(false);
    auto& next = holder.addComponent<CoinCollectionSystem>();
    next.coinGivenToUseAtStart = starter;
    holder.setActive(true);
    return next;
  }
};

TEST_F(CoinWallet, TheStarterCoinsAreGivenOnceWhateverLaterPlacesSay) {
  EXPECT_EQ(counter(), "100");
  EXPECT_EQ(store().getInt("StarterCoinGiven"), 1);
  EXPECT_EQ(storedCoins(), 100);

  wallet().JustAddOrSubractCoin(7, false, true);
  wait(1.5);
  // 100 - 7 = 93 must show whether the new wallet offers less, the same or more than the first.
  for (int starter : {0, 100, 500}) {
    SCOPED_TRACE(starter);
    EXPECT_EQ(anotherWallet(starter).shownBalance(), 93);
  }
  // Loading again keeps the store, so a second gift of starter coins would show here.
  load();
  EXPECT_EQ(counter(), "93");
  EXPECT_EQ(storedCoins(), 93);
}

TEST_F(CoinWallet, CheckAmountAllowsExactlyTheBalance) {
  struct Case {
    int amount;
    bool enough;
  } cases[] = {{0, true}, {99, true}, {100, true}, {101, false}};
  for (const Case& c : cases) EXPECT_EQ(wallet().CheckAmount(c.amount), c.enough) << c.amount;
  // A spending whose animation still runs already counts.
  wallet().ShowOnDisplay(30, false);
  // The counter still shows 100 while the balance is already 100 - 30 = 70, and CheckAmount goes
  // by the balance: 70 passes and 71 does not.
  EXPECT_EQ(counter(), "100");
  EXPECT_TRUE(wallet().CheckAmount(70));
  EXPECT_FALSE(wallet().CheckAmount(71));
}

TEST_F(CoinWallet, ARewardFliesEightCoinsWithEightSoundsThenTheGreenTextRises) {
  const double start = now();
  SceneObject& group = at("Hud/Reward");
  SceneObject& firstCoin = at("Hud/Reward/Coin0");
  // Both spots are noted before the burst moves anything, to check later that each part returns to
  // its place.
  const Vec2 firstCoinSpot = component<RectTransform>("Hud/Reward/Coin0").anchoredPosition;
  const Vec2 textSpot = risingSpot();

  wallet().ShowOnDisplay(20, true);
  EXPECT_EQ(storedCoins(), 120) << "stored when asked for";
  EXPECT_EQ(counter(), "100");

  wait(0.5 + kFrame);
  EXPECT_NEAR(group.localScale().x, 0.7f, 0.02f) << "the coins pop in";
  wait(0.5);
  EXPECT_NEAR(group.localScale().x, 0.6f, 0.02f);
  wait(0.2);
  EXPECT_NEAR(firstCoin.localScale().x, 0, 0.05f) << "the first coin has shrunk into the counter";

  // The waits so far come to about 1.2 s, when the first coin arrives. Seven more at 0.2 s each
  // take 1.4 s, so the last lands at about 2.6 s. This wait ends at about 2.8 s, with the text on
  // its way up and the counter not yet changed.
  wait(1.6);
  std::vector<double> arrivals;
  for (const SoundLogEntry& entry : audio_->soundLog())
    if (entry.time >= start && entry.clip == "blip.wav") arrivals.push_back(entry.time);
  ASSERT_EQ(arrivals.size(), 8u) << "one coin sound per coin";
  // Arrivals fall on whole frames, hence a tolerance of 2.5 frames, about 0.04 s.
  for (std::size_t k = 1; k < arrivals.size(); ++k)
    EXPECT_NEAR(arrivals[k] - arrivals[k - 1], 0.2, 2.5 * kFrame) << "one coin after another";
  std::vector<std::string> heard = soundsSince(start);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "audio_chime.wav") << "the text rises after the eighth coin";

  EXPECT_EQ(rising().text, "+ 20");
  // Passing the text's own alpha leaves the fade out of this check.
  expectColor(rising().color, CoinCollectionSystem::kAddColor, rising().color.a);
  EXPECT_EQ(counter(), "100") << "the counter waits for the text";
  EXPECT_EQ(group.localScale().x, 0) << "the burst is hidden again";
  EXPECT_EQ(firstCoin.localScale().x, 1);
  EXPECT_EQ(component<RectTransform>("Hud/Reward/Coin0").anchoredPosition, firstCoinSpot);

  // The counter changes once the text has risen its 50 units; the fade takes up the second after
  // that.
  wait(0.5);
  EXPECT_EQ(counter(), "120");
  EXPECT_NEAR(risingSpot().y, textSpot.y + 50, 1e-3f);
  EXPECT_NEAR(rising().color.a, 1, 1e-3f);
  wait(1.0);
  EXPECT_NEAR(rising().color.a, 0, 1e-3f);
  EXPECT_EQ(risingSpot(), textSpot) << "the text waits at the counter for the next change";
}

// Pressing the coin again while it flies must not collect it twice.
TEST_F(CoinWallet, ACoinPickedUpIsStoredAtOnceAndCountedOnce) {
  struct Case {
    const char* what;
    int presses;
  } cases[] = {{"one press", 1}, {"pressed again in flight", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the store before loading brings back the 100 starter coins, so each case begins
    // from the same balance.
    store().deleteAll();
    load();
    // Nothing the coin does may wake the items a popup had switched off.
    EnableDisableItems::instance->DisableInteractiveItems();
    const double start = now();
    for (int i = 0; i < c.presses; ++i) tap("\"Coin\"");
    // The coin is worth 5: three presses counted separately would store 115.
    EXPECT_EQ(storedCoins(), 105);
    EXPECT_EQ(counter(), "100");
    EXPECT_FALSE(CameraController::stop) << "the release clears the camera lock";
    for (SpriteRenderer* sprite : at("Coin").getComponentsInChildren<SpriteRenderer>(true))
      EXPECT_EQ(sprite->sortingLayerName, "UI_Layer");

    // The flight is over after this wait, the text's rise after the next, and its fade after the
    // last. The counter therefore follows the stored balance by about 1.1 s.
    wait(0.55);
    EXPECT_FALSE(at("Coin").activeSelf());
    EXPECT_EQ(at("Coin").position(), (Vec3{3, 3, 0})) << "put back where it lay";
    EXPECT_EQ(rising().text, "+ 5");
    wait(0.55);
    EXPECT_EQ(counter(), "105");
    wait(1.0);
    // Read again at the end, because a second payment on landing would not have shown in the
    // earlier check.
    EXPECT_EQ(storedCoins(), 105);
    EXPECT_EQ(soundsSince(start), (std::vector<std::string>{"blip.wav", "audio_chime.wav"}))
        << "one click, one rising text";
    // Still off from DisableInteractiveItems above, after the whole flight and landing.
    EXPECT_FALSE(at("KidLock").getComponent<Collider2D>()->enabled());
  }
}

}  // namespace
}  // namespace playtown
