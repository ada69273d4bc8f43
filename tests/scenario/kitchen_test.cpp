// The kitchen as a child plays it: the shipped scene "4-KitchenScene", driven through scripted
// gestures at the fixed frame time and seed, checked on the objects the gestures moved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/interactable.h"
#include "core/sort_order_script.h"
#include "economy/coin_get_script.h"
#include "economy/locker_object.h"
#include "economy/rewarded_video_script.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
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
constexpr const char* kJars = "PantryCorner/AllFoods";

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
  void start(double settle = 1.5) {
    runtime_.reset();
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    options.dataDir = dataDir_;
    options.seed = 7;
    runtime_ = std::make_unique<Runtime>(options);
    audio_ = &addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_->loadScene(kKitchen, &error)) << error.describe();
    wait(settle);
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
  SceneObject& named(const std::string& name) {
    for (Interactable* prop : runtime_->scene().findComponents<Interactable>())
      if (prop->object().name() == name) return prop->object();
    throw std::runtime_error("no prop " + name);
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

// The basket gives apple, banana, pear and then the apple again; each drops onto the floor in
// front of the counter, where a child can reach it.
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
    const Interactable& fruit = *step.handedOut->getComponent<Interactable>();
    EXPECT_TRUE(fruit.isOnGround) << "on the floor, under " << parentPath(*step.handedOut);
    EXPECT_NEAR(at(step.handedOut->path()).x, at("Generators/FruitSpot").x, 0.05f);
    EXPECT_TRUE(fruit.isAllowToDrag);
  }
}

// An apple Leo eats is gone: hidden, and back only when the basket comes round to it again.
TEST_F(Kitchen, FoodIsEatenAndStaysGoneUntilHandedOutAgain) {
  bringLeo();
  SceneObject* apple = &object("Food/Apple");
  tap(kBasket);
  wait(0.8);
  ASSERT_TRUE(apple->activeSelf());
  const double before = now();
  const Vec2 face = at(kLeoFace);
  drag(at(apple->path()) + Vec2{0, 0.3f}, face + Vec2{0, 0.3f}, 0.5, 0.35);
  ASSERT_EQ(parentPath(*apple), std::string(kLeoFace) + "/Point");
  EXPECT_TRUE(object(std::string(kLeoFace) + "/MouthEating").activeSelf()) << "Leo's mouth opens";
  wait(1.0);
  EXPECT_TRUE(heard("eat_crunch.wav", before));
  EXPECT_FALSE(apple->activeSelf()) << "eaten";
  EXPECT_EQ(parentPath(*apple), "");
  EXPECT_FALSE(object(std::string(kLeoFace) + "/MouthEating").activeSelf()) << "his mouth closes";
  wait(3.0);
  EXPECT_FALSE(apple->activeSelf()) << "it does not come back by itself";

  for (int i = 0; i < 3; ++i) {  // banana, pear, and the apple again
    tap(kBasket);
    wait(0.8);
  }
  EXPECT_TRUE(apple->activeSelf()) << "handed out again";
  EXPECT_FLOAT_EQ(apple->localScale().x, 1.0f) << "whole again";
}

// The three jars of the pantry hand out one food and then all rest until the bell on top is
// rung; the bell is only awake while they rest.
TEST_F(Kitchen, ThePantryJarsRestAfterAHandOutUntilTheBellIsRung) {
  panToTheRightEnd();
  const std::string jars[] = {std::string(kJars) + "/CheeseJar", std::string(kJars) + "/CarrotJar",
                              std::string(kJars) + "/CookieJar"};
  const std::string bell = kJars;  // the group is also the bell
  EXPECT_FALSE(colliderOn(bell)) << "the bell sleeps while the jars are ready";
  SceneObject* carrot = &object("Food/Carrot");
  tap(jars[1]);
  wait(0.8);
  EXPECT_TRUE(carrot->activeSelf()) << "the carrot jar gives its carrot";
  for (const std::string& jar : jars) EXPECT_FALSE(colliderOn(jar)) << jar << " rests";
  EXPECT_TRUE(colliderOn(bell));
  SceneObject* cheese = &object("Food/Cheese");
  tap(jars[0]);
  wait(0.8);
  EXPECT_FALSE(cheese->activeSelf()) << "a resting jar gives nothing";

  const double before = now();
  tap(bell);
  wait(1.2);
  EXPECT_TRUE(heard("door_bell.wav", before)) << "the bell rings";
  for (const std::string& jar : jars) EXPECT_TRUE(colliderOn(jar)) << jar << " is ready again";
  EXPECT_FALSE(colliderOn(bell));
  tap(jars[0]);
  wait(0.8);
  EXPECT_TRUE(cheese->activeSelf());
}

