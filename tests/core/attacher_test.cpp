// Props on a thread, on a small fixture place: the thread each attacher makes, its end following
// the prop, the tilted snap onto a free point, the way back when every point is taken, and the
// press that lifts the threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/attacher_objects.h"
#include "core/placing_object_data.h"
#include "core/thread_renderer.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pointer_press.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

namespace playtown {
namespace {

constexpr float kNear = 1e-3f;

class AttacherTest : public ::testing::Test {
 protected:
  Runtime runtime{playtown::testing::fixtureOptions()};
  Input& input = runtime.addSystem(std::make_unique<Input>());
  PhysicsWorld& physics = runtime.addSystem(std::make_unique<PhysicsWorld>());
  PointerPress& presses = runtime.addSystem(std::make_unique<PointerPress>(input));
  Scene& scene = runtime.scene();
  AttacherObjects* balloon = nullptr;

  void SetUp() override {
    ASSERT_TRUE(runtime.loadScene("attacher_balloon"));
    runtime.tick();
    balloon = scene.find("Balloon")->getComponent<AttacherObjects>();
    logSink().clear();
  }

  std::vector<SceneObject*> threads() const { return scene.findAllWithTag("Thread"); }
  LineRenderer& line() const { return *balloon->thread->getComponent<LineRenderer>(); }
  Vec3 knot() const { return balloon->endingMovingPoint->position(); }
  // Taken off its parent and carried to the drop point by the finger, then let go.
  void drop(Vec2 at) {
    balloon->object().setParent(nullptr);
    balloon->object().setPosition({at.x, at.y, 0});
    balloon->InteractedWith();
  }
  void run(double seconds) { runtime.runSeconds(seconds); }
  static void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
  }
  static int logCount(const std::string& text) {
    int n = 0;
    for (const LogLine& l : logSink().lines()) n += l.text == text;
    return n;
  }
};

TEST_F(AttacherTest, ThreadRunsFromTheAnchorToThePropAndFollowsItInTheSameFrame) {
  ASSERT_EQ(threads().size(), 1u);
  SceneObject& thread = *threads().front();
  EXPECT_EQ(balloon->thread.get(), &thread);
  EXPECT_EQ(thread.parent(), nullptr);
  EXPECT_EQ(balloon->threadUsing.get(), thread.getComponent<ThreadRenderer>());
  EXPECT_EQ(balloon->endPoint.get(), thread.findChild("End"));
  // A solid colour, fully opaque whatever the scene file's alpha, one width all along.
  EXPECT_EQ(line().startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(line().endColor, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(line().startWidth, 0.04f);
  EXPECT_FLOAT_EQ(line().endWidth, 0.04f);
  ASSERT_EQ(line().positionCount(), 3);
  EXPECT_EQ(balloon->threadUsing->length, 3);
  expectNear(line().position(0), {-2, -3, 0});
  expectNear(line().position(2), knot());

  for (Vec3 to : {Vec3{1, 1, 0}, Vec3{4, -1, 0}}) {
    balloon->object().setPosition(to);
    runtime.tick();
    expectNear(line().position(2), knot());
    expectNear(line().position(0), {-2, -3, 0});  // the anchor end stays where it was put
  }
}

TEST_F(AttacherTest, EveryEnableMakesAFreshThreadAndADisabledAttacherLeavesNoneBehind) {
  Ref<SceneObject> first = balloon->thread;
  balloon->object().setActive(false);
  runtime.tick();
  EXPECT_TRUE(threads().empty());
  EXPECT_FALSE(first) << "the thread of the hidden attacher is gone";
  EXPECT_FALSE(balloon->thread);

  balloon->object().setActive(true);
  runtime.tick();
  ASSERT_EQ(threads().size(), 1u);
  EXPECT_EQ(threads().front(), balloon->thread.get());
  runtime.tick();
  expectNear(line().position(0), {-2, -3, 0});
  expectNear(line().position(2), knot());
}

TEST_F(AttacherTest, SnapsTiltedOntoTheNearestFreePointAndAnnouncesItsArrival) {
  std::vector<std::string> arrivals;
  scene.find("Hooks")->getComponent<PlacingObjectData>()->OnObjectPlaced.subscribe(
      [&](SceneObject* point) { arrivals.push_back(point->path()); });
  drop({2.6f, 2});
  EXPECT_EQ(balloon->object().parent(), scene.find("Hooks/Near"));
  EXPECT_EQ(balloon->object().getComponent<SpriteRenderer>()->sortingOrder(), 70);
  EXPECT_EQ(balloon->object().getComponent<SpriteRenderer>()->sortingLayerName, "Default_Layer");
  EXPECT_EQ(logCount("Attacher Object is dragged inside an area 0"), 1);

  run(0.15);
  EXPECT_TRUE(arrivals.empty());
  const float turning = balloon->object().eulerAngles().z;
  EXPECT_LT(turning, 0);
  EXPECT_GT(turning, AttacherObjects::kHangingAngle);

  run(0.15);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Hooks/Near"}));
  expectNear(balloon->object().position(), {2.5f, 2, 0});
  EXPECT_FLOAT_EQ(balloon->object().eulerAngles().z, -160);
  expectNear(line().position(2), knot());
  // The attacher's landing leaves the ground flag alone; it remembers the holder, so that taking
  // the balloon off again stops the holder's looping sound.
  EXPECT_FALSE(balloon->isOnGround);
  EXPECT_EQ(balloon->lastInteractedWithObject.get(), scene.find("Hooks"));
}

TEST_F(AttacherTest, GoesBackToItsStartWhenNoPointIsFree) {
  struct Case {
    const char* name;
    Vec2 dropAt;
  };
  const Case cases[] = {{"every point of the area is taken", {-4, 3}}, {"no area there", {0, -1.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line().sortingLayerName = "Drag_Layer";  // as while it is handled
    balloon->ChangeMySortingOrderAccordingToPlace(90, "Drag_Layer");
    drop(c.dropAt);
    EXPECT_EQ(balloon->object().parent(), nullptr);
    EXPECT_EQ(balloon->object().getComponent<SpriteRenderer>()->sortingOrder(), 6);
    EXPECT_EQ(balloon->object().getComponent<SpriteRenderer>()->sortingLayerName, "Default_Layer");
    run(0.15);
    EXPECT_GT(distance(balloon->object().position(), Vec3{-2, 0, 0}), 0.01f);
    EXPECT_EQ(line().sortingLayerName, "Drag_Layer");
    run(0.15);
    expectNear(balloon->object().position(), {-2, 0, 0});
    EXPECT_EQ(line().sortingLayerName, "Default_Layer");
    expectNear(line().position(2), knot());
  }
}

// The thread is drawn after the frame's tweens: on the way back it meets the balloon in every
// frame, not where the balloon was a frame before.
TEST_F(AttacherTest, TheThreadStaysOnTheBalloonInEveryFrameOfItsWayBack) {
  drop({0, -1.5f});
  for (int frame = 0; frame < 20; ++frame) {
    runtime.tick();
    expectNear(line().position(2), knot());
  }
}

TEST_F(AttacherTest, PressOnAThreadHandlerLiftsEveryThread) {
  Camera& camera = *Camera::main(scene);
  input.pointerDown(kMousePointer, camera.worldToScreenPoint({6, -3, 0}).xy());
  runtime.tick();
  EXPECT_EQ(line().sortingLayerName, "Drag_Layer");
}

TEST(AttacherScene, ThreadTemplateWithoutAThreadIsAContentError) {
  // Written at run time: every fixture scene must load.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "attacher_broken.json";
  std::ofstream(file) << R"({ "scene": "attacher_broken", "objects": [
    { "name": "Templates", "active": false,
      "children": [{ "name": "Thread", "tag": "Thread", "components": [{ "type": "LineRenderer" }] }] },
    { "name": "Balloon", "components": [{ "type": "AttacherObjects", "threadTemplate": "Templates/Thread" }] } ] })";
  Runtime runtime{playtown::testing::fixtureOptions()};
  SceneLoadError error;
  EXPECT_FALSE(runtime.loader().loadFile(file, error));
  std::filesystem::remove(file);
  EXPECT_EQ(error.file, file.string());
  EXPECT_EQ(error.where, "objects[1].components[0]");
  EXPECT_EQ(error.message,
            "\"Balloon\" AttacherObjects: threadTemplate \"Templates/Thread\" has no ThreadRenderer");
}

}  // namespace
}  // namespace playtown
