// Unlocking on the fixture place: the popup, paying, too few coins, the state after a reload, a
// locked character, unlocking by name, the minigame button and the padlock's dimmed button.
#include <functional>

#include "characters/character_manager.h"
#include "core/enable_disable_items.h"
#include "core/interactable.h"
#include "economy/item_kinds.h"
#include "economy/lock_script.h"
#include "economy/locker_object.h"
#include "economy_fixture.h"
#include "platform/animation/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

using testing::EconomyTest;

// Paths for at() and component(), counted from the root of the place.
constexpr const char* kPopup = "Hud/UnlockPopUp";
constexpr const char* kUnlock = "Hud/UnlockPopUp/Panel/Unlock";

// Shortcuts for reading an item's state. They go through component(), which throws when the object
// or the component is missing, so a renamed object in the place ends the test at once instead of
// giving a wrong reading.
class ItemUnlocking : public EconomyTest {
 protected:
  // Reads the component's own enabled flag, so it says nothing about whether the object is active.
  bool colliderOn(const std::string& path) { return component<Collider2D>(path).enabled(); }
  bool draggable(const std::string& path) { return component<Interactable>(path).isAllowToDrag; }
  std::string spriteOf(const std::string& path) { return component<SpriteRenderer>(path).sprite->name; }
  // Checks the whole item, not just its root: each renderer found below the path must carry the
  // same tint, and a failure names the part that differs.
  void expectSprites(const std::string& path, Color color) {
    for (SpriteRenderer* sprite : at(path).getComponentsInChildren<SpriteRenderer>())
      EXPECT_EQ(sprite->color, color) << sprite->object().path();
  }
  // Both keys must be stored before load(), because the place takes its balance from the store as
  // it starts. With 10 the counter then reads 10 instead of the 100 of an empty store.
  void startWith(int coins) {
    store().setInt("StarterCoinGiven", 1);
    store().setInt("CurrentCoinAmount", coins);
    load();
  }
};

TEST_F(ItemUnlocking, TappingAPadlockOpensThePopupForItsItem) {
  // The log sink is shared by the whole process, so lines from loading the place are dropped
  // before looking for the one this tap writes.
  logSink().clear();
  const double start = now();
  // tap() pastes its argument into the step as raw JSON, so a name has to bring its own quotes;
  // that also leaves room for a world point. press() adds the quotes itself.
  tap("\"Padlock\"");
  EXPECT_EQ(soundsSince(start), std::vector<std::string>{"blip.wav"}) << "the padlock clicks";
  EXPECT_TRUE(at(kPopup).activeSelf());
  EXPECT_EQ(component<Text>("Hud/UnlockPopUp/Panel/Price").text, "30");
  EXPECT_EQ(unlocking().openIndex(), 0);
  // logged() compares whole lines, so this matches a line that is just the item's index and not
  // some other line with a zero in it.
  EXPECT_TRUE(logged("0"));
  EXPECT_EQ(timeScale(), 0);
  for (const char* button : {kUnlock, "Hud/UnlockPopUp/Panel/Close", "Hud/UnlockPopUp/Panel/Minigame"})
    EXPECT_TRUE(component<Button>(button).interactable) << button;
  EXPECT_FALSE(colliderOn("KidLock")) << "the place's items are off while the popup is open";

  // Closing has to undo all that opening did: time runs again, the items can be touched and
  // nothing is spent.
  press("Hud/UnlockPopUp/Panel/Close");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(at(kPopup).activeSelf());
  EXPECT_TRUE(colliderOn("KidLock"));
  EXPECT_EQ(storedCoins(), 100);
}

