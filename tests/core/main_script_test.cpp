#include "core/main_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/item_mover.h"
#include "core/analytics_sender.h"
#include "core/camera_controller.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "support/probes.h"

namespace playtown {
namespace {

// The fixture place core_place: a 20 x 10 background centred on (2, 0), the dispatcher, and a
// more-games button on the screen around (340, 360). Touches go through the runtime's input and
// UI systems as the window feeds them.
class MainScriptTest : public ::testing::Test {
 protected:
  MainScriptTest() {
    input_ = &runtime_.addSystem(std::make_unique<Input>());
    runtime_.addSystem(std::make_unique<UiSystem>(runtime_.scene(), *input_));
    EXPECT_TRUE(runtime_.loadScene("core_place"));
    MainScript::TouchBegin.subscribe(listener_, [this](Vec3 p) {
      heard_.push_back("begin " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
                       std::to_string(int(p.z)));
    });
    MainScript::TouchMoved.subscribe(listener_, [this] { heard_.push_back("moved"); });
    MainScript::TouchEnded.subscribe(listener_, [this] { heard_.push_back("ended"); });
  }
  ~MainScriptTest() override {
    MainScript::leaveSceneHook = nullptr;
    GameManager::showAds = showAds_;
    GameManager::sceneCounter = sceneCounter_;
  }

  // One frame; what the dispatcher raised in it.
  std::vector<std::string> frame() {
    heard_.clear();
    runtime_.tick();
    return heard_;
  }
  using Heard = std::vector<std::string>;

  Runtime runtime_{playtown::testing::fixtureOptions()};
  AnalyticsSender::Attachment analytics_{runtime_};
  Input* input_ = nullptr;
  Tracked listener_;  // the subscriber: the subscriptions end with the test
  Heard heard_;
  bool showAds_ = GameManager::showAds;
  std::int32_t sceneCounter_ = GameManager::sceneCounter;
};

TEST_F(MainScriptTest, MeasuresTheBackgroundAndReportsTheScene) {
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  EXPECT_FLOAT_EQ(MainScript::maxWidthFromCenter, 10);
  EXPECT_EQ(MainScript::bgBounds, (Rect{-8, -5, 20, 10}));

  runtime_.tick();
  const auto& history = runtime_.analytics().history();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].name, "GamePlay");
  EXPECT_EQ(history[0].params.at("GameScene").asString(), "core_place");
  runtime_.runFrames(3);
  EXPECT_EQ(history.size(), 1u);  // once per loaded scene
}

TEST_F(MainScriptTest, OnlyTheFirstTouchIsFollowed) {
  input_->pointerDown(1, {600, 400});
  EXPECT_EQ(frame(), (Heard{"begin 600,400,0"}));
  EXPECT_EQ(frame(), Heard{});  // held still: stationary
  input_->pointerDown(2, {900, 200});
  EXPECT_EQ(frame(), Heard{});
  input_->pointerMove(2, {950, 200});
  EXPECT_EQ(frame(), Heard{});
  input_->pointerUp(2, {950, 200});
  EXPECT_EQ(frame(), Heard{});
  input_->pointerMove(1, {620, 400});
  EXPECT_EQ(frame(), Heard{"moved"});
  input_->pointerUp(1, {620, 400});
  EXPECT_EQ(frame(), Heard{"ended"});
  EXPECT_EQ(frame(), Heard{});
}

TEST_F(MainScriptTest, ATouchBegunOnTheUiRaisesNoBeginButMovesAndEnds) {
  input_->pointerDown(1, {340, 360});  // on the more-games button
  EXPECT_EQ(frame(), Heard{});
  input_->pointerMove(1, {700, 360});
  EXPECT_EQ(frame(), Heard{"moved"});
  input_->pointerUp(1, {700, 360});  // lifted off the button: no click
  EXPECT_EQ(frame(), Heard{"ended"});
  // The button kept the selection; the next touch in the world takes it away and begins.
  input_->pointerDown(1, {800, 300});
  EXPECT_EQ(frame(), Heard{"begin 800,300,0"});
}

TEST_F(MainScriptTest, ASubscriberLeftBehindByItsSceneIsNeverCalled) {
  int stale = 0;
  // Subscribed by an object of this place and never unsubscribed.
  MainScript::TouchBegin.subscribe(*runtime_.scene().find("Dispatcher"), [&stale](Vec3) { ++stale; });
  ASSERT_TRUE(runtime_.loadScene("core_place"));
  input_->pointerDown(1, {600, 400});
  EXPECT_EQ(frame(), (Heard{"begin 600,400,0"}));  // the live subscriber still hears it
  EXPECT_EQ(stale, 0);
}

TEST_F(MainScriptTest, ACancelledTouchEndsLikeALift) {
  // The system takes the touch away (a call, a system gesture): whatever the touch carried has
  // to be let go. The same for a finger and for the mouse path.
  runtime_.tick();
  for (bool touchPath : {true, false}) {
    MainScript::instance->isTouchEnabled = touchPath;
    const std::int64_t pointer = touchPath ? 1 : kMousePointer;
    input_->pointerDown(pointer, {600, 400});
    EXPECT_EQ(frame(), Heard{"begin 600,400,0"}) << touchPath;
    input_->pointerCancel(pointer);
    EXPECT_EQ(frame(), Heard{"ended"}) << touchPath;
    EXPECT_EQ(frame(), Heard{}) << touchPath;
  }
}

