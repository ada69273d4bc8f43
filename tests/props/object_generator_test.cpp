// The generators on props_food, tapped by the finger: the basket goes round its fruit, the crate
// runs out and then lets go of what it keeps inside, the juicer puts each cup into the finger,
// the coffee machine's mug stays put, and the pantry's boxes switch each other off.
#include "props/object_generator.h"

#include "platform/physics/colliders.h"
#include "props/play_props_harness.h"
#include "support/script_play.h"

namespace playtown::testing {
namespace {

class ObjectGeneratorTest : public PlayPropsTest {
 protected:
  ObjectGeneratorTest() { load("props_food"); }
  ObjectGenerator& generator(const std::string& path) { return component<ObjectGenerator>(path); }
  bool tappable(const std::string& path) { return at(path).getComponent<Collider2D>()->enabled(); }
  // The props handed out so far: active ones at the scene root.
  std::vector<std::string> outAtRoot(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& path : paths) {
      SceneObject* o = scene.find(path);
      if (!o) o = scene.find(path.substr(path.rfind('/') + 1));
      if (o && o->activeSelf() && !o->parent()) out.push_back(o->name());
    }
    return out;
  }
};

TEST_F(ObjectGeneratorTest, BasketHandsOutItsFruitInTurnAndStartsOverAfterTheLast) {
  const std::vector<std::string> fruit{"Fruits/Apple", "Fruits/Banana", "Fruits/Pear"};
  for (const std::string& path : fruit) EXPECT_FALSE(at(path).activeSelf()) << "hidden until handed out";

  tap({-6.5f, -2.8f});
  EXPECT_EQ(outAtRoot(fruit), (std::vector<std::string>{"Apple"}));
  SceneObject& apple = *scene.find("Apple");
  expectAt(apple, {-4.6f, -2.6f});
  EXPECT_TRUE(apple.getComponent<Interactable>()->isAllowToDrag);
  EXPECT_EQ(playedClips(), (std::vector<std::string>{"blip@SoundManager/Effects"}));
  EXPECT_EQ(generator("FruitBasket").currentIndexToActive, 1);

  // A quick second tap finds the basket closed for half a second.
  EXPECT_FALSE(tappable("FruitBasket"));
  tap({-6.5f, -2.8f});
  EXPECT_EQ(generator("FruitBasket").currentIndexToActive, 1);
  run(0.5);
  EXPECT_TRUE(tappable("FruitBasket"));

  drag({-4.6f, -2.3f}, {-2, -2.3f}, 0.6);  // the child takes the apple away
  tap({-6.5f, -2.8f});
  run(0.6);
  tap({-6.5f, -2.8f});
  run(0.6);
  EXPECT_EQ(outAtRoot(fruit), (std::vector<std::string>{"Apple", "Banana", "Pear"}));
  EXPECT_NEAR(apple.position().x, -2, 0.05f);

  tap({-6.5f, -2.8f});  // the fourth tap: the apple again, back in front of the basket
  EXPECT_EQ(generator("FruitBasket").currentIndexToActive, 1);
  expectAt(apple, {-4.6f, -2.6f});
}

TEST_F(ObjectGeneratorTest, TapWhileAPropIsDraggedLocksTheCameraAndHandsOutNothing) {
  press({-3.5f, -2.5f});  // the salt shaker
  carry({-3.5f, -1});
  CameraController::stop = false;
  sounds->clearLog();
  ASSERT_EQ(
      playSteps(runtime,
                R"([{"call": "FruitBasket", "component": "ObjectGenerator", "operation": "StartActivity"}])"),
      "");
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(generator("FruitBasket").currentIndexToActive, 0);
  EXPECT_FALSE(at("Fruits/Apple").activeSelf());
  EXPECT_TRUE(playedClips().empty()) << "not even the basket's tapping sound";
}

TEST_F(ObjectGeneratorTest, CrateThatHasRunOutLetsGoOfTheFruitInsideOneATap) {
  struct Step {
    int childrenLeft;
    std::vector<std::string> out;
  };
  const Step steps[] = {
      {3, {"Plum"}},
      {2, {"Plum", "Berry"}},
      {1, {"Plum", "Berry", "Cherry"}},
      {1, {"Plum", "Berry", "Cherry"}},  // only the lid is left
  };
  const std::vector<std::string> all{"Plum", "Crate/Berry", "Crate/Cherry"};
  int tapNumber = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("tap " + std::to_string(++tapNumber));
    tap({-3, 1.9f});
    EXPECT_EQ(at("Crate").childCount(), step.childrenLeft);
    EXPECT_EQ(outAtRoot(all), step.out);
    SceneObject& last = *scene.find(step.out.back());
    EXPECT_NEAR(last.position().x, -2.4f, kNear) << "dropped in front of the crate";
    EXPECT_TRUE(last.getComponent<Interactable>()->isAllowToDrag);
    run(0.6);
  }
}

