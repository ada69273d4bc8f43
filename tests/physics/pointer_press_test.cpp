/*
 * Feeds pointer events into a small running place and checks, through the shared physics journal,
 * which objects hear of them. A prop carries a box collider and a probe that writes to the
 * journal. A test queues a press or release at a world point, turned into screen coordinates by
 * the camera, and the tick that follows delivers it. The journal outlives a single rig, so each
 * rig empties it on construction.
 */
#include <gtest/gtest.h>

#include "physics/physics_probes.h"
#include "platform/input/input.h"
#include "platform/physics/pointer_press.h"
#include "platform/render/camera.h"

using namespace playtown;
using namespace playtown::testing;

namespace {

using Journal = std::vector<std::string>;

// A place seen by a main camera, with the systems in the host's order.
struct PressRig {
  // Declared first because the references below are bound to what it holds; likewise Input must
  // come before PointerPress, whose constructor takes it.
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(fixtureOptions());
  Input& input = runtime->addSystem(std::make_unique<Input>());
  PhysicsWorld& world = runtime->addSystem(std::make_unique<PhysicsWorld>());
  PointerPress& presses = runtime->addSystem(std::make_unique<PointerPress>(input));
  Scene& scene = runtime->scene();
  Camera* camera = nullptr;

  PressRig() {
    physicsJournal().clear();
    SceneObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    // Off the origin at x = 1, so a mapping that ignored the camera's place would put presses in
    // the wrong spot.
    eye.setLocalPosition({1, 0, -10});
    camera = &eye.addComponent<Camera>();
  }
  SceneObject& prop(const std::string& name, Vec3 at, Vec2 size) {
    SceneObject& o = scene.createObject(name);
    o.setLocalPosition(at);
    o.addComponent<BoxCollider2D>().size = size;
    o.addComponent<PhysicsProbe>();
    return o;
  }
  Vec2 screenOf(Vec2 world) const { return camera->worldToScreenPoint(Vec3(world, 0)).xy(); }
  void tap(Vec2 world, std::int64_t pointer = kMousePointer) {
    input.pointerDown(pointer, screenOf(world));
    runtime->tick();
  }
  void lift(Vec2 world, std::int64_t pointer = kMousePointer) {
    input.pointerUp(pointer, screenOf(world));
    runtime->tick();
  }
};

TEST(PointerPress, PressAndReleaseReachTheComponentsOfTheObjectPressed) {
  PressRig rig;
  rig.prop("Coin", {3, 2, 0}, {1, 1});
  rig.prop("Button", {-3, 2, 0}, {1, 1});
  rig.runtime->tick();
  rig.tap({3.2f, 2.1f});
  EXPECT_EQ(physicsJournal(), Journal{"Coin:PointerDown"});
  EXPECT_EQ(rig.presses.pressed()->name(), "Coin");
  // Released somewhere else: the release still goes to where the press began.
  rig.lift({-3, 2});
  EXPECT_EQ(physicsJournal(), (Journal{"Coin:PointerDown", "Coin:PointerUp"}));
  EXPECT_EQ(rig.presses.pressed(), nullptr);
}

TEST(PointerPress, FingerPressesLikeTheMouse) {
  PressRig rig;
  rig.prop("Thread", {0, 0, 0}, {1, 1});
  rig.runtime->tick();
  rig.tap({0, 0}, 7);
  rig.lift({0, 0}, 7);
  EXPECT_EQ(physicsJournal(), (Journal{"Thread:PointerDown", "Thread:PointerUp"}));
}

TEST(PointerPress, PressOnNothingOrOnIgnoredLayersReachesNoOne) {
  PressRig rig;
  rig.prop("Coin", {3, 2, 0}, {1, 1});
  rig.prop("Shadow", {0, 0, 0}, {1, 1}).setLayer(layers::kIgnoreRaycast);
  rig.runtime->tick();
  rig.tap({5, 5});
  rig.lift({5, 5});
  rig.tap({0, 0});
  rig.lift({0, 0});
  EXPECT_EQ(physicsJournal(), Journal{});
}

TEST(PointerPress, OfOverlappingCollidersTheOneNearestTheCameraIsPressed) {
  PressRig rig;
  rig.prop("Back", {0, 0, 2}, {2, 2});
  rig.prop("Front", {0.5f, 0, -1}, {2, 2});
  rig.prop("Middle", {0, 0.5f, 0}, {2, 2});
  rig.runtime->tick();
  physicsJournal().clear();  // the three touch each other
  // This point lies in all three boxes. From the camera at z = -10 they are 12, 9 and 10 away in
  // order of creation, so the second one made must win.
  rig.tap({0.2f, 0.2f});
  EXPECT_EQ(physicsJournal(), Journal{"Front:PointerDown"});
}

TEST(PointerPress, PropMovedThisFrameIsPressedWhereItNowStands) {
  PressRig rig;
  SceneObject& coin = rig.prop("Coin", {3, 2, 0}, {1, 1});
  rig.runtime->tick();
  // No tick runs between the move and the pointer event; the one inside tap has to find the coin
  // at its new place.
  coin.setPosition({-2, -2, 0});
  rig.tap({-2, -2});
  EXPECT_EQ(physicsJournal(), Journal{"Coin:PointerDown"});
}

TEST(PointerPress, PressBeginningOverTheInterfaceIsLeftToIt) {
  PressRig rig;
  rig.prop("Coin", {0, 0, 0}, {1, 1});
  rig.input.setUiHitTest([](Vec2) { return true; });
  rig.runtime->tick();
  rig.tap({0, 0});
  rig.lift({0, 0});
  EXPECT_EQ(physicsJournal(), Journal{});
}

TEST(PointerPress, WithoutACameraNothingIsPressed) {
  PressRig rig;
  // Switched off, not destroyed: screenOf still reads through this pointer to place the tap.
  rig.camera->object().setActive(false);
  rig.prop("Coin", {0, 0, 0}, {1, 1});
  rig.runtime->tick();
  rig.tap({0, 0});
  EXPECT_EQ(physicsJournal(), Journal{});
}

TEST(PointerPress, ObjectDestroyedDuringThePressGetsNoRelease) {
  PressRig rig;
  SceneObject& coin = rig.prop("Coin", {0, 0, 0}, {1, 1});
  rig.runtime->tick();
  rig.tap({0, 0});
  rig.scene.destroy(coin);
  // A frame passes with the coin gone before the release comes, so the pressed object must be
  // forgotten by then and not called.
  rig.runtime->tick();
  rig.lift({0, 0});
  EXPECT_EQ(physicsJournal(), Journal{"Coin:PointerDown"});
}

}  // namespace
