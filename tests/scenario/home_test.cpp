// The winter home as a child plays it: the shipped scene "HomeScene" reached from its tile on
// the selection screen, and its snowman built from the pieces lying in the snow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/interactable.h"
#include "flow/flow_run.h"
#include "flow/scene_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "props/snow_man.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::dragSteps;
using testing::worldTarget;

using testing::FlowRun;

constexpr const char* kHome = "HomeScene";

Vec2 flat(const Vec3& p) { return {p.x, p.y}; }

TEST(HomeFlow, ItsTileOpensItDirectlyAndItsMoreGamesButtonLeadsBack) {
  FlowRun run;
  run.load(kSelectionScene);
  run.runtime.runSeconds(0.5);
  ASSERT_EQ(run.play(R"([{"tap": "Tiles/HomeTile"}])"), "");
  for (int frame = 0; frame < 180 && run.sceneName() != kHome; ++frame) {
    ASSERT_NE(run.sceneName(), kLoadingScene) << "frame " << frame;
    run.runtime.runSeconds(1.0 / 60);
  }
  ASSERT_EQ(run.sceneName(), kHome);
  run.runtime.runSeconds(1.5);
  ASSERT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
  EXPECT_EQ(run.sceneName(), kSelectionScene);
}

class Home : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.load(kHome));
    run_.runtime.runSeconds(1.5);
  }
  Vec2 at(const std::string& path) { return flat(run_.object(path).position()); }
  // The spot on the body where every piece settles, and a point inside the body to carry to.
  Vec2 onBody() { return at("SnowmanBody") + Vec2{SnowMan::kOnBody.x, SnowMan::kOnBody.y}; }
  Vec2 intoBody() { return at("SnowmanBody") + Vec2{1.0f, 1.5f}; }
  // Carries the piece by the middle of its hit area into the body.
  std::string carryToBody(const std::string& piece) {
    SceneObject& o = run_.object(piece);
    return run_.play(dragSteps(flat(o.transformPoint({0, 0.45f})), intoBody()));
  }

  FlowRun run_;
};

TEST_F(Home, TheSnowmanIsBuiltFromItsPiecesAndASettledPieceStaysPut) {
  for (const char* piece : {"SnowHead", "TopHat", "CarrotNose", "RedScarf", "BlueScarf"}) {
    SCOPED_TRACE(piece);
    ASSERT_EQ(carryToBody(piece), "");
    const Vec2 p = at(piece);
    EXPECT_NEAR(p.x, onBody().x, 0.01f);
    EXPECT_NEAR(p.y, onBody().y, 0.01f);
    EXPECT_FALSE(run_.component<Interactable>(piece).isAllowToDrag);
    EXPECT_EQ(run_.component<SnowMan>(piece).tmp.get(), &run_.object("SnowmanBody"));
  }
  // A settled head is never carried off again.
  ASSERT_EQ(run_.play(dragSteps(onBody() + Vec2{0, 0.5f}, {-8.0f, -4.0f})), "");
  EXPECT_NEAR(at("SnowHead").x, onBody().x, 0.01f);
  EXPECT_NEAR(at("SnowHead").y, onBody().y, 0.01f);
}

TEST_F(Home, ASettledPieceDoesNotTakeOverTheDragOfAnotherProp) {
  ASSERT_EQ(carryToBody("SnowHead"), "");
  ASSERT_NEAR(at("SnowHead").y, onBody().y, 0.01f);
  // The snowball is carried in one stroke through the snowman's head and let go beyond it.
  SceneObject& ball = run_.object("Toys/Snowball");
  const Vec2 from = flat(ball.transformPoint({0, 0.4f}));
  const Vec2 head = onBody() + Vec2{0, 0.5f};
  const Vec2 beyond = head + (head - from) * 0.8f;
  ASSERT_EQ(run_.play(dragSteps(from, beyond)), "");
  EXPECT_NEAR(ball.position().x, beyond.x, 0.3f) << "it went where the finger took it";
  EXPECT_NEAR(at("SnowHead").x, onBody().x, 0.01f) << "the head stays on the snowman";
  EXPECT_NEAR(at("SnowHead").y, onBody().y, 0.01f);
  EXPECT_TRUE(ball.getComponent<Interactable>()->isAllowToDrag);
}

