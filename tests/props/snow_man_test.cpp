// The snowman on props_minigame: the head carried against a body leaves the finger and settles on
// the body for good; a head that touches a body in any other way stays where it is, and a settled
// head never takes another prop's drag.
#include "props/snow_man.h"

#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

class SnowManTest : public PlayPropsTest {
 protected:
  SnowManTest() { load("props_minigame"); }
  SceneObject& head() { return at("SnowHead"); }
  // Carries the head from where it rests onto the first body; true when the body took it.
  bool carryHeadOntoTheBody() {
    press(head().position().xy() + Vec2{0, 0.5f});
    return carry({3, -2.3f}, [] { return !ItemMover::selectedItem; });
  }
};

TEST_F(SnowManTest, HeadCarriedAgainstTheBodySettlesOnItForGood) {
  ASSERT_TRUE(carryHeadOntoTheBody());
  EXPECT_EQ(logCount("collided"), 1);
  auto& piece = component<Interactable>("SnowHead");
  EXPECT_FALSE(piece.isAllowToDrag);
  EXPECT_EQ(component<SnowMan>("SnowHead").tmp.get(), &at("SnowBody"));
  EXPECT_TRUE(offTheDragLayer(head()));
  carry({-4, 2});  // the finger goes on alone
  lift();
  run(0.5);
  expectAt(head(), {3, -1.9f});  // the body's object + (1, 2.2): the top of its ball
  EXPECT_FALSE(CameraController::stop);

  drag({3, -1.4f}, {-5, 2}, 0.6);
  expectAt(head(), {3, -1.9f});
}

TEST_F(SnowManTest, HeadTouchedByABodyWithoutBeingCarriedStaysWhereItIs) {
  struct Case {
    const char* name;
    const char* piece;
  };
  const Case cases[] = {
      {"resting on the floor", "SnowHead"},
      {"sitting on a sled", "Sled/SnowHat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("props_minigame");
    SceneObject& piece = at(c.piece);
    const Vec3 rest = piece.position();
    // The second body slides up against the piece, as a scene's animation could move it.
    at("SnowBody2").setPosition(rest + Vec3{-1, -1, 0});
    run(0.6);
    EXPECT_EQ(logCount("collided"), 1);
    EXPECT_EQ(piece.position(), rest);
    EXPECT_TRUE(piece.getComponent<Interactable>()->isAllowToDrag);
    EXPECT_FALSE(piece.getComponent<SnowMan>()->tmp);
  }
}

TEST_F(SnowManTest, SettledHeadLeavesTheDragOfABodyCarriedAgainstIt) {
  ASSERT_TRUE(carryHeadOntoTheBody());
  lift();
  run(0.6);
  logSink().clear();
  SceneObject& second = at("SnowBody2");
  press({6.5f, -2.55f});
  carry({3.2f, -1.2f});
  EXPECT_EQ(logCount("collided"), 1) << "the carried body did touch the head";
  EXPECT_EQ(ItemMover::selectedItem.get(), &second) << "the head took the body's drag";
  lift();
  run(0.6);
  expectAt(head(), {3, -1.9f});
}

}  // namespace
}  // namespace playtown::testing
