// The watering can and the flower pots on props_pouring: the can waters a seeded pot that has
// not been watered and a flower grows once the can is home; any other pot is just a place to
// drop it.
#include "props/water_pot.h"

#include "platform/render/particle_system.h"
#include "props/plant_pot.h"
#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

class WaterPotTest : public PlayPropsTest {
 protected:
  WaterPotTest() { load("props_pouring"); }
  SceneObject& can() { return at("WaterCan"); }
  bool showering() { return component<ParticleSystem>("WaterCan/Shower").isEmitting(); }
  // Carries the can from its home onto a pot; true when the pot took it over.
  bool carryCanTo(Vec2 pot) {
    press({-1.5f, -2.3f});
    return carry(pot, [] { return !ItemMover::selectedItem; });
  }
  std::vector<float> flowerScales(const std::string& pot) {
    std::vector<float> out;
    for (int k = 1; k <= 5; ++k) out.push_back(at(pot + "/Flower" + std::to_string(k)).localScale().x);
    return out;
  }
};

TEST_F(WaterPotTest, CanWatersASeededPotAndTheSeedBagsFlowerGrowsWhenTheCanIsHome) {
  const Vec3 home = can().position();
  auto& pot = component<PlantPot>("PotSeeded");
  ASSERT_TRUE(carryCanTo({-6.5f, -2.8f}));
  lift();
  EXPECT_EQ(logCount("collided"), 1);
  EXPECT_TRUE(pot.isWaterIn);
  EXPECT_EQ(component<WaterPot>("WaterCan").tmp.get(), &pot.object());
  EXPECT_FALSE(can().getComponent<Interactable>()->isAllowToDrag);
  EXPECT_TRUE(offTheDragLayer(can()));

  run(0.55);
  expectAt(can(), {-5.5f, -1});  // 1 to the right of the pot and 2.2 above it
  run(0.55);
  EXPECT_NEAR(can().eulerAngles().z, WaterPot::kPouringAngle, 0.01f);
  EXPECT_TRUE(showering());
  EXPECT_EQ(playedClips().back(), "water_shower@SoundManager/Effects");
  EXPECT_TRUE(loopPlays("pour_loop.wav")) << "the can's own loop, from its pick-up";
  run(1.5);
  EXPECT_FALSE(showering());
  EXPECT_FALSE(loopPlays("pour_loop.wav"));
  run(1.05);
  EXPECT_GT(can().eulerAngles().z, 1) << "straightening";
  EXPECT_EQ(flowerScales("PotSeeded"), (std::vector<float>{0, 0, 0, 0, 0}))
      << "nothing grows before the can is home";
  run(1.0);
  EXPECT_EQ(can().position(), home);
  EXPECT_TRUE(can().getComponent<Interactable>()->isAllowToDrag);
  EXPECT_EQ(playedClips().back(), "plant_grow@SoundManager/Effects");
  run(1.05);
  // Seed bag "3": the third flower.
  EXPECT_EQ(flowerScales("PotSeeded"), (std::vector<float>{0, 0, 1, 0, 0}));
  auto& sparkles = component<ParticleSystem>("Sparkles");
  EXPECT_TRUE(sparkles.isPlaying());
  expectAt(sparkles.object(), at("PotSeeded/Flower3").position().xy());
}

TEST_F(WaterPotTest, CanOnAPotThatCannotBeWateredLandsLikeAnyProp) {
  struct Case {
    const char* name;
    Vec2 pot;
    bool waterFirst;
  };
  const Case cases[] = {
      {"a pot without a seed", {-4, -2.8f}, false},
      {"a pot watered already", {-6.5f, -2.8f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("props_pouring");
    if (c.waterFirst) {
      ASSERT_TRUE(carryCanTo(c.pot));
      lift();
      run(6);
    }
    logSink().clear();
    EXPECT_FALSE(carryCanTo(c.pot)) << "the pot took the can";
    lift();
    run(0.7);
    EXPECT_EQ(logCount("collided"), 0);
    // Let go over the floor, where the finger left it (its foot 0.4 below the finger).
    EXPECT_NEAR(can().position().x, c.pot.x, 0.05f);
    EXPECT_NEAR(can().position().y, c.pot.y - 0.4f, 0.05f);
    EXPECT_TRUE(can().getComponent<Interactable>()->isOnGround);
    EXPECT_NEAR(can().eulerAngles().z, 0, kNear);
    EXPECT_TRUE(can().getComponent<Interactable>()->isAllowToDrag);
    EXPECT_FALSE(showering());
  }
}

TEST_F(WaterPotTest, SeededPotDraggedAgainstTheRestingCanStaysInTheFinger) {
  SceneObject& pot = at("PotOnTheGo");
  press({2.3f, -2.8f});
  carry({-1.5f, -2.6f});
  EXPECT_EQ(ItemMover::selectedItem.get(), &pot) << "the can took the pot's drag";
  EXPECT_FALSE(component<PlantPot>("PotOnTheGo").isWaterIn);
  lift();
  run(0.7);
  EXPECT_EQ(can().position(), (Vec3{-1.5f, -2.7f, 0}));
}

TEST_F(WaterPotTest, SeedBagOfAnotherNameGrowsNothing) {
  ASSERT_TRUE(carryCanTo({2.3f, -2.8f}));
  lift();
  run(4.6);  // the can is home
  ASSERT_TRUE(can().getComponent<Interactable>()->isAllowToDrag);
  sounds->clearLog();
  run(1.5);
  EXPECT_EQ(flowerScales("PotOnTheGo"), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(playedClips().empty()) << "no growing sound";
  EXPECT_FALSE(component<ParticleSystem>("Sparkles").isPlaying());
}

}  // namespace
}  // namespace playtown::testing