TEST_F(ItemUnlocking, PayingThirtyOfAHundredOpensTheLockAndShowsSeventyAfterTheRise) {
  tap("\"Padlock\"");
  // Remembering the length of the log, not a time, keeps the padlock's own click out of the list
  // collected below.
  const std::size_t heardBefore = audio_->soundLog().size();
  press(kUnlock);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(at(kPopup).activeSelf());
  EXPECT_EQ(storedCoins(), 70) << "the price is stored with the unlock, at once";
  EXPECT_EQ(store().getInt("Padlock"), 1);
  // Store and screen differ on purpose here: the store already has 100 - 30 = 70, while the
  // counter keeps the old balance until the text has risen.
  EXPECT_EQ(counter(), "100");
  EXPECT_EQ(lastReport(), "economy_place Car is unlocked");

  // The checks above hold right after the press; those below look at the place one frame later.
  runtime_.tick();
  std::vector<std::string> heard;
  for (std::size_t i = heardBefore; i < audio_->soundLog().size(); ++i)
    heard.push_back(audio_->soundLog()[i].clip);
  EXPECT_EQ(heard, (std::vector<std::string>{"audio_chime.wav", "audio_chime.wav"}))
      << "the unlock sound, then the wallet's";
  EXPECT_EQ(spriteOf("Padlock"), "render_green.svg") << "the padlock shows open";
  EXPECT_FALSE(colliderOn("Padlock"));
  EXPECT_TRUE(component<ParticleSystem>("Burst").isPlaying());
  EXPECT_EQ(at("Burst").position(), at("Padlock").position());
  EXPECT_EQ(rising().text, "- 30");
  EXPECT_EQ(rising().color.r, CoinCollectionSystem::kSubtractColor.r);
  EXPECT_EQ(rising().color.g, CoinCollectionSystem::kSubtractColor.g);
  // Only the first kind that fits is switched: the collider comes on now, dragging next visit.
  EXPECT_TRUE(colliderOn("Car"));
  EXPECT_FALSE(draggable("Car"));
  expectSprites("Car", kWhite);

  // The waits add up from the payment: the padlock is still there at 0.2 s and gone at 0.3 s, the
  // counter changes by 0.55 s, and the other items are still off at 0.95 s and back on at 1.25 s.
  // Changing one wait moves all the later checks.
  wait(0.2);
  EXPECT_TRUE(at("Padlock").activeSelf()) << "the open padlock stays a quarter second";
  wait(0.1);
  EXPECT_FALSE(at("Padlock").activeSelf());
  EXPECT_EQ(counter(), "100");
  wait(0.25);
  EXPECT_EQ(counter(), "70");
  // The text has finished its climb of 50 by the same check at which the counter shows the new
  // balance.
  EXPECT_EQ(component<RectTransform>("Hud/Rising").anchoredPosition.y, 240 + 50);
  wait(0.4);
  EXPECT_FALSE(colliderOn("KidLock")) << "the items wait for the text to fade";
  wait(0.3);
  EXPECT_TRUE(colliderOn("KidLock"));
  EXPECT_EQ(storedCoins(), 70);
}

