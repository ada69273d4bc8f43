// The tea pot on props_pouring: dragged against the cup it leaves the finger, pours from its
// fixed spot whatever side it came from, and is home and draggable again 5.5 s later.
#include "props/tea_pot.h"

#include "platform/render/particle_system.h"
#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

class TeaPotTest : public PlayPropsTest {
 protected:
  TeaPotTest() { load("props_pouring"); }
  SceneObject& pot() { return at("TeaPot"); }
  SceneObject& tea() { return at("cup/Tea"); }
  bool pouring() { return component<ParticleSystem>("TeaPot/Stream").isEmitting(); }
  // Drags the pot from its home toward the cup along the way given, until the cup takes it over.
  double pourFrom(const std::vector<Vec2>& way) {
    press({4, -2.3f});
    for (Vec2 point : way)
      if (carry(point, [] { return !ItemMover::selectedItem; })) break;
    EXPECT_FALSE(ItemMover::selectedItem) << "the pot never touched the cup";
    return scene.time().time();
  }
};

TEST_F(TeaPotTest, PotDraggedAgainstTheCupPoursFromItsSpotAndIsHomeAfterFiveAndAHalfSeconds) {
  struct Case {
    const char* name;
    std::vector<Vec2> way;
  };
  const Case cases[] = {
      {"from the right", {{1.4f, -2.3f}}},
      {"from above", {{4, 1}, {0.6f, 1}, {0.6f, -2.3f}}},
      {"from the left, underneath", {{4, -3.6f}, {-1, -3.6f}, {-1, -2.3f}, {0.6f, -2.3f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("props_pouring");
    auto& potProp = *pot().getComponent<Interactable>();
    const Vec3 home = pot().position();
    const double touched = pourFrom(c.way);
    EXPECT_FALSE(potProp.isAllowToDrag);
    EXPECT_TRUE(offTheDragLayer(pot())) << "the pot in the show draws among the props, at its own orders";
    carry({-5, 2});  // the finger goes on without it
    lift();
    run(0.1);
    EXPECT_FALSE(CameraController::stop) << "the camera is free again once the finger is up";

    run(touched + 1.05 - scene.time().time());
    expectAt(pot(), {1.29f, -1.57f});
    EXPECT_FALSE(pouring());
    run(1.05);
    EXPECT_NEAR(pot().eulerAngles().z, TeaPot::kPouringAngle, 0.01f);
    EXPECT_TRUE(pouring());
    EXPECT_TRUE(loopPlays("pour_loop.wav"));
    run(0.75);
    EXPECT_GT(tea().localScale().x, 0.3f) << "the tea rises while the pot pours";
    EXPECT_LT(tea().localScale().x, 1);
    run(0.8);
    EXPECT_NEAR(tea().localScale().x, 1, kNear);
    EXPECT_FALSE(pouring());
    EXPECT_FALSE(loopPlays("pour_loop.wav"));
    EXPECT_EQ(pot().position(), (Vec3{1.29f, -1.57f, 0})) << "it rests a second before it straightens";

    run(touched + 5.4 - scene.time().time());
    EXPECT_GT(pot().eulerAngles().z, 0.01f) << "still straightening";
    EXPECT_FALSE(potProp.isAllowToDrag);
    run(0.15);
    EXPECT_EQ(pot().position(), home);
    EXPECT_NEAR(pot().eulerAngles().z, 0, kNear);
    EXPECT_TRUE(potProp.isAllowToDrag);
    run(0.6);
    EXPECT_NEAR(tea().localScale().x, 0, kNear) << "the cup is empty again";
  }
}

TEST_F(TeaPotTest, TheFingerIsFreeForTheNextPropWhileThePotPours) {
  pourFrom({{1.4f, -2.3f}});
  lift();
  run(0.2);
  // The watering can is dragged and dropped on the floor like any prop.
  SceneObject& can = at("WaterCan");
  drag({-1.5f, -2.3f}, {-2.5f, -1}, 0.7);
  EXPECT_NEAR(can.position().x, -2.5f, 0.05f);
  EXPECT_NEAR(can.position().y, -3, kNear) << "it landed on the floor";
  EXPECT_TRUE(offTheDragLayer(can));
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(TeaPotTest, CupDraggedAgainstTheRestingPotStaysInTheFinger) {
  SceneObject& cup = at("cup");
  press({0.62f, -2.4f});
  carry({4, -2.4f});  // right through the pot
  EXPECT_EQ(ItemMover::selectedItem.get(), &cup) << "the pot did not take the cup's drag";
  carry({5.5f, -1});
  lift();
  run(0.7);
  EXPECT_NEAR(cup.position().x, 5.5f, 0.05f) << "the cup landed where the child let it go";
  EXPECT_EQ(pot().position(), (Vec3{4, -2.7f, 0}));
  EXPECT_NEAR(pot().eulerAngles().z, 0, kNear);
  EXPECT_FALSE(component<ParticleSystem>("TeaPot/Stream").isEmitting());
}

}  // namespace
}  // namespace playtown::testing