// The bread box puts the roll straight into the finger: the same touch carries it to Leo's hand.
TEST_F(Kitchen, TheBreadBoxPutsTheRollIntoTheFinger) {
  bringLeo();
  SceneObject* roll = &object("Food/RollA");
  const Vec2 hand = at(kLeoHand);
  drag(at("Generators/BreadBox") + Vec2{0, 0.4f}, hand + Vec2{0, 0.3f}, 0.6, 0.8);
  EXPECT_TRUE(roll->activeSelf());
  EXPECT_EQ(parentPath(*roll), kLeoHand) << "the roll went along with the finger";
}

// The video button drifts at the top of the screen; a touch that begins on it goes to the button.
// Wherever it drifts, in the kitchen's first framing with the character bar shut or open (the
// camera then looks lower, at the counters), it covers nothing a child taps or picks up there.
TEST_F(Kitchen, TheVideoButtonDriftsClearOfEverythingAChildTaps) {
  const RewardedVideoScript& video = *object("RewardedVideo").getComponent<RewardedVideoScript>();
  RectTransform& button = *object("VideoCanvas/RewardedVideoButton").getComponent<RectTransform>();
  const Vec2 corners[] = {
      {video.minX, video.minY}, {video.maxX, video.minY}, {video.minX, video.maxY}, {video.maxX, video.maxY}};
  const auto coveredTargets = [&] {
    Camera& camera = *Camera::main(runtime_->scene());
    std::set<std::string> covered;
    for (Vec2 corner : corners) {
      button.anchoredPosition = corner;
      const Rect r = button.screenRect();
      for (int i = 0; i <= 10; ++i)
        for (int k = 0; k <= 10; ++k) {
          const Vec3 w = camera.screenToWorldPoint({r.x + r.w * i / 10, r.y + r.h * k / 10, 0});
          for (Collider2D* c : Physics2D::overlapCircleAll(runtime_->scene(), {w.x, w.y}, 0.1f))
            if (c->object().getComponent<SortOrderScript>()) covered.insert(c->object().path());
        }
    }
    std::string names;
    for (const std::string& name : covered) names += name + " ";
    return names;
  };
  EXPECT_EQ(coveredTargets(), "") << "with the bar shut";
  play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])");
  ASSERT_LT(at("Main Camera").y, -1.0f) << "the open bar lowers the view";
  EXPECT_EQ(coveredTargets(), "") << "with the bar open";
}

// The water buttons sit in the corner of the open character bar, beside its places, not over
// them: wherever the child drops a character into the bar, all of it can be seen and taken.
TEST_F(Kitchen, TheWaterButtonsCoverNoCharacterInTheBar) {
  struct Case {
    const char* where;
    float x;  // the drop, in the bar's width from its left end
  } cases[] = {{"at the bar's left end", 0.02f}, {"beside Mia", 0.2f}, {"at the right end", 0.98f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    start();
    play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])");
    const Vec2 screen = runtime_->screenSize();
    play(R"([{"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": {"screen": [)" +
         std::to_string(screen.x * c.x) + R"(, 90]}, "seconds": 0.5}, {"wait": 1.0}])");
    Camera& camera = *Camera::main(runtime_->scene());
    for (const char* name : {"Mia", "Leo", "Aya", "Sam"}) {
      SceneObject& character = named(name);
      ASSERT_EQ(parentPath(character).rfind("Main Camera/CharacterBar/Slot", 0), 0u)
          << name << " is in the bar";
      for (const SpriteRenderer* sprite : character.getComponentsInChildren<SpriteRenderer>()) {
        const Rect b = sprite->bounds();
        const Vec3 low = camera.worldToScreenPoint({b.x, b.y, 0});
        const Vec3 high = camera.worldToScreenPoint({b.x + b.w, b.y + b.h, 0});
        for (const char* button : {"TapCanvas/WaterOnButton", "TapCanvas/WaterOffButton"}) {
          const Rect r = object(button).getComponent<RectTransform>()->screenRect();
          const bool apart = high.x <= r.x || low.x >= r.x + r.w || high.y <= r.y || low.y >= r.y + r.h;
          EXPECT_TRUE(apart) << button << " covers " << sprite->object().path();
        }
      }
    }
  }
}