// Runs once for a prop and once for a character, since the two look different while locked. Both
// prices, 30 and 40, are above the balance of 10.
TEST_F(ItemUnlocking, TooFewCoinsSpendNothingAndTheLockedLookComesBackAfterOk) {
  struct Case {
    const char* lock;
    const char* item;
  } cases[] = {{"Padlock", "Car"}, {"KidLock", "Kid"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Clears what the previous case stored, so that each one starts with every item locked.
    store().deleteAll();
    startWith(10);
    tap(std::string("\"") + c.lock + "\"");
    press(kUnlock);
    EXPECT_TRUE(at("Hud/TooFew").activeSelf());
    EXPECT_FALSE(at(kPopup).activeSelf());
    // The pause passes from one popup to the next: the unlock popup is gone, but time must not run
    // again until the second one is answered.
    EXPECT_EQ(timeScale(), 0) << "the place stays paused until OK";
    EXPECT_FALSE(colliderOn("ChestLock"));
    EXPECT_EQ(storedCoins(), 10);
    // Asks for the key itself, because getInt could not tell a stored 0 from a key that was never
    // written.
    EXPECT_FALSE(store().hasKey(c.lock));
    // After a payment the counter has changed within 0.55 s; here it must still show 10 well after
    // that.
    wait(1.5);
    EXPECT_EQ(counter(), "10");

    press("Hud/TooFew/Ok");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(at("Hud/TooFew").activeSelf());
    EXPECT_TRUE(at(c.lock).activeSelf());
    EXPECT_TRUE(colliderOn("ChestLock")) << "the items are back";
    EXPECT_FALSE(draggable(c.item));
    EXPECT_EQ(storedCoins(), 10);
  }
  // Stands after the loop because it looks at the place the last case left behind, the one where
  // the Kid was refused.
  expectSprites("Kid", kLockedCharacterTint);
}

TEST_F(ItemUnlocking, ReloadingAfterAnUnlockShowsTheItemUnlockedWithoutLockOrPopup) {
  tap("\"Padlock\"");
  press(kUnlock);
  // Lets the payment's animation finish, which takes up to 1.25 s, before the place is replaced.
  wait(2);
  load();
  EXPECT_FALSE(at("Padlock").activeSelf());
  EXPECT_FALSE(at(kPopup).activeSelf());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(colliderOn("Car"));
  EXPECT_TRUE(draggable("Car")) << "a start applies every kind the item is";
  expectSprites("Car", kWhite);
  // The new place knows the balance only from the store, so this also shows that the 70 was saved.
  EXPECT_EQ(counter(), "70");
  EXPECT_TRUE(at("KidLock").activeSelf()) << "the other items stay locked";
}

// The seesaw's seats come on only when a place starts with it unlocked; the egg machine's handle
// and tray only when it is paid for or unlocked by name.
TEST_F(ItemUnlocking, TheSeesawAndTheEggMachineSwitchOnTheirExtraColliders) {
  // Returns the action instead of running it, so the table can be built first and each unlock
  // happens only after the store has been cleared for its case. The popup is opened by list index,
  // without tapping a padlock.
  auto pay = [this](int index) {
    return [this, index] {
      unlocking().DisplayUnlockPopUp(index);
      press(kUnlock);
    };
  };
  // Writes the unlock key directly and reloads, which takes the path of a place starting with the
  // item already bought and involves no popup or payment.
  auto boughtEarlier = [this](const char* key) {
    return [this, key] {
      store().setInt(key, 1);
      load();
    };
  };
  // Each case names one way of unlocking, the two extra colliders to look at and whether both
  // should then be on. The seesaw paid for is the one case that expects them off.
  struct Case {
    const char* what;
    std::function<void()> unlock;
    const char* extras[2];
    bool on;
  } cases[] = {
      {"seesaw paid for", pay(3), {"seesaw/Plank/LeftSeat", "seesaw/Plank/RightSeat"}, false},
      {"seesaw bought earlier",
       boughtEarlier("SeesawLock"),
       {"seesaw/Plank/LeftSeat", "seesaw/Plank/RightSeat"},
       true},
      {"egg machine paid for", pay(4), {"EggMachine/Body/Handle", "EggMachine/Tray"}, true},
      {"egg machine by name",
       [this] { unlocking().SimplyUnlockItem("EggMachine"); },
       {"EggMachine/Body/Handle", "EggMachine/Tray"},
       true},
      // Bought on an earlier visit, it works on this one too.
      {"egg machine bought earlier",
       boughtEarlier("EggLock"),
       {"EggMachine/Body/Handle", "EggMachine/Tray"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the clearing and the reload, an earlier case's unlock would still be stored and the
    // colliders could be on before this case did anything. It also brings the balance back to 100
    // for the next payment.
    store().deleteAll();
    load();
    c.unlock();
    for (const char* extra : c.extras) EXPECT_EQ(colliderOn(extra), c.on) << extra;
  }
}

// An unlocked prop's home remembers it may be dragged: a drop that sends it home does not lock
// it again.
TEST_F(ItemUnlocking, AnUnlockedPropSentHomeCanStillBeDragged) {
  // The unlock comes from the store at start, because paying during the visit would switch on only
  // the collider and leave the car undraggable.
  store().setInt("Padlock", 1);
  load();
  ASSERT_EQ(
      play(R"([{"drag": {"world": [-4, -1]}, "to": {"world": [6, 3]}, "seconds": 0.3}, {"wait": 1.5}])"), "");
  EXPECT_EQ(at("Car").position(), (Vec3{-4, -1, 0})) << "nothing took the car: it went home";
  EXPECT_TRUE(draggable("Car"));
}

// The two cases share one store and run in this order: the key written for the second would unlock
// the first as well.
TEST_F(ItemUnlocking, ALockedCharacterIsGreyCannotBeDraggedAndDoesNotAnimate) {
  struct Case {
    const char* what;
    bool unlocked;
  } cases[] = {{"locked", false}, {"unlocked on an earlier visit", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unlocked) store().setInt("KidLock", 1);
    load();
    // Taken before the drag, so that the locked case can be compared with the exact starting
    // place.
    const Vec3 home = at("Kid").position();
    EXPECT_EQ(component<CharacterManager>("Kid").isAllowToDrag, c.unlocked);
    // The character is made of several parts that can each be grabbed, so one part left draggable
    // would be enough to move a locked character.
    for (Interactable* part : at("Kid").getComponentsInChildren<Interactable>())
      EXPECT_EQ(part->isAllowToDrag, c.unlocked) << part->object().path();
    expectSprites("Kid", c.unlocked ? kWhite : kLockedCharacterTint);
    EXPECT_EQ(component<Animator>("Kid").enabled(), c.unlocked);
    wait(0.25);
    // A turned z angle a quarter second in is proof that the clip really moves the character,
    // beyond the animator's flag being set.
    EXPECT_EQ(at("Kid").localEulerAngles().z != 0, c.unlocked) << "the wave plays only when unlocked";
    // Just as the finger lifts, a character that was carried is still where it was carried to.
    ASSERT_EQ(play(R"([{"drag": {"world": [-0.9, -1.5]}, "to": {"world": [-6, -2]}, "seconds": 0.3}])"), "");
    // The drag ends at x = -6 and starts near -0.9, so passing -4 shows that the character
    // followed without depending on where on its body it was held.
    EXPECT_EQ(at("Kid").position().x < -4, c.unlocked);
    if (!c.unlocked) {
      EXPECT_EQ(at("Kid").position(), home);
    }
  }
}

// This way of unlocking changes only the running place. No key is written, so the reload at the
// end brings the locks back.
TEST_F(ItemUnlocking, UnlockingByNameStoresNothingAndIgnoresUnknownNames) {
  unlocking().SimplyUnlockItem("Nobody");
  EXPECT_TRUE(at("KidLock").activeSelf());

  unlocking().SimplyUnlockItem("Kid");
  EXPECT_FALSE(at("KidLock").activeSelf());
  EXPECT_TRUE(component<CharacterManager>("Kid").isAllowToDrag);
  expectSprites("Kid", kWhite);
  // Differs from an unlock found at start, where the animator is switched on.
  EXPECT_FALSE(component<Animator>("Kid").enabled()) << "the animation is left as it was";
  unlocking().SimplyUnlockItem("Chest");
  EXPECT_TRUE(at("Chest").getComponent<LockerObject>()->enabled());
  EXPECT_FALSE(store().hasKey("KidLock"));
  EXPECT_FALSE(store().hasKey("ChestLock"));

  load();
  EXPECT_TRUE(at("KidLock").activeSelf()) << "locked again on the next visit";
  EXPECT_FALSE(component<CharacterManager>("Kid").isAllowToDrag);
}

// Leaving happens after a delay that falls between 0.7 s and 0.9 s, and no coins are spent.
TEST_F(ItemUnlocking, TheMinigameButtonLeavesForTheSelectionScreen) {
  std::vector<int> left;
  // Takes the place of the real scene change and records the index asked for. The hook is static
  // and holds a reference to the local vector, so it must not outlive this test; the fixture's
  // TearDown clears it.
  MainScript::leaveSceneHook = [&left](int index) -> Sequence {
    left.push_back(index);
    co_return;
  };
  tap("\"KidLock\"");
  press("Hud/UnlockPopUp/Panel/Minigame");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(lastReport(), "economy_place Kid minigame button pressed");
  // With the unlock button off, the item cannot be paid for during the delay before the scene is
  // left.
  EXPECT_FALSE(component<Button>(kUnlock).interactable);
  wait(0.7);
  EXPECT_TRUE(left.empty());
  wait(0.2);
  // Comparing the whole list also shows that the scene was left exactly once.
  EXPECT_EQ(left, std::vector<int>{6});
  EXPECT_EQ(storedCoins(), 100);

  // Back from a minigame the scene can hide the lock the shared state names.
  unlocking().DisableButtonFromMinigame();
  // The popup was opened from KidLock, yet it is Padlock that gets hidden, so the lock is not
  // chosen by the last tap. The other items can be touched again.
  EXPECT_FALSE(at("Padlock").activeSelf());
  EXPECT_TRUE(colliderOn("KidLock"));
}

TEST_F(ItemUnlocking, APadlockKeepsItsButtonDimmedWhileTheItemIsLocked) {
  // White is put back before each frame to see whether the padlock overrides it. It dims the
  // button again during play, not just at start, and stops as soon as the key is stored, without a
  // reload.
  Image& button = component<Image>("Hud/CarButton");
  button.color = kWhite;
  runtime_.tick();
  EXPECT_EQ(button.color, LockScript::kDimmed);
  button.color = kWhite;
  store().setInt("Padlock", 1);
  runtime_.tick();
  EXPECT_EQ(button.color, kWhite);
  EXPECT_EQ(component<Canvas>("Hud").sortingLayerName, "UI_Layer");
}

TEST_F(ItemUnlocking, ListsOfUnequalLengthOrAPopupWithoutItsButtonsAreContentErrors) {
  // An empty string means valid content; this first check makes sure the errors below come from
  // the changes made here.
  EXPECT_EQ(unlocking().validate(), "");
  unlocking().amountRequiredToUnlock.pop_back();
  EXPECT_NE(unlocking().validate().find("same length"), std::string::npos);
  // Makes the lists equally long again, so that the next error can only be about the buttons. The
  // value does not matter, only the length.
  unlocking().amountRequiredToUnlock.push_back(10);
  // The object still exists in the place but no longer sits under the popup, which is what the
  // check looks at.
  at("Hud/UnlockPopUp/Panel/Minigame").setParent(&at("Hud"));
  EXPECT_NE(unlocking().validate().find("three Buttons"), std::string::npos);
}

// A bad index must be turned away before anything changes: a pause set without a visible popup
// would leave the player with nothing to close.
TEST_F(ItemUnlocking, AnIndexBeyondTheListsIsReportedAndOpensNothing) {
  logSink().clear();
  unlocking().DisplayUnlockPopUp(7);
  EXPECT_FALSE(at(kPopup).activeSelf());
  EXPECT_EQ(timeScale(), 1);
  bool reported = false;
  // Searches by level and by part of the text, since logged() would need the complete line and
  // ignores the level.
  for (const LogLine& line : logSink().lines())
    reported = reported ||
               (line.level == LogLevel::Error && line.text.find("no lockable item 7") != std::string::npos);
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace playtown
