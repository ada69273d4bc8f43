// The selection screen: which tile a tap takes, the blink and the direct opening of the chosen
// place, taps while it blinks or while the game is paused, a tile whose place is not there, and
// the back button through the loading screen.
#include "flow/minigame_selection_script.h"

#include <gtest/gtest.h>

#include <functional>

#include "flow/scene_catalogue.h"
#include "flow_run.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

namespace playtown {
namespace {

using testing::FlowRun;

struct HitCase {
  const char* name;
  Vec2 tap;
  int tile;
  std::function<void(std::vector<Ref<SceneObject>>&)> change;
};

class TileHitTest : public ::testing::TestWithParam<HitCase> {};

// Two 2 x 2 tiles overlapping between x 0 and 1: A centred on (0, 0), B on (1, 0).
TEST_P(TileHitTest, TheEarliestTileWhoseBoxHoldsTheTapWins) {
  const HitCase& c = GetParam();
  FlowRun run(testing::fixtureOptions());
  Scene& scene = run.runtime.scene();
  std::vector<Ref<SceneObject>> tiles;
  for (float x : {0.0f, 1.0f}) {
    SceneObject& tile = scene.createObject("Tile");
    tile.setPosition({x, 0, 0});
    tile.addComponent<BoxCollider2D>().size = {2, 2};
    tiles.push_back(&tile);
  }
  if (c.change) c.change(tiles);
  EXPECT_EQ(tileAt(tiles, c.tap), c.tile);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TileHitTest,
    ::testing::Values(
        HitCase{"OnTheFirstOnly", {-0.5f, 0.5f}, 0, nullptr},
        HitCase{"WhereTheyOverlap", {0.5f, 0}, 0, nullptr},
        HitCase{"OnTheSecondOnly", {1.6f, -0.9f}, 1, nullptr}, HitCase{"OnTheEdge", {2, 1}, 1, nullptr},
        HitCase{"BesideBoth", {2.1f, 0}, -1, nullptr},
        HitCase{"OverlapWithTheFirstHidden",
                {0.5f, 0},
                1,
                [](std::vector<Ref<SceneObject>>& t) { t[0]->setActive(false); }},
        HitCase{
            "OverlapWithTheFirstsColliderOff",
            {0.5f, 0},
            1,
            [](std::vector<Ref<SceneObject>>& t) { t[0]->getComponent<BoxCollider2D>()->setEnabled(false); }},
        // A turned tile answers on its whole axis-aligned box, corners beyond the art included.
        HitCase{"InTheBoxCornerOfATurnedTile",
                {2.35f, 1.35f},
                1,
                [](std::vector<Ref<SceneObject>>& t) {
                  t[1]->setLocalEulerAngles({0, 0, 45});
                }},
        HitCase{"ATileThatIsGone", {-0.5f, 0}, -1, [](std::vector<Ref<SceneObject>>& t) { t[0] = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// flow_selection: First (centred on -1) and Second (on 0.5) overlap; Missing leads to a place
// that does not exist.
class Selection : public ::testing::Test {
 protected:
  Selection() : run_(testing::fixtureOptions()) {
    run_.load("flow_selection");
    run_.runtime.runSeconds(0.5);
  }
  void tapWorld(Vec2 world) {
    const Vec2 screen = Camera::main(run_.runtime.scene())->worldToScreenPoint(Vec3(world, 0)).xy();
    run_.systems.input.pointerDown(1, screen);
    run_.runtime.tick();
    run_.systems.input.pointerUp(1, screen);
    run_.runtime.tick();
  }
  MinigameSelectionScript& screen() { return run_.component<MinigameSelectionScript>("Selection"); }

  FlowRun run_;
};

TEST_F(Selection, AChosenTileBlinksAndOpensItsPlaceDirectly) {
  tapWorld({0, 0});  // where First and Second overlap
  EXPECT_TRUE(screen().stop);
  EXPECT_NEAR(screen().location.x, 0, 1e-4);
  EXPECT_TRUE(run_.component<ParticleSystem>("Sparkles").isPlaying());
  EXPECT_EQ(run_.object("Sparkles").position(), run_.object("First").position());
  for (const char* tile : {"First", "Second", "Missing"})
    EXPECT_FALSE(run_.component<Animator>(tile).enabled()) << tile;

  run_.runtime.runSeconds(0.2);
  EXPECT_LT(run_.component<SpriteRenderer>("First/Holder/Label").color.a, 0.9f) << "the label blinks";
  tapWorld({1.5f, 0});  // on Second only, during the blink: ignored
  EXPECT_TRUE(run_.component<Button>("Canvas/Back").interactable)
      << "the back button still works while it blinks";

  run_.runtime.runSeconds(0.3);  // two fades of 0.25 s since the tap
  EXPECT_EQ(screen().sceneName, "flow_minigame");
  EXPECT_FALSE(run_.component<Button>("Canvas/Back").interactable);
  EXPECT_EQ(run_.soundsPlayed("audio_chime.wav"), 1);
  EXPECT_FLOAT_EQ(run_.component<SpriteRenderer>("First").color.a, 1);

  // 0.8 s of game time, then 0.8 s of real time, and no loading screen between.
  EXPECT_NEAR(run_.framesUntilSceneChanges(200) / 60.0, 1.6, 0.1);
  EXPECT_EQ(run_.sceneName(), "flow_minigame");
  EXPECT_EQ(run_.logged("scene LoadingScene loaded"), 0);
}

TEST_F(Selection, ATileWhosePlaceIsNotThereIsNotTaken) {
  EXPECT_LT(run_.component<SpriteRenderer>("Missing").color.r, 1) << "shown greyed";
  EXPECT_FLOAT_EQ(run_.component<SpriteRenderer>("First").color.r, 1);
  tapWorld({5, 0});
  EXPECT_FALSE(screen().stop);
  EXPECT_EQ(
      run_.logged("the tile \"Missing\" leads to \"NoSuchScene\", but \"NoSuchScene\" is not shipped yet"),
      1);
  EXPECT_TRUE(run_.component<Animator>("First").enabled());
  run_.runtime.runSeconds(2);
  EXPECT_EQ(run_.sceneName(), "flow_selection");
  tapWorld({-1.5f, 0});
  EXPECT_TRUE(screen().stop) << "the other tiles still open";
}

TEST_F(Selection, TapsWhileTheGameIsPausedAreIgnored) {
  GameManager::instance->gamePaused = true;
  tapWorld({-1.5f, 0});
  EXPECT_FALSE(screen().stop);
  GameManager::instance->gamePaused = false;
  tapWorld({-1.5f, 0});
  EXPECT_TRUE(screen().stop);
}

TEST(SelectionScreen, TheBackButtonLeadsThroughTheLoadingScreenToTheMenu) {
  FlowRun run;
  run.load(kSelectionScene);
  run.runtime.runSeconds(0.5);
  EXPECT_EQ(run.play(R"([{"press": "Canvas/BackButton"}, {"press": "Canvas/BackButton"}])"), "");
  EXPECT_TRUE(run.component<MinigameSelectionScript>("Selection").stop);
  EXPECT_NEAR(run.framesUntilSceneChanges(200) / 60.0, 1.6, 0.05);
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  EXPECT_EQ(LoadingScene::SceneNumber, kMainMenuIndex);
  run.runtime.runSeconds(3.5);
  EXPECT_EQ(run.sceneName(), kMainMenuScene);
}

TEST(SelectionScreen, ShipsItsFourMinigameTiles) {
  FlowRun run;
  run.load(kSelectionScene);
  const MinigameSelectionScript& screen = run.component<MinigameSelectionScript>("Selection");
  EXPECT_EQ(screen.contentSceneName,
            (std::vector<std::string>{"DiscoScene", "HomeScene", "HotleScene", "PoliceStationScene"}));
  ASSERT_EQ(screen.content.size(), 4u);
}

}  // namespace
}  // namespace playtown
