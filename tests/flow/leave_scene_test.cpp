// Leaving a scene: the fader's opacity, the leave-scene sequence's game-time and real-time
// waits, and a door prop, on the small fixture place flow_door (a door to the lobby, a door to
// a kitchen that is not there, a fader).
#include "flow/leave_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/enable_disable_items.h"
#include "flow/go_to_new_scene_script.h"
#include "flow/scene_catalogue.h"
#include "flow_run.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/screen_overlay.h"
#include "support/probes.h"

namespace playtown {
namespace {

using testing::FlowRun;

class LeaveScene : public ::testing::Test {
 protected:
  LeaveScene() : run_(testing::fixtureOptions()) { run_.load("flow_door"); }

  ScreenFader& fader() { return *ScreenFader::instance; }
  void tapWorld(Vec2 world) {
    const Vec2 screen = Camera::main(run_.runtime.scene())->worldToScreenPoint(Vec3(world, 0)).xy();
    run_.systems.input.pointerDown(1, screen);
    run_.runtime.tick();
    run_.systems.input.pointerUp(1, screen);
    run_.runtime.tick();
  }

  FlowRun run_;
};

TEST_F(LeaveScene, TheFaderOpensOpaqueFadesInAndNeverLeavesItsRange) {
  ScreenOverlay& overlay = run_.component<ScreenOverlay>("Fader");
  EXPECT_FLOAT_EQ(overlay.color.a, 1);  // covered before the first frame is drawn
  EXPECT_EQ(overlay.depth, -1000);
  run_.runtime.tick();
  EXPECT_NEAR(fader().a, 1 - ScreenFader::kPassesPerFrame * 0.8f / 60, 1e-5);
  run_.runtime.runSeconds(5);
  EXPECT_FLOAT_EQ(fader().a, 0);
  EXPECT_FLOAT_EQ(overlay.color.a, 0);
  fader().sceneLoaded(+1);
  // The fade toward opaque completes in 0.625 s, within the sequence's wait of 0.8 s.
  run_.runtime.runSeconds(0.64);
  EXPECT_FLOAT_EQ(fader().a, 1);
  run_.runtime.runSeconds(5);
  EXPECT_FLOAT_EQ(fader().a, 1);
  EXPECT_FLOAT_EQ(overlay.color.a, 1);
}

TEST_F(LeaveScene, WaitsGameTimeFirstThenRealTimeEndingFullyCovered) {
  run_.runtime.runSeconds(2);  // faded in
  run_.runtime.scene().time().setTimeScale(0);
  fader().startSequence(leaveScene(fader(), SceneTarget::named("flow_minigame")));

  // A paused game holds the first wait, however long.
  run_.runtime.runSeconds(3);
  EXPECT_EQ(fader().FadingDirection, -1);
  EXPECT_EQ(run_.sceneName(), "flow_door");

  run_.runtime.scene().time().setTimeScale(1);
  int frames = 0;
  while (fader().FadingDirection != +1 && frames < 200) {
    run_.runtime.tick();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, kLeaveDelay, 1.5 / 60);

  // The second wait is real time: a pause now does not hold it, and the fade goes on.
  run_.runtime.scene().time().setTimeScale(0);
  run_.runtime.runSeconds(0.7);
  EXPECT_EQ(run_.sceneName(), "flow_door");
  EXPECT_FLOAT_EQ(fader().a, 1) << "the overlay is opaque before the scene is swapped";
  EXPECT_EQ(run_.framesUntilSceneChanges(30), 6);
  EXPECT_EQ(run_.sceneName(), "flow_minigame");
}

TEST_F(LeaveScene, ADoorTappedTwiceLeavesOnceThroughTheLoadingScreen) {
  run_.runtime.runSeconds(0.5);
  GoToNewSceneScript& door = run_.component<GoToNewSceneScript>("Door");
  tapWorld({2, 0});
  EXPECT_FALSE(run_.component<Collider2D>("Door").enabled()) << "the door cannot be tapped again";
  EXPECT_TRUE(CameraController::stop);
  EXPECT_FALSE(run_.component<Animator>("Door").enabled());
  tapWorld({2, 0});
  door.StartActivity();  // even a call that still reaches it
  EXPECT_EQ(run_.soundsPlayed("blip.wav"), 1);

  run_.runtime.runSeconds(0.8);
  EXPECT_EQ(run_.soundsPlayed("audio_chime.wav"), 1) << "the scene-change sound plays as the fade starts";
  EXPECT_EQ(fader().FadingDirection, +1);
  const int frames = run_.framesUntilSceneChanges(120);
  EXPECT_NEAR(frames / 60.0, 0.8, 0.1);
  EXPECT_EQ(run_.sceneName(), kLoadingScene);
  EXPECT_EQ(LoadingScene::SceneNumber, 3);
  EXPECT_EQ(run_.soundsPlayed("audio_chime.wav"), 1);
  run_.runtime.runSeconds(3.5);
  EXPECT_EQ(run_.sceneName(), "3-LobbyScene");
}

TEST_F(LeaveScene, ADoorToAPlaceNotShippedSaysSoAndThePlaceStaysUsable) {
  run_.runtime.runSeconds(0.5);
  tapWorld({-3, 0});
  EXPECT_EQ(
      run_.logged(
          "KitchenDoor (door) leads to scene 4 (4-KitchenScene), but \"4-KitchenScene\" is not shipped yet"),
      1);
  EXPECT_EQ(run_.soundsPlayed("blip.wav"), 1) << "the tap still answers";
  EXPECT_TRUE(run_.component<Collider2D>("KitchenDoor").enabled());
  EXPECT_TRUE(run_.component<Collider2D>("Door").enabled()) << "the place's items stay on";
  EXPECT_FALSE(CameraController::stop);
  run_.runtime.runSeconds(3);
  EXPECT_EQ(run_.sceneName(), "flow_door");
  EXPECT_FLOAT_EQ(fader().a, 0) << "no dark screen";
  // The other door still works.
  tapWorld({2, 0});
  run_.runtime.runSeconds(1.7);
  EXPECT_EQ(run_.sceneName(), kLoadingScene);
}

TEST_F(LeaveScene, ADoorMakesItsLeavingCallsOnceAsItStartsToLeaveAndARefusedOneNone) {
  const auto pings = [] {
    return std::count(testing::journal().begin(), testing::journal().end(), "LeaveProbe:Ping");
  };
  const auto before = pings();
  run_.runtime.runSeconds(0.5);
  tapWorld({-3, 0});  // the kitchen is not shipped: the place stays, nothing is saved
  EXPECT_EQ(pings(), before);
  tapWorld({2, 0});
  EXPECT_EQ(pings(), before + 1);
  EXPECT_EQ(run_.sceneName(), "flow_door") << "made before the place is left";
  tapWorld({2, 0});
  run_.component<GoToNewSceneScript>("Door").StartActivity();
  run_.runtime.runSeconds(1.7);
  EXPECT_EQ(run_.sceneName(), kLoadingScene);
  EXPECT_EQ(pings(), before + 1);
}

TEST_F(LeaveScene, ThePlacesMoreGamesButtonLeavesThroughTheSameSequence) {
  // The fader of every scene installs the place's leaving hook.
  ASSERT_TRUE(MainScript::leaveSceneHook);
  run_.runtime.runSeconds(0.5);
  run_.component<MainScript>("Game").MoreGamesButtonPressed();
  run_.runtime.runSeconds(0.8);
  EXPECT_EQ(fader().FadingDirection, +1);
  EXPECT_NEAR(run_.framesUntilSceneChanges(120) / 60.0, 0.8, 0.05);
  EXPECT_EQ(run_.sceneName(), kLoadingScene);
  EXPECT_EQ(LoadingScene::SceneNumber, kSelectionIndex);
}

TEST(DoorContent, ADoorToANumberOutsideTheCatalogueIsAContentError) {
  FlowRun run(testing::fixtureOptions());
  run.load("flow_door");
  GoToNewSceneScript& door = run.component<GoToNewSceneScript>("Door");
  for (int number : {5, 7, -1}) {
    door.sceneNumber = number;
    EXPECT_NE(door.validate().find("not a scene of the catalogue"), std::string::npos) << number;
  }
  door.sceneNumber = 1;
  EXPECT_EQ(door.validate(), "");
}

}  // namespace
}  // namespace playtown