TEST_F(Home, TheFireplaceLightsUpWhenTapped) {
  EXPECT_FALSE(run_.object("Fireplace/Fire").activeSelf());
  ASSERT_EQ(run_.play(R"([{"tap": "Fireplace"}, {"wait": 0.5}])"), "");
  EXPECT_TRUE(run_.object("Fireplace/Fire").activeSelf());
}

// A child rides the sledge: put on its seat she stands on it in front of it, and she goes along
// when the sledge is pulled across the snow.
TEST_F(Home, AChildPutOnTheSledgeRidesAlongWhenItIsPulled) {
  ASSERT_EQ(run_.play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
  SceneObject& mia = run_.object("Main Camera/CharacterBar/Slot1/Mia");
  SceneObject& seat = run_.object("Toys/Sledge/Seat/Point");
  // She is carried by her body: the finger is as far above her feet as her body is.
  const Vec2 grip = flat(mia.findPath("Figure/Body")->position() - mia.position());
  ASSERT_EQ(run_.play(dragSteps(flat(mia.findPath("Figure/Body")->position()), flat(seat.position()) + grip)),
            "");
  ASSERT_EQ(mia.parent(), &seat);
  auto lowest = [](const SceneObject& o) {
    int order = 1 << 30;
    for (const SpriteRenderer* s : o.getComponentsInChildren<SpriteRenderer>())
      order = std::min(order, s->sortingOrder());
    return order;
  };
  SceneObject& sledge = run_.object("Toys/Sledge");
  EXPECT_GT(lowest(mia), sledge.getComponent<SpriteRenderer>()->sortingOrder())
      << "she stands in front of it";
  const Vec2 from = flat(sledge.position());
  ASSERT_EQ(run_.play(dragSteps(from + Vec2{0.8f, 0.2f}, from + Vec2{4.8f, -0.3f})), "");
  EXPECT_GT(sledge.position().x, from.x + 3.0f) << "the sledge was pulled";
  EXPECT_EQ(mia.parent(), &seat) << "she rides along";
  EXPECT_NEAR(mia.position().x, seat.position().x, 0.01f);
}

// The snowman the child built is still standing, its head fixed on its body, and the fire she lit
// still burns, on the next visit.
TEST(HomeSaving, ABuiltSnowmanStandsAndTheFireBurnsOnTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-home-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kHome));
    run.runtime.runSeconds(1.5);
    SceneObject& head = run.object("SnowHead");
    const Vec2 body = flat(run.object("SnowmanBody").position());
    ASSERT_EQ(run.play(dragSteps(flat(head.transformPoint({0, 0.45f})), body + Vec2{1.0f, 1.5f})), "");
    const Vec2 settled = flat(head.position());
    ASSERT_FALSE(head.getComponent<Interactable>()->isAllowToDrag);
    ASSERT_EQ(run.play(R"([{"tap": "Fireplace"}, {"wait": 0.3}, {"tap": "FlowCanvas/MoreGamesButton"},
                           {"wait": 6.0}])"),
              "");
    ASSERT_EQ(run.sceneName(), kSelectionScene);
    ASSERT_EQ(run.play(R"([{"wait": 0.5}, {"tap": "Tiles/HomeTile"}, {"wait": 4.0}])"), "");
    ASSERT_EQ(run.sceneName(), kHome);
    SceneObject& again = run.object("SnowHead");
    EXPECT_NEAR(again.position().x, settled.x, 0.01f);
    EXPECT_NEAR(again.position().y, settled.y, 0.01f);
    EXPECT_FALSE(again.getComponent<Interactable>()->isAllowToDrag) << "it stays fixed on the body";
    EXPECT_TRUE(run.object("Fireplace/Fire").activeSelf());
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace playtown
