// The storage locker on the fixture place: the chest, locked for 100 coins, holds a ball on a
// shelf with place points and a sock in a drawer without; a wall stands behind it.
#include "economy/locker_object.h"
#include "core/interactable.h"
#include "economy_fixture.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"

namespace playtown {
namespace {

using testing::EconomyTest;

// On the chest, clear of its padlock.
constexpr const char* kChestTap = R"({"world": [3.7, -1.6]})";

// The chest has to be bought before it reacts, so the tests that open it begin with buyChest().
// expectClosed() gathers the signs of the closed state, so that each way of closing is held to the
// same result.
class Locker : public EconomyTest {
 protected:
  LockerObject& chest() { return component<LockerObject>("Chest"); }
  bool colliderOn(const std::string& path) { return component<Collider2D>(path).enabled(); }
  bool draggable(const std::string& path) { return component<Interactable>(path).isAllowToDrag; }
  // Buys the chest with the whole balance and lets the popup's animation end.
  void buyChest() {
    tap("\"ChestLock\"");
    press("Hud/UnlockPopUp/Panel/Unlock");
    // Other items stay off until the payment's text has faded, so a tap made earlier could miss
    // the chest.
    wait(2);
    // The price of 100 equals the starting balance, so a successful purchase leaves exactly 0.
    ASSERT_EQ(storedCoins(), 0);
    ASSERT_TRUE(chest().enabled());
  }
  // Covers the look, the touch area and the contents together: neither the storage areas nor the
  // toys in them may react while the chest is closed.
  void expectClosed() {
    const SpriteRenderer& sprite = component<SpriteRenderer>("Chest");
    EXPECT_EQ(chest().CurrentState(), lockerState::close);
    EXPECT_EQ(sprite.sprite->name, "render_blue.svg");
    EXPECT_EQ(sprite.sortingOrder(), 19) << "one below the scene's order while closed";
    EXPECT_EQ(component<BoxCollider2D>("Chest").size, (Vec2{2, 2}));
    EXPECT_FALSE(colliderOn("ChestInside/Shelf"));
    EXPECT_FALSE(colliderOn("ChestInside/Drawer"));
    EXPECT_FALSE(draggable("ChestInside/Shelf/Point/Ball"));
    EXPECT_FALSE(draggable("ChestInside/Drawer/Sock"));
  }
};

TEST_F(Locker, ALockedChestStartsClosedAndIgnoresTaps) {
  expectClosed();
  // The wall is touchable only while the chest is closed; opening the chest switches it off.
  EXPECT_TRUE(colliderOn("Wall"));
  logSink().clear();
  const double start = now();
  ASSERT_EQ(play(std::string(R"([{"tap": )") + kChestTap + R"(}, {"wait": 0.5}])"), "");
  expectClosed();
  // Looking at the state alone would not notice a chest that opened and closed again, so the log
  // line and the sounds of a tap must be missing too.
  EXPECT_FALSE(logged("contains On Close"));
  EXPECT_TRUE(soundsSince(start).empty());
}

// Each round opens the chest and closes it again, so the second case finds it closed as the first
// did.
TEST_F(Locker, EachTapOpensOrClosesAndTheContentsComeFreeATenthOfASecondLater) {
  buyChest();
  struct Case {
    const char* what;
    bool hideWhenClosed;
  } cases[] = {{"areas stay shown", false}, {"areas hidden while closed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chest().isToHideAlsoWhenClosed = c.hideWhenClosed;
    logSink().clear();
    double start = now();
    tap(kChestTap);
    // The line names the state the chest was in when tapped, not the one it goes to, so opening
    // logs Close and closing logs Open.
    EXPECT_TRUE(logged("contains On Close"));
    EXPECT_EQ(soundsSince(start), std::vector<std::string>{"audio_chime.wav"});
    EXPECT_EQ(chest().CurrentState(), lockerState::open);
    EXPECT_EQ(component<SpriteRenderer>("Chest").sprite->name, "render_green.svg");
    EXPECT_EQ(component<SpriteRenderer>("Chest").sortingOrder(), 20);
    // The touch area grows upwards only: a height of 2 around 0 covers -1 to 1, and a height of 3
    // moved up by 0.5 covers -1 to 2, so the bottom edge stays where it was.
    EXPECT_EQ(component<BoxCollider2D>("Chest").size, (Vec2{2, 3}));
    EXPECT_EQ(component<BoxCollider2D>("Chest").offset, (Vec2{0, 0.5f}));
    EXPECT_TRUE(colliderOn("ChestInside/Shelf"));
    EXPECT_TRUE(at("ChestInside/Shelf").activeSelf());
    EXPECT_FALSE(colliderOn("Wall")) << "what is behind the open chest cannot be touched";
    EXPECT_FALSE(draggable("ChestInside/Shelf/Point/Ball")) << "the tap that opened it cannot take a toy";
    wait(0.1);
    EXPECT_TRUE(draggable("ChestInside/Shelf/Point/Ball"));
    EXPECT_TRUE(draggable("ChestInside/Drawer/Sock"));

    start = now();
    tap(kChestTap);
    EXPECT_TRUE(logged("contains On Open"));
    EXPECT_EQ(soundsSince(start), std::vector<std::string>{"blip.wav"});
    EXPECT_TRUE(colliderOn("Wall"));
    EXPECT_EQ(at("ChestInside/Shelf").activeSelf(), !c.hideWhenClosed);
    if (!c.hideWhenClosed) expectClosed();
    // Five times the release delay of 0.1 s, so toys wrongly set free after closing would show up
    // here.
    wait(0.5);
    EXPECT_FALSE(draggable("ChestInside/Shelf/Point/Ball")) << "closed again before the delay ran out";
  }
}

TEST_F(Locker, AToyCanBeTakenOutOfTheOpenChest) {
  buyChest();
  tap(kChestTap);
  // Longer than the 0.1 s before the toys can be dragged; a drag started sooner would find the
  // ball still held.
  wait(0.2);
  SceneObject& toy = at("ChestInside/Shelf/Point/Ball");
  // The drag is aimed at the ball's current position, so the test does not depend on where the
  // shelf puts it.
  const Vec3 ball = toy.position();
  ASSERT_EQ(play("[{\"drag\": {\"world\": [" + std::to_string(ball.x) + ", " + std::to_string(ball.y) +
                 "]}, \"to\": {\"world\": [-6, -2]}, \"seconds\": 0.3}]"),
            "");
  EXPECT_LT(toy.position().x, -4) << "the ball came out with the finger";
  EXPECT_EQ(chest().CurrentState(), lockerState::open) << "taking a toy does not tap the chest";
}

TEST_F(Locker, AToyDroppedWhereNothingTakesItGoesHomeAndCanBeTakenAgain) {
  buyChest();
  tap(kChestTap);
  wait(0.2);
  SceneObject& toy = at("ChestInside/Shelf/Point/Ball");
  ASSERT_EQ(
      play(R"([{"drag": {"world": [3, -0.6]}, "to": {"world": [-7, 3]}, "seconds": 0.3}, {"wait": 1.5}])"),
      "");
  // Checking the parent shows that the ball belongs to its place point again and does not merely
  // lie near it.
  EXPECT_EQ(toy.parent(), &at("ChestInside/Shelf/Point")) << "back on its shelf";
  EXPECT_TRUE(component<Interactable>("ChestInside/Shelf/Point/Ball").isAllowToDrag);
}

// Setting the state from code must have the same effects as a tap, so closing is checked with the
// full closed look.
TEST_F(Locker, ThePropertySetsTheState) {
  buyChest();
  chest().setCurrentState(lockerState::open);
  EXPECT_EQ(chest().CurrentState(), lockerState::open);
  EXPECT_TRUE(colliderOn("ChestInside/Shelf"));
  chest().setCurrentState(lockerState::close);
  expectClosed();
}

// The chest is already unlocked here, so it is the popup of another item that switches it off, and
// closing that popup must switch it on again.
TEST_F(Locker, APopupSwitchesTheChestOff) {
  buyChest();
  tap("\"KidLock\"");
  EXPECT_FALSE(chest().enabled());
  press("Hud/UnlockPopUp/Panel/Close");
  EXPECT_TRUE(chest().enabled());
}

}  // namespace
}  // namespace playtown