TEST_F(ObjectGeneratorTest, JuicerPutsItsCupIntoTheFingerForTheSameTouchToCarry) {
  press({2.5f, -2.4f});
  SceneObject& cup = *scene.find("CupA");
  EXPECT_EQ(ItemMover::selectedItem.get(), &cup);
  EXPECT_TRUE(cup.activeSelf());
  EXPECT_EQ(generator("Juicer").currentIndexToActive, 1) << "one cup for one tap";
  EXPECT_FALSE(scene.find("Cups/CupB")->activeSelf());
  carry({0.8f, -2.4f});
  EXPECT_NEAR(cup.position().x, 0.8f, 0.05f);
  lift();
  run(0.6);
  EXPECT_FALSE(ItemMover::selectedItem);
  EXPECT_NEAR(cup.position().x, 0.8f, 0.05f);
  EXPECT_TRUE(offTheDragLayer(cup));
  EXPECT_FALSE(CameraController::stop);
}

// The blender's jugs draw behind it, so the touch begin it passes on finds the blender again: that
// second tap must not hand out the next jug, and the next, for ever.
TEST_F(ObjectGeneratorTest, FingerGeneratorWhosePropDrawsBehindItHandsOutOnePropATap) {
  press({7.3f, -2.4f});
  EXPECT_EQ(generator("Blender").currentIndexToActive, 1);
  EXPECT_TRUE(scene.find("JugA")->activeSelf());
  EXPECT_FALSE(scene.find("Jugs/JugB")->activeSelf());
  expectAt(*scene.find("JugA"), {7.3f, -2.4f});
  lift();
  run(0.6);
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(ObjectGeneratorTest, CoffeeMachineButtonsMugStaysWhereItComesOut) {
  tap({4.5f, -2.4f});
  SceneObject& mug = *scene.find("Mug");
  expectAt(mug, {5.8f, -2.6f});
  EXPECT_FALSE(mug.getComponent<Interactable>()->isAllowToDrag);
  run(0.6);
  drag({5.8f, -2.4f}, {1, 0}, 0.6);
  expectAt(mug, {5.8f, -2.6f});
}

TEST_F(ObjectGeneratorTest, PantryBoxesSwitchEachOtherOffAndOpenTheirOpener) {
  tap({-0.7f, 3.4f});  // the carrot box
  EXPECT_TRUE(scene.find("Carrot")->activeSelf());
  EXPECT_FALSE(tappable("Pantry/AllFoods/CarrotBox"));
  EXPECT_FALSE(tappable("Pantry/AllFoods/BreadBox"));
  EXPECT_TRUE(tappable("Pantry/Opener"));
  run(1);
  EXPECT_FALSE(tappable("Pantry/AllFoods/CarrotBox")) << "the pantry stays shut until its opener opens it";
  tap({0.7f, 3.4f});
  EXPECT_FALSE(scene.find("Snacks/Bread")->activeSelf());
}

}  // namespace
}  // namespace playtown::testing
