// Landings that props with behaviours bring into play, on landing_arrival through the finger:
// a prop that an area's own animation takes over, a balloon snapping onto a holder that plays a
// loop, a toy going home below a plain parent, and a way home past a bin when home is full.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/item_mover.h"
#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

namespace playtown {
namespace {

constexpr float kNear = 1e-3f;

class LandingArrivalTest : public ::testing::Test {
 protected:
  Runtime runtime{playtown::testing::fixtureOptions()};
  Input& input = runtime.addSystem(std::make_unique<Input>());
  Scene& scene = runtime.scene();

  LandingArrivalTest() {
    runtime.addSystem(std::make_unique<PhysicsWorld>());
    runtime.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingAudioDevice>()));
    EXPECT_TRUE(runtime.loadScene("landing_arrival"));
    runtime.tick();
  }
  ~LandingArrivalTest() override { CameraController::stop = false; }

  SceneObject& at(const std::string& path) {
    SceneObject* o = scene.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec2 screen(Vec2 world) const { return Camera::main(scene)->worldToScreenPoint(Vec3(world, 0)).xy(); }
  // A finger down on `from`, carried to `to` in a few moves and lifted there; then the landing.
  void dragTo(Vec2 from, Vec2 to, double settle = 0.1) {
    input.pointerDown(1, screen(from));
    runtime.tick();
    for (int k = 1; k <= 4; ++k) {
      input.pointerMove(1, screen(from + (to - from) * (k / 4.0f)));
      runtime.tick();
    }
    input.pointerUp(1, screen(to));
    runtime.tick();
    runtime.runSeconds(settle);
  }
  static std::vector<std::string> layers(const SceneObject& o) {
    std::vector<std::string> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingLayerName);
    return out;
  }
  static void expectAt(const SceneObject& o, Vec2 where) {
    EXPECT_NEAR(o.position().x, where.x, kNear) << o.path();
    EXPECT_NEAR(o.position().y, where.y, kNear) << o.path();
  }
};

using Layers = std::vector<std::string>;

TEST_F(LandingArrivalTest, PropTakenOverByItsAreasAnimationArrivesAndLeavesTheDragLayer) {
  std::vector<std::string> heard;
  at("Stage").getComponent<PlacingObjectData>()->OnObjectPlaced.subscribe(
      [&](SceneObject* point) { heard.push_back(point->path()); });
  SceneObject& puppet = at("Puppet");
  dragTo({-1.5f, -2}, {-4, -2});
  EXPECT_EQ(puppet.parent(), &at("Stage/Spot"));
  expectAt(puppet, at("Stage/Spot").position().xy());
  EXPECT_EQ(at("Stage").getComponent<Animator>()->currentState(), "Rock");
  EXPECT_EQ(layers(puppet), (Layers{"Default", "Default"})) << "it sits on the point, not above everything";
  EXPECT_EQ(heard, (std::vector<std::string>{"Stage/Spot"}));
  runtime.runSeconds(0.5);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LandingArrivalTest, BalloonOnAHolderDrawsItsThreadInTheSceneAndSilencesTheHolderWhenTakenOff) {
  auto& balloon = *at("Balloon").getComponent<AttacherObjects>();
  LineRenderer& thread = *balloon.thread->getComponent<LineRenderer>();
  AudioSource& holderLoop = *at("Rack").getComponent<PlacingObjectData>()->myAudioSource;

  dragTo({6.5f, 0}, {5, 2.5f}, 0.4);
  EXPECT_EQ(balloon.object().parent(), &at("Rack/Hook"));
  EXPECT_EQ(thread.sortingLayerName, "Default_Layer")
      << "the thread hangs with the balloon, behind the props in the finger";
  EXPECT_TRUE(holderLoop.isPlaying());

  dragTo({5, 2.5f}, {-6, -1}, 0.4);
  EXPECT_FALSE(holderLoop.isPlaying()) << "the rack still plays with nothing on it";
  EXPECT_FALSE(balloon.lastInteractedWithObject);
}

TEST_F(LandingArrivalTest, ToyWithNowhereToLandGoesHomeBelowItsPlainParent) {
  SceneObject& toy = at("Room/Basket/Toy");
  dragTo({6, 1}, {-7, 1}, 0.7);
  // Home is the basket at (6, 1): it lands again from just below it and falls to the ground there,
  // not from the middle of the world.
  expectAt(toy, {6, -3.5f});
  EXPECT_TRUE(toy.getComponent<Interactable>()->isOnGround);
}

TEST_F(LandingArrivalTest, PropWhoseHomeHolderIsFullPassesTheBinOnItsWayHome) {
  int binArrivals = 0;
  at("Bin").getComponent<PlacingObjectData>()->OnObjectPlaced.subscribe([&](SceneObject*) { ++binArrivals; });
  SceneObject& hat = at("Hooks/Peg0/Hat");
  dragTo({1, 3.5f}, {-3, 3}, 0.4);  // onto the shelf
  ASSERT_EQ(hat.parent(), &at("Shelf/Spot"));
  SceneObject& cap = at("Cap");
  dragTo({-6, 1}, {1, 3.5f}, 0.4);  // the cap takes the hat's hook
  ASSERT_EQ(cap.parent(), &at("Hooks/Peg0"));

  dragTo({-3, 3.2f}, {-7, 1}, 3);  // nothing catches it there: home is full, the bin is by the last hook
  EXPECT_EQ(binArrivals, 0);
  EXPECT_EQ(hat.parent(), nullptr);
  expectAt(hat, {2, -3.5f});
  EXPECT_EQ(hat.localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(hat.getComponent<Interactable>()->isOnGround);
}

}  // namespace
}  // namespace playtown
