/*
 * Loads scene files through a PhysicsRig or a bare Runtime and checks what reaches the physics
 * world. Known points are probed with overlap queries to see which object answers there, a bad
 * file must yield an error that can be located, and a second load must empty the world of the
 * first scene's colliders. Frames are run after a load where bodies need time to turn or the
 * collider count is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "physics/physics_probes.h"

using namespace playtown;
using namespace playtown::testing;

namespace {

TEST(PhysicsScene, SceneFileSetsShapesLayersTriggersAndBodies) {
  PhysicsRig rig;
  ASSERT_TRUE(rig.runtime->loadScene("physics_shapes"));
  rig.frames(60);
  // Radius 0 makes each query a point test, so a pair of nearby points pins down an edge.
  auto at = [&](Vec2 p) { return names(Physics2D::overlapCircleAll(rig.scene, p, 0)); };
  using Names = std::vector<std::string>;
  EXPECT_EQ(at({0.9f, 0.9f}), Names{"Table"});  // the offset lifts the box
  EXPECT_EQ(at({0.9f, -0.1f}), Names{});
  EXPECT_EQ(at({5.7f, 0}), Names{"Pool"});
  EXPECT_TRUE(rig.scene.find("Pool")->getComponent<Collider2D>()->isTrigger);
  EXPECT_EQ(at({10, 0.9f}), Names{"Roof"});
  EXPECT_EQ(at({10.9f, 0.9f}), Names{});
  EXPECT_EQ(at({0, 5}), Names{});  // written disabled
  // A quarter turn in the second: the blade now lies along x.
  EXPECT_NEAR(rig.scene.find("Windmill")->eulerAngles().z, 90, 0.05f);
  EXPECT_EQ(at({-5.9f, 0}), Names{"Windmill"});
  EXPECT_EQ(at({-5, 0.9f}), Names{});
}

TEST(PhysicsScene, UnknownBodyTypeIsALoadErrorNamingFileAndField) {
  // Written apart from the fixtures, which must all load.
  auto root = std::filesystem::temp_directory_path() / ("playtown-physics-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "Cart.json")
      << R"({"scene": "Cart", "objects": [{"name": "Cart", "components": [)"
      << R"({"type": "Rigidbody2D", "bodyType": "Flying"}]}]})";
  Runtime runtime({.assetRoot = root, .dataDir = {}});
  SceneLoadError error;
  EXPECT_FALSE(runtime.loadScene("Cart", &error));
  const std::string text = error.describe();
  EXPECT_NE(text.find("Cart.json"), std::string::npos) << text;
  // The path must lead to the field itself: first object, first component, counting from 0.
  EXPECT_NE(text.find("objects[0].components[0].bodyType"), std::string::npos) << text;
  EXPECT_NE(text.find("Flying"), std::string::npos) << text;
  std::filesystem::remove_all(root);
}

TEST(PhysicsScene, LoadingAnotherSceneRemovesTheOldColliders) {
  PhysicsRig rig;
  ASSERT_TRUE(rig.runtime->loadScene("physics_shapes"));
  rig.frames(1);
  EXPECT_EQ(rig.world.colliderCount(), 4u);  // the coin's is off
  ASSERT_TRUE(rig.runtime->loadScene("lifecycle"));
  rig.frames(1);
  EXPECT_EQ(rig.world.colliderCount(), 0u);
  EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, {0, 0.5f}, 1).empty());
}

}  // namespace
