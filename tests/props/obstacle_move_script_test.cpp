// The sliding blocks and the barrier on props_minigame: a block slides at its speed toward its
// goal's x, keeping its height, and stops exactly there; the barrier removes the blocks tagged
// "Obstacle" that run into it and lets anything else through.
#include "props/obstacle_move_script.h"

#include "props/destroy_obstacle_script.h"
#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

class ObstacleTest : public PlayPropsTest {
 protected:
  ObstacleTest() { load("props_minigame"); }
};

TEST_F(ObstacleTest, BlockSlidesAtItsSpeedAndStopsExactlyAtItsGoalsX) {
  struct Case {
    const char* name;
    const char* block;
    int frames;  // since the place opened
    Vec2 at;
  };
  const Case cases[] = {
      {"2 a second for half a second", "Block", 30, {-6, 2}},
      {"already at its goal's x", "Stone", 60, {5, 3}},
      {"a step longer than the way left", "Dart", 1, {7.3f, 1.5f}},
      {"and it stays there", "Dart", 30, {7.3f, 1.5f}},
      {"all the way", "Puck", 360, {3, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("props_minigame");  // its first frame
    for (int i = 1; i < c.frames; ++i) runtime.tick();
    SceneObject& block = at(c.block);
    EXPECT_NEAR(block.position().x, c.at.x, kNear);
    EXPECT_EQ(block.position().y, c.at.y) << "it keeps its height";
    EXPECT_EQ(block.position().z, 0);
    EXPECT_EQ(component<ObstacleMoveScript>(c.block).obstaclePosition, block.position());
  }
  EXPECT_EQ(at("Dart").position().x, 7.3f) << "exactly on the goal, not a hair past it";
}

TEST_F(ObstacleTest, BarrierRemovesTheObstaclesThatRunIntoItOnly) {
  run(1.5);
  ASSERT_NE(scene.find("Block"), nullptr) << "not at the barrier yet";
  run(0.5);
  EXPECT_EQ(scene.find("Block"), nullptr);
  ASSERT_NE(scene.find("Puck"), nullptr) << "the untagged block goes through";
  EXPECT_GT(at("Puck").position().x, -3);
  EXPECT_NE(scene.find("Barrier"), nullptr);
}

}  // namespace
}  // namespace playtown::testing