// The coins lying about the kitchen are in sight at its first framing: no button of the screen
// lies over one, where a tap on the coin would press the button instead.
TEST_F(Kitchen, NoButtonLiesOverACoin) {
  Camera& camera = *Camera::main(runtime_->scene());
  for (CoinGetScript* coin : runtime_->scene().findComponents<CoinGetScript>()) {
    const Rect b = coin->object().getComponent<SpriteRenderer>()->bounds();
    const Vec3 low = camera.worldToScreenPoint({b.x, b.y, 0});
    const Vec3 high = camera.worldToScreenPoint({b.x + b.w, b.y + b.h, 0});
    for (Button* button : runtime_->scene().findComponents<Button>()) {
      const RectTransform* rect = button->object().getComponent<RectTransform>();
      if (!rect || !button->object().activeInHierarchy()) continue;
      const Rect r = rect->screenRect();
      const bool apart = high.x <= r.x || low.x >= r.x + r.w || high.y <= r.y || low.y >= r.y + r.h;
      EXPECT_TRUE(apart) << button->object().path() << " lies over " << coin->object().path();
    }
  }
}

// One popup at a time: while one is open, the buttons that open the others (the video button,
// the settings button) are out of reach and nothing in the kitchen moves; closing it gives all of
// them back. A second popup opened over the first would give the kitchen back on closing while
// the first is still open.
TEST_F(Kitchen, OnlyOnePopupOpensAtATime) {
  struct Case {
    const char* popup;
    bool atTheRightEnd;  // where its opener stands
    const char* open;    // steps that open it
    const char* close;   // steps that close it
  } cases[] = {
      {"the settings", false, R"([{"press": "PauseButtonCanvas/SettingButton"}, {"wait": 0.5}])",
       R"([{"press": "PausePopUp/Card/Resume"}, {"wait": 0.5}])"},
      {"the video question", false, R"([{"press": "VideoCanvas/RewardedVideoButton"}, {"wait": 0.5}])",
       R"([{"press": "VideoCanvas/VideoAdPopUp/Panel/NoButton"}, {"wait": 0.5}])"},
      {"the egg machine's unlock", true, R"([{"tap": "KitchenEggMachineLock"}, {"wait": 0.5}])",
       R"([{"press": "EconomyCanvas/UnlockPopUp/Panel/CloseButton"}, {"wait": 0.5}])"},
  };
  SceneObject& video = object("VideoCanvas/RewardedVideoButton");
  const Button& settings = *object("PauseButtonCanvas/SettingButton").getComponent<Button>();
  const Interactable& pot = *object(kPot).getComponent<Interactable>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    if (c.atTheRightEnd) panToTheRightEnd();
    ASSERT_TRUE(video.activeSelf());
    play(c.open);
    EXPECT_FALSE(video.activeSelf()) << "the video button is away";
    EXPECT_FALSE(settings.interactable) << "the settings button does not press";
    EXPECT_FALSE(pot.isAllowToDrag) << "the kitchen holds still";
    play(c.close);
    EXPECT_TRUE(video.activeSelf());
    EXPECT_TRUE(settings.interactable);
    EXPECT_TRUE(pot.isAllowToDrag);
  }
}

