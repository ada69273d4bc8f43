// The kitchen as a child plays it: the shipped scene "4-KitchenScene", driven through scripted
// gestures at the fixed frame time and seed, checked on the objects the gestures moved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/interactable.h"
#include "economy/locker_object.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "props/fill_glass_script.h"
#include "support/script_play.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKitchen = "4-KitchenScene";
constexpr const char* kPot = "Kitchen/Table/Point[2]/TeaPot";
constexpr const char* kPotHome = "Kitchen/Table/Point[2]";
constexpr const char* kTea = "Kitchen/Table/Point[1]/cup/Tea";
constexpr const char* kGlass = "Kitchen/Counter/Point/Glass";
constexpr const char* kBasket = "Generators/FruitBasket";
constexpr const char* kLeoFace = "Leo/Figure/Body/Head/Face";
constexpr const char* kLeoHand = "Leo/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point";
constexpr const char* kJars = "PantryCorner/PantryBell/AllFoods";

std::string world(float x, float y) {
  char text[96];
  std::snprintf(text, sizeof text, R"({"world": [%.4f, %.4f]})", x, y);
  return text;
}

class Kitchen : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("playtown-kitchen-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    start();
  }
  void TearDown() override {
    runtime_.reset();
    fs::remove_all(dataDir_);
  }

  // A fresh start of the game on the kitchen; what the last visit saved stays on disk.
  void start() {
    runtime_.reset();
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    options.dataDir = dataDir_;
    options.seed = 7;
    runtime_ = std::make_unique<Runtime>(options);
    audio_ = &addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_->loadScene(kKitchen, &error)) << error.describe();
    play(R"([{"wait": 1.5}])");
  }

  void play(const std::string& steps) { ASSERT_EQ(testing::playSteps(*runtime_, steps), "") << steps; }
  void wait(double seconds) { play("[{\"wait\": " + std::to_string(seconds) + "}]"); }
  void tap(const std::string& path) { play("[{\"tap\": \"" + path + "\"}, {\"wait\": 0.1}]"); }
  void press(const std::string& path) { play("[{\"press\": \"" + path + "\"}]"); }
  void drag(Vec2 from, Vec2 to, double seconds = 0.5, double settle = 0.6) {
    play("[{\"drag\": " + world(from.x, from.y) + ", \"to\": " + world(to.x, to.y) +
         ", \"seconds\": " + std::to_string(seconds) + "}, {\"wait\": " + std::to_string(settle) + "}]");
  }
  // A drag along the top of the wall pans the camera to one end of the kitchen.
  void panToTheLeftEnd() {
    for (int i = 0; i < 2; ++i)
      play(
          R"([{"drag": {"screen": [200, 660]}, "to": {"screen": [1100, 660]}, "seconds": 0.5}, {"wait": 0.3}])");
  }
  void panToTheRightEnd() {
    for (int i = 0; i < 2; ++i)
      play(
          R"([{"drag": {"screen": [1100, 660]}, "to": {"screen": [200, 660]}, "seconds": 0.5}, {"wait": 0.3}])");
  }
  // Leo out of the character bar, standing by the table.
  void bringLeo() {
    play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
             {"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": {"world": [-3.6, -3.0]}, "seconds": 0.5},
             {"wait": 0.8}])");
    ASSERT_EQ(object("Leo").parent(), nullptr) << "Leo stands in the kitchen";
  }

  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_->scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  Vec2 at(const std::string& path) {
    const Vec3 p = object(path).position();
    return {p.x, p.y};
  }
  std::string parentPath(SceneObject& o) { return o.parent() ? o.parent()->path() : ""; }
  bool colliderOn(const std::string& path) { return object(path).getComponent<Collider2D>()->enabled(); }
  FillGlassScript& glass() { return *object(kGlass).getComponent<FillGlassScript>(); }
  float waterHeight() {
    return object(std::string(kGlass) + "/GlassWater").getComponent<SpriteRenderer>()->size.y;
  }
  bool heard(const std::string& clip, double since) {
    for (const SoundLogEntry& entry : audio_->soundLog())
      if (entry.time >= since && entry.clip == clip) return true;
    return false;
  }
  double now() { return runtime_->scene().time().time(); }

  fs::path dataDir_;
  std::unique_ptr<Runtime> runtime_;
  AudioSystem* audio_ = nullptr;
};