TEST_F(MainScriptTest, AFingerThatBecomesTheFirstOnlyLaterIsNotFollowed) {
  input_->pointerDown(1, {600, 400});
  EXPECT_EQ(frame(), Heard{"begin 600,400,0"});
  input_->pointerDown(2, {900, 200});
  EXPECT_EQ(frame(), Heard{});
  input_->pointerUp(1, {600, 400});
  EXPECT_EQ(frame(), Heard{"ended"});
  // The second finger is now the first touch, but its begin was never raised.
  input_->pointerMove(2, {950, 200});
  EXPECT_EQ(frame(), Heard{});
  input_->pointerUp(2, {950, 200});
  EXPECT_EQ(frame(), Heard{});
  input_->pointerDown(3, {500, 300});
  EXPECT_EQ(frame(), Heard{"begin 500,300,0"});
  input_->pointerMove(3, {520, 300});
  EXPECT_EQ(frame(), Heard{"moved"});
}

TEST(MainScriptCarry, ACancelledTouchLetsTheCarriedPropLandAndUnlocksTheCamera) {
  // landing_drag: the cup at (-3, -2), no area or ground around it, so it goes home.
  Runtime runtime{playtown::testing::fixtureOptions()};
  Input& input = runtime.addSystem(std::make_unique<Input>());
  runtime.addSystem(std::make_unique<PhysicsWorld>());
  ASSERT_TRUE(runtime.loadScene("landing_drag"));
  runtime.tick();
  auto screen = [&](Vec2 world) {
    return Camera::main(runtime.scene())->worldToScreenPoint(Vec3(world, 0)).xy();
  };
  SceneObject& cup = *runtime.scene().find("Cup");
  input.pointerDown(1, screen({-3, -2}));
  runtime.tick();
  input.pointerMove(1, screen({0, 1}));
  runtime.tick();
  ASSERT_EQ(ItemMover::selectedItem.get(), &cup);
  ASSERT_TRUE(CameraController::stop);

  input.pointerCancel(1);
  runtime.runSeconds(0.5);
  EXPECT_FALSE(ItemMover::selectedItem);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_NEAR(cup.position().x, -3, 1e-4);
  EXPECT_NEAR(cup.position().y, -2, 1e-4);
  for (auto* s : cup.getComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(s->sortingLayerName, "Default_Layer");
  CameraController::stop = false;
}

TEST_F(MainScriptTest, WithTouchOffTheMouseButtonDrives) {
  runtime_.tick();
  MainScript::instance->isTouchEnabled = false;
  input_->pointerDown(kMousePointer, {500, 300});
  EXPECT_EQ(frame(), Heard{"begin 500,300,0"});
  EXPECT_EQ(frame(), Heard{"moved"});  // held, moving or not
  input_->pointerUp(kMousePointer, {500, 300});
  EXPECT_EQ(frame(), Heard{"ended"});
  input_->pointerDown(kMousePointer, {340, 360});  // over the button
  EXPECT_EQ(frame(), Heard{});
}

TEST_F(MainScriptTest, MoreGamesDisablesItemsAtOnceAndLeavesAfterEightTenthsOfASecond) {
  std::vector<int> left;
  MainScript::leaveSceneHook = [&left](int index) -> Sequence {
    left.push_back(index);
    co_return;
  };
  runtime_.device().setOffline(false);
  GameManager::showAds = false;
  SceneObject* banner = runtime_.scene().find("Hud/Banner");
  ASSERT_TRUE(banner->activeSelf());

  input_->pointerDown(1, {340, 360});
  runtime_.tick();
  input_->pointerUp(1, {340, 360});
  runtime_.tick();  // the click
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(GameManager::showAds);
  runtime_.runSeconds(0.75);
  EXPECT_TRUE(left.empty());
  runtime_.runSeconds(0.1);
  EXPECT_EQ(left, std::vector<int>{MainScript::kSelectionSceneIndex});
}

TEST_F(MainScriptTest, ASecondMoreGamesPressWhileLeavingIsIgnored) {
  std::vector<int> left;
  MainScript::leaveSceneHook = [&left](int index) -> Sequence {
    left.push_back(index);
    co_return;
  };
  runtime_.tick();
  MainScript& dispatcher = *MainScript::instance;
  dispatcher.MoreGamesButtonPressed();
  runtime_.runSeconds(0.5);
  dispatcher.MoreGamesButtonPressed();  // a double tap on the button
  runtime_.runSeconds(1);
  EXPECT_EQ(left, std::vector<int>{MainScript::kSelectionSceneIndex});
  // The items were switched off once, so one enabling brings the place back.
  EnableDisableItems::instance->EnableInteractiveItems();
  EXPECT_TRUE(runtime_.scene().find("Hud/Banner")->activeSelf());
  // Once the leave is over (the place stayed), the button works again.
  dispatcher.MoreGamesButtonPressed();
  runtime_.runSeconds(1);
  EXPECT_EQ(left.size(), 2u);
}

TEST_F(MainScriptTest, WithoutTheSceneFlowTheLeaveIsLogged) {
  runtime_.tick();
  logSink().clear();
  MainScript::instance->MoreGamesButtonPressed();
  runtime_.runSeconds(1);
  bool logged = false;
  for (auto& line : logSink().lines()) logged |= line.text == "leave scene 6 requested";
  EXPECT_TRUE(logged);
}

TEST(MainScript, ABackgroundWithoutASpriteIsReportedByPath) {
  Runtime runtime(playtown::testing::fixtureOptions());
  logSink().clear();
  SceneObject& place = runtime.scene().createObject("Place");
  place.addComponent<MainScript>();
  bool reported = false;
  for (auto& line : logSink().lines())
    reported |=
        line.level == LogLevel::Error && line.text.find("Place: MainScript.bgTransform is not set") == 0;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace playtown