// A roll the child leaves the kitchen with, still in the finger or on its way to the hob, is on
// the hob when the child comes back, drawn as a roll at rest, not as one being carried.
TEST_F(Kitchen, APropSavedOnItsWayLandsWhenTheChildComesBack) {
  struct Case {
    const char* when;
    double afterTheRelease;
  } cases[] = {{"as the finger lifts", 0.0}, {"half way down onto the hob", 0.12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    fs::remove_all(dataDir_);
    start();
    const Vec2 hob = at("Kitchen/Hob/Point[1]");
    drag(at("Generators/BreadBox") + Vec2{0, 0.4f}, hob + Vec2{0, 0.8f}, 0.5, c.afterTheRelease);
    play(R"([{"call": "StateSaver", "component": "StateSaverAndLoader", "operation": "SaveTheState"}])");
    start();
    wait(1.0);
    SceneObject& roll = named("RollA");
    EXPECT_EQ(parentPath(roll), "Kitchen/Hob/Point[1]");
    EXPECT_NEAR(roll.localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(roll.localPosition().y, 0.0f, 1e-3f);
    for (const SpriteRenderer* sprite : roll.getComponentsInChildren<SpriteRenderer>())
      EXPECT_NE(sprite->sortingLayerName, "Drag_Layer");
  }
}

// The child comes back and at once takes the plate: the restore a second later lays the plate
// where the file has it, not where its landing was still carrying it.
TEST_F(Kitchen, TheRestoreLaysAPropInFlightWhereTheFileHasIt) {
  drag(at("Kitchen/Table/Point/TablePlate") + Vec2{0, 0.3f}, at("Kitchen/ChairLeft/Point") + Vec2{0, 0.3f});
  play(R"([{"call": "StateSaver", "component": "StateSaverAndLoader", "operation": "SaveTheState"}])");
  start(0.3);
  // Put back on the table by the scene file, it is carried to the counter and let go there just
  // before the restore.
  drag(at("Kitchen/Table/Point/TablePlate") + Vec2{0, 0.3f}, at("Kitchen/Counter/Point[2]") + Vec2{0, 0.3f},
       0.4, 0);
  ASSERT_LT(now(), 1.0) << "let go before the restore";
  wait(1.5);
  SceneObject& plate = named("TablePlate");
  EXPECT_EQ(parentPath(plate), "Kitchen/ChairLeft/Point");
  EXPECT_NEAR(plate.localPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(plate.localPosition().y, 0.0f, 1e-3f);
}

// Characters left standing in the open character bar are in the shut bar on the next visit,
// held still as the shut bar holds them, instead of dropping out of it into the kitchen.
TEST_F(Kitchen, CharactersSavedInTheOpenBarComeBackInTheBar) {
  play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
           {"call": "StateSaver", "component": "StateSaverAndLoader", "operation": "SaveTheState"}])");
  start();
  wait(1.0);
  for (const char* name : {"Mia", "Leo", "Aya", "Sam"}) {
    SceneObject* character = nullptr;
    for (int slot = 0; slot < 6 && !character; ++slot)
      character = runtime_->scene().find("Main Camera/CharacterBar/Slot" + std::to_string(slot) + "/" + name);
    ASSERT_NE(character, nullptr) << name << " is in the bar";
    EXPECT_NEAR(character->localPosition().x, 0.0f, 1e-3f) << name;
    EXPECT_NEAR(character->localPosition().y, 0.0f, 1e-3f) << name;
    EXPECT_FALSE(character->getComponent<Interactable>()->isAllowToDrag) << name;
  }
}

// The egg machine works only once it is bought: its button and tray wake with the unlock.
TEST_F(Kitchen, TheEggMachineWorksOnceUnlocked) {
  panToTheRightEnd();
  EXPECT_FALSE(colliderOn("EggMachine/Body/EggButton"));
  EXPECT_FALSE(colliderOn("EggMachine/EggTray"));
  tap("KitchenEggMachineLock");
  ASSERT_TRUE(object("EconomyCanvas/UnlockPopUp").activeSelf());
  press("EconomyCanvas/UnlockPopUp/Panel/UnlockButton");
  wait(2.0);
  EXPECT_EQ(runtime_->preferences().getInt("KitchenEggMachineLock"), 1);
  EXPECT_FALSE(object("KitchenEggMachineLock").activeSelf());
  EXPECT_TRUE(colliderOn("EggMachine/Body/EggButton"));
  EXPECT_TRUE(colliderOn("EggMachine/EggTray"));

  SceneObject* egg = &object("Food/EggA");
  SceneObject* second = &object("Food/EggB");
  tap("EggMachine/Body/EggButton");
  wait(0.8);
  EXPECT_TRUE(egg->activeSelf());
  EXPECT_EQ(parentPath(*egg).rfind("EggMachine/EggTray/Point", 0), 0u) << "the egg rolls onto the tray";
  // The egg on the tray does not cover the button: the next tap gives the next egg.
  tap("EggMachine/Body/EggButton");
  wait(0.8);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(parentPath(*second).rfind("EggMachine/EggTray/Point", 0), 0u);
  EXPECT_NE(parentPath(*second), parentPath(*egg));

  start();  // bought for good: the next visit finds the machine awake
  EXPECT_TRUE(colliderOn("EggMachine/Body/EggButton"));
}

// The milk stays in the fridge while the door is shut; opened, the fridge lets it be taken out,
// and what is taken out stays out when the door shuts again.
TEST_F(Kitchen, TheFridgesContentsComeOutOnlyWhileItIsOpen) {
  panToTheLeftEnd();
  SceneObject* milk = &object("FridgeInside/TopShelf/Point/MilkCarton");
  SceneObject* egg = &object("FridgeInside/TopShelf/Point[1]/FridgeEgg");
  const Vec2 milkAt = at(milk->path());
  EXPECT_FALSE(milk->activeInHierarchy()) << "hidden behind the shut door";
  const std::string door = R"([{"tap": {"world": [-8.7, -0.4]}}, {"wait": 0.5}])";

  // A finger on the shut door where the milk stands opens the door and takes nothing out.
  drag(milkAt + Vec2{0, 0.4f}, {-5.0f, -3.6f});
  EXPECT_EQ(parentPath(*milk), "FridgeInside/TopShelf/Point") << "a shut fridge keeps its milk";
  ASSERT_TRUE(milk->activeInHierarchy()) << "the touch opened the fridge";

  drag(milkAt + Vec2{0, 0.4f}, {-5.0f, -3.6f}, 0.5, 1.0);
  EXPECT_NE(parentPath(*milk).rfind("FridgeInside", 0), 0u) << "the milk is out: " << parentPath(*milk);

  play(door);
  EXPECT_FALSE(egg->activeInHierarchy()) << "the egg left inside is hidden again";
  EXPECT_TRUE(milk->activeInHierarchy()) << "the milk taken out stays out";
  play(door);
  EXPECT_TRUE(egg->activeInHierarchy()) << "and the door opens again";
}

// What the child arranged is there again after leaving and coming back: the saver writes it on
// the way out and lays it out again on the next visit.
TEST_F(Kitchen, TheKitchenIsRestoredAfterLeavingAndComingBack) {
  drag(at("Kitchen/Table/Point/TablePlate") + Vec2{0, 0.3f}, at("Kitchen/ChairLeft/Point") + Vec2{0, 0.3f});
  ASSERT_EQ(parentPath(object("Kitchen/ChairLeft/Point/TablePlate")), "Kitchen/ChairLeft/Point");
  drag(at("Kitchen/Hob/Point/Pan") + Vec2{0, 0.3f}, {6.0f, -4.0f}, 0.5, 1.0);
  const Vec2 pan = at("Pan");

  play(R"([{"tap": "Door"}, {"wait": 0.3},
           {"call": "StateSaver", "component": "StateSaverAndLoader", "operation": "SaveTheState"}])");
  start();
  wait(1.0);
  EXPECT_EQ(parentPath(object("Kitchen/ChairLeft/Point/TablePlate")), "Kitchen/ChairLeft/Point");
  EXPECT_EQ(object("Kitchen/Hob/Point").childCount(), 0);
  EXPECT_NEAR(at("Pan").x, pan.x, 1e-2f);
  EXPECT_NEAR(at("Pan").y, pan.y, 1e-2f);
}

}  // namespace
}  // namespace playtown