// However the pot reaches the cup, it pours from the same place above it, and it is back on the
// table 5.5 s after it touched the cup.
TEST_F(Kitchen, TheTeaPotPoursIntoTheCupFromEitherSideAndGoesHome) {
  struct Case {
    const char* what;
    bool fromTheLeft;
  } cases[] = {{"from the right, straight from its place", false},
               {"from the left, after a stop on the floor", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    SceneObject& pot = object(kPot);
    Vec2 grip = at(kPot) + Vec2{0, 0.4f};
    if (c.fromTheLeft) {
      // Down to the floor first and along it, well clear of the cup.
      drag(grip, {2.6f, -4.5f});
      drag(at(pot.path()) + Vec2{0, 0.4f}, {-2.6f, -4.5f});
      ASSERT_NE(parentPath(pot), kPotHome) << "the pot waits left of the table";
      ASSERT_TRUE(pot.getComponent<Interactable>()->isAllowToDrag) << "it has not poured yet";
      grip = at(pot.path()) + Vec2{0, 0.4f};
    }
    const double before = now();
    // The last stretch is short, so the pot touches the cup at the end of the gesture.
    drag(grip, at("Kitchen/Table/Point[1]/cup") + Vec2{c.fromTheLeft ? -0.6f : 0.6f, 0.4f}, 0.3, 0);
    ASSERT_FALSE(pot.getComponent<Interactable>()->isAllowToDrag) << "the pot has taken over";
    // Poll to the moment it reaches its pouring place, one second after the touch.
    double arrived = -1;
    for (int frame = 0; frame < 120 && arrived < 0; ++frame) {
      play(R"([{"frames": 1}])");
      const Vec2 p = at(pot.path());
      if (std::fabs(p.x - 1.29f) < 1e-3f && std::fabs(p.y + 1.57f) < 1e-3f) arrived = now();
    }
    ASSERT_GT(arrived, 0) << "the pot flies to (1.29, -1.57)";
    wait(1.0 + 0.75);
    EXPECT_NEAR(pot.eulerAngles().z, 14.0f, 0.5f) << "tilted while pouring";
    EXPECT_TRUE(heard("pour_loop.wav", before));
    EXPECT_GT(object(kTea).localScale().x, 0.5f) << "the tea rises in the cup";
    wait(4.5 - 1.75 - 0.1);
    EXPECT_EQ(parentPath(pot), "") << "still on its way home just before 5.5 s";
    wait(0.2);
    EXPECT_EQ(parentPath(pot), kPotHome) << "home at 5.5 s after the touch";
    EXPECT_TRUE(pot.getComponent<Interactable>()->isAllowToDrag);
    wait(0.6);
    EXPECT_NEAR(object(kTea).localScale().x, 0.0f, 1e-3f) << "the cup is drunk dry again";
  }
}

// The blue button fills the glass under the tap; a full glass goes to Leo's mouth and is drunk,
// one stopped half way stays at the tap with its level.
TEST_F(Kitchen, AGlassFilledUnderTheTapIsDrunkAndAHalfFullOneIsNot) {
  bringLeo();
  SceneObject& g = object(kGlass);
  EXPECT_FALSE(g.getComponent<Interactable>()->isAllowToDrag) << "an empty glass stays at the tap";

  press("TapCanvas/WaterOnButton");
  wait(0.3);
  press("TapCanvas/WaterOffButton");
  ASSERT_FALSE(glass().isGlassFull);
  const float half = waterHeight();
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.8f);
  const Vec2 face = at(kLeoFace);
  drag(at(kGlass) + Vec2{0, 0.5f}, face + Vec2{0, 0.5f});
  EXPECT_EQ(parentPath(g), "Kitchen/Counter/Point") << "a half-full glass is not carried off";
  EXPECT_FLOAT_EQ(waterHeight(), half);

  press("TapCanvas/WaterOnButton");
  wait(1.0);
  ASSERT_TRUE(glass().isGlassFull);
  EXPECT_NEAR(waterHeight(), 0.8f, 1e-4f);
  const double before = now();
  // Held 0.5 above its foot, the glass is let go with its foot at the mouth.
  drag(at(g.path()) + Vec2{0, 0.5f}, face + Vec2{0, 0.5f}, 0.5, 0.35);
  ASSERT_EQ(parentPath(g), std::string(kLeoFace) + "/Point") << "the glass is at Leo's mouth";
  EXPECT_TRUE(object(std::string(kLeoFace) + "/MouthEating").activeSelf()) << "his mouth opens";
  wait(1.0);
  EXPECT_TRUE(heard("drink_gulp.wav", before));
  EXPECT_EQ(parentPath(g), "Kitchen/Counter/Point") << "the empty glass is back under the tap";
  EXPECT_FALSE(glass().isGlassFull);
  EXPECT_FLOAT_EQ(waterHeight(), 0.0f);
  EXPECT_FALSE(object(std::string(kLeoFace) + "/MouthEating").activeSelf());
  EXPECT_TRUE(object("Leo/Figure/Body/Head/Mouth").activeSelf()) << "his smile is back";
}

// The basket gives apple, banana, pear and then the apple again; each lands on the counter under
// it, where a child can reach it.
TEST_F(Kitchen, TheFruitBasketHandsOutItsFruitInOrderAndRoundAgain) {
  SceneObject* apple = &object("Food/Apple");
  SceneObject* banana = &object("Food/Banana");
  SceneObject* pear = &object("Food/Pear");
  for (SceneObject* fruit : {apple, banana, pear}) EXPECT_FALSE(fruit->activeSelf()) << fruit->name();

  struct Step {
    SceneObject* handedOut;
    std::vector<SceneObject*> shown;
  } steps[] = {{apple, {apple}},
               {banana, {apple, banana}},
               {pear, {apple, banana, pear}},
               {apple, {apple, banana, pear}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.handedOut->name());
    const double before = now();
    tap(kBasket);
    wait(0.8);
    EXPECT_TRUE(heard("pop.wav", before)) << "every tap answers";
    for (SceneObject* fruit : step.shown) EXPECT_TRUE(fruit->activeSelf()) << fruit->name();
    EXPECT_EQ(parentPath(*step.handedOut).rfind("Kitchen/SideCounter/Point", 0), 0u)
        << step.handedOut->name() << " lies on the counter, under " << parentPath(*step.handedOut);
    EXPECT_TRUE(step.handedOut->getComponent<Interactable>()->isAllowToDrag);
  }
}

}  // namespace
}  // namespace playtown