namespace playtown {
namespace {

// The glass is emptied for every visit, and a glass left full comes back as a fresh one in every
// way: empty, not draggable (an empty glass at a mouth gives nothing to drink), and it fills and
// goes to a mouth again as on a first visit.
TEST_F(Kitchen, AGlassLeftFullIsAFreshEmptyGlassOnTheNextVisit) {
  press("TapCanvas/WaterOnButton");
  wait(1.0);
  ASSERT_TRUE(glass().isGlassFull);
  ASSERT_TRUE(object(kGlass).getComponent<Interactable>()->isAllowToDrag);
  play(R"([{"call": "StateSaver", "component": "StateSaverAndLoader", "operation": "SaveTheState"}])");

  start();
  wait(1.0);  // past the restore
  SceneObject& g = object(kGlass);
  EXPECT_FALSE(glass().isGlassFull);
  EXPECT_FLOAT_EQ(waterHeight(), 0.0f);
  EXPECT_FALSE(g.getComponent<Interactable>()->isAllowToDrag) << "an empty glass stays at the tap";
  bringLeo();
  const Vec2 face = at(kLeoFace);
  drag(at(kGlass) + Vec2{0, 0.5f}, face + Vec2{0, 0.5f});
  EXPECT_EQ(parentPath(g), "Kitchen/Counter/Point") << "not carried off";

  press("TapCanvas/WaterOnButton");
  wait(1.0);
  ASSERT_TRUE(glass().isGlassFull);
  const double before = now();
  drag(at(kGlass) + Vec2{0, 0.5f}, face + Vec2{0, 0.5f}, 0.5, 1.35);
  EXPECT_TRUE(heard("drink_gulp.wav", before)) << "filled again, it is drunk";
  EXPECT_EQ(parentPath(g), "Kitchen/Counter/Point");
}

}  // namespace
}  // namespace playtown
