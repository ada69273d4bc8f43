// Where a dropped prop lands, on small fixture places: the nearest free point of an area, an
// area or the ground below the drop point, the balloon's ceiling, the bin, and the way home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/item_mover.h"
#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

namespace playtown {
namespace {

constexpr float kNear = 1e-3f;

class LandingTest : public ::testing::Test {
 protected:
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();
  RecordingAudioDevice* sounds = nullptr;

  LandingTest() {
    auto device = std::make_unique<RecordingAudioDevice>();
    sounds = device.get();
    runtime.addSystem(std::make_unique<AudioSystem>(std::move(device)));
    runtime.addSystem(std::make_unique<PhysicsWorld>());
  }

  void load(const std::string& name) {
    ASSERT_TRUE(runtime.loadScene(name));
    runtime.tick();  // every prop and holder starts
    sounds->clearLog();
    logSink().clear();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = scene.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Interactable& prop(const std::string& path) { return *at(path).getComponent<Interactable>(); }
  PlacingObjectData& holder(const std::string& path) { return *at(path).getComponent<PlacingObjectData>(); }

  // What the item mover does with a prop from pick-up to the landing: it takes the prop off its
  // parent, remembers where the drag began, lifts its sprites to "Drag_Layer", carries it to the
  // drop point and, once the finger is up, lets it land.
  void drop(Interactable& p, Vec2 at) {
    SceneObject& o = p.object();
    ItemMover::previousPosition = o.position();
    o.setParent(nullptr);
    setPropLayer(o, PropRenderers::kPickUp, "Drag_Layer");
    o.setPosition({at.x, at.y, 0});
    p.InteractedWith();
  }
  void run(double seconds) { runtime.runSeconds(seconds); }

  // From now on, the arrivals the area announces, by the path of the point.
  void listen(PlacingObjectData& area) {
    auto heard = std::make_shared<std::vector<std::string>>();
    heard_ = heard;
    area.OnObjectPlaced.subscribe(
        [heard](SceneObject* point) { heard->push_back(point ? point->path() : "none"); });
  }
  const std::vector<std::string>& heard() const { return *heard_; }

  static int logCount(const std::string& text) {
    int n = 0;
    for (const LogLine& line : logSink().lines()) n += line.text == text;
    return n;
  }
  static int logCountStartingWith(const std::string& text) {
    int n = 0;
    for (const LogLine& line : logSink().lines()) n += line.text.rfind(text, 0) == 0;
    return n;
  }
  static std::vector<std::string> layers(const SceneObject& o) {
    std::vector<std::string> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingLayerName);
    return out;
  }
  static std::vector<int> orders(const SceneObject& o) {
    std::vector<int> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingOrder());
    return out;
  }
  static std::string parentPath(const SceneObject& o) { return o.parent() ? o.parent()->path() : ""; }
  static void expectAt(const SceneObject& o, Vec2 where) {
    EXPECT_NEAR(o.position().x, where.x, kNear) << o.path();
    EXPECT_NEAR(o.position().y, where.y, kNear) << o.path();
  }

 private:
  std::shared_ptr<std::vector<std::string>> heard_ = std::make_shared<std::vector<std::string>>();
};

using Layers = std::vector<std::string>;
using Orders = std::vector<int>;

// ---------------------------------------------------------------------------------------------
// Place points

TEST_F(LandingTest, DroppedPropTakesTheNearestFreePointOfItsArea) {
  struct Case {
    const char* name;
    bool plateOnTheLeftFirst;
    Vec2 dropAt;
    const char* point;
  };
  const Case cases[] = {
      {"equally near points: the lower index", false, {0, 0.5f}, "Shelf/Left"},
      {"the nearer point", false, {0.3f, 0.5f}, "Shelf/Right"},
      {"a taken first point is skipped", true, {-1, 0.5f}, "Shelf/Right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_shelf");
    listen(holder("Shelf"));
    if (c.plateOnTheLeftFirst) {
      Interactable& plate = prop("Plate");
      drop(plate, {-1, 0.5f});
      run(0.3);
      ASSERT_EQ(parentPath(plate.object()), "Shelf/Left");
    }
    const std::size_t heardBefore = heard().size();
    logSink().clear();
    sounds->clearLog();

    Interactable& cup = prop("Cup");
    drop(cup, c.dropAt);
    // On its way to the point: already its child, drawn at the shelf's order above the scene.
    EXPECT_EQ(parentPath(cup.object()), c.point);
    EXPECT_EQ(orders(cup.object()), (Orders{20, 21}));
    EXPECT_EQ(layers(cup.object()), (Layers{"Drag_Layer", "Drag_Layer"}));
    EXPECT_FALSE(cup.isOnGround);
    EXPECT_EQ(cup.lastInteractedWithObject.get(), &at("Shelf"));
    EXPECT_EQ(logCount("Object is dragged inside an area"), 1);
    ASSERT_EQ(sounds->played().size(), 1u);
    EXPECT_EQ(sounds->played()[0].clip, "blip");
    EXPECT_EQ(sounds->played()[0].source, "SoundManager/Effects");
    run(0.2);
    EXPECT_EQ(heard().size(), heardBefore) << "announced before it arrived";

    run(0.1);
    expectAt(cup.object(), at(c.point).position().xy());
    EXPECT_EQ(layers(cup.object()), (Layers{"Default", "Default"}));
    ASSERT_EQ(heard().size(), heardBefore + 1);
    EXPECT_EQ(heard().back(), c.point);
  }
}

TEST_F(LandingTest, PropLandingAgainOnItsPointKeepsIt) {
  load("landing_shelf");
  listen(holder("Rack"));
  // The mug sits on the rack's second point; the first, free, is a unit away. Landing again
  // where it sits (as a restored place lets its props land), it keeps its own point.
  Interactable& mug = prop("Rack/Second/Mug");
  mug.InteractedWith();
  run(0.3);
  EXPECT_EQ(parentPath(mug.object()), "Rack/Second");
  expectAt(mug.object(), {1, 4});
  EXPECT_EQ(heard(), (std::vector<std::string>{"Rack/Second"}));
  EXPECT_EQ(orders(mug.object()), (Orders{30, 31}));

  // Picked up and dropped back, it has no parent any more: its old point is the nearest free one.
  drop(mug, {0.2f, 4});
  run(0.3);
  EXPECT_EQ(parentPath(mug.object()), "Rack/Second");
}

TEST_F(LandingTest, HandAndFaceHoldTheirCharacterStillWhileAPropMovesIn) {
  struct Case {
    const char* name;
    const char* prop;
    Vec2 dropAt;
    const char* point;
    bool heldStill;  // the character's animation controller is off during the move
    Layers endLayers;
    bool placeResorted;
  };
  const Case cases[] = {
      {"into a hand", "Cup", {-1, 0}, "Mia/Hand/Grip", true, {"Default", "Default"}, true},
      {"onto the face", "Cup", {0, 1.5f}, "Mia/Face/Nose", true, {"Drag_Layer", "Drag_Layer"}, false},
      {"a balloon onto the face",
       "Balloon",
       {0, 1.5f},
       "Mia/Face/Nose",
       false,
       {"Default", "Default"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_hand");
    auto& mia = *at("Mia").getComponent<Animator>();
    SceneObject& lamp = at("Lamp");
    for (auto* s : lamp.getComponentsInChildren<SpriteRenderer>(true)) s->setSortingOrder(0);
    Interactable& p = prop(c.prop);
    drop(p, c.dropAt);
    EXPECT_EQ(parentPath(p.object()), c.point);
    EXPECT_EQ(mia.enabled(), !c.heldStill);
    run(0.3);
    EXPECT_TRUE(mia.enabled());
    EXPECT_EQ(layers(p.object()), c.endLayers);
    // The stool, higher up, keeps its depth orders; the lamp below follows it after a re-sort.
    EXPECT_EQ(orders(lamp), c.placeResorted ? (Orders{372, 373}) : (Orders{0, 0}));
  }
}

// ---------------------------------------------------------------------------------------------
// Areas and ground below the drop point

TEST_F(LandingTest, DropFindsAnAreaOrTheGroundOrGoesHome) {
  struct Case {
    const char* name;
    bool checkDownwards, groundOnlyBelow;
    Vec2 dropAt;
    float takes;     // seconds until it is where it ends
    bool areaBelow;  // found by looking down
    const char* parent;
    Vec2 endsAt;
    bool onGround;
    Layers endLayers;
    Orders endOrders;
  };
  const Layers inScene{"Default_Layer", "Default_Layer"}, placed{"Default", "Default"};
  const Case cases[] = {
      {"an area straight below",
       true,
       false,
       {0, 2},
       0.25f,
       true,
       "Table/Top",
       {0, -0.75f},
       false,
       placed,
       {15, 16}},
      {"not looking down: the ground below, even over an area",
       false,
       false,
       {0, 2},
       0.5f,
       false,
       "",
       {0, -4},
       true,
       inScene,
       {400, 401}},
      {"looking down for ground only: the ground, not the area",
       true,
       true,
       {0, 2},
       0.5f,
       false,
       "",
       {0, -4},
       true,
       inScene,
       {400, 401}},
      {"looking down for ground only, none there: home, not the area",
       true,
       true,
       {14, 2},
       0,
       false,
       "",
       {-6, 3},
       false,
       inScene,
       {4, 5}},
      {"an area below where there is no ground",
       true,
       false,
       {14, 2},
       0.25f,
       true,
       "Crate/Top",
       {14, -0.75f},
       false,
       placed,
       {35, 36}},
      {"an area without points below: slides down onto it",
       true,
       false,
       {6, 2},
       0.5f,
       true,
       "Rug",
       {6, -1},
       false,
       placed,
       {25, 26}},
      {"dropped on an area without points: stays there",
       true,
       false,
       {6.5f, -1.1f},
       0,
       false,
       "Rug",
       {6.5f, -1.1f},
       false,
       inScene,
       {25, 26}},
      {"dropped on the ground: stays there",
       true,
       false,
       {-5, -3.5f},
       0,
       false,
       "",
       {-5, -3.5f},
       true,
       inScene,
       {395, 396}},
      {"nothing below at all: home", true, false, {20, 2}, 0, false, "", {-6, 3}, false, inScene, {4, 5}},
      {"ground 92 units below: glides down to it",
       false,
       false,
       {40, 2},
       0.5f,
       false,
       "",
       {40, -90},
       true,
       inScene,
       {1260, 1261}},
      {"ground 152 units below: out of reach, home",
       false,
       false,
       {30, 2},
       0,
       false,
       "",
       {-6, 3},
       false,
       inScene,
       {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_ground");
    Interactable& cup = prop("Cup");
    cup.isCheckDownwards = c.checkDownwards;
    cup.DetectOnlyGroundWithinNothing = c.groundOnlyBelow;
    drop(cup, c.dropAt);
    EXPECT_EQ(parentPath(cup.object()), c.parent);
    if (c.takes > 0) {
      run(c.takes - 0.1);
      EXPECT_GT(distance(cup.object().position().xy(), c.endsAt), 0.01f) << "arrived too early";
      run(0.2);
    }
    expectAt(cup.object(), c.endsAt);
    EXPECT_EQ(cup.isOnGround, c.onGround);
    EXPECT_EQ(layers(cup.object()), c.endLayers);
    EXPECT_EQ(orders(cup.object()), c.endOrders);
    EXPECT_EQ(scene.tweens().activeCount(&cup.object()), 0);
    EXPECT_EQ(logCount("We raycasted and get an area with points or nor.."), c.areaBelow ? 1 : 0);
  }
}

// Carried high up, a prop is shrunk by its height; gliding down to the floor it grows back to its
// own size, as it does when it lands on a point.
TEST_F(LandingTest, APropGlidingDownToTheFloorGrowsBackToItsOwnSize) {
  load("landing_ground");
  Interactable& cup = prop("Cup");
  cup.isCheckDownwards = false;
  cup.object().setLocalScale({0.4f, 0.4f, 0.4f});
  drop(cup, {40, 2});
  run(0.6);
  EXPECT_TRUE(cup.isOnGround);
  EXPECT_EQ(cup.object().localScale(), cup.originalScale);
}

// ---------------------------------------------------------------------------------------------
// Balloons

TEST_F(LandingTest, BalloonFloatsUpToTheCeiling) {
  struct Case {
    const char* name;
    Vec2 dropAt;
    float takes;
    Vec2 endsAt;
    Orders endOrders;  // the balloon's own sprite, then its string
  };
  // Every ending takes the balloon off the drag layer, back onto the place's layer.
  const Case cases[] = {
      {"under a ceiling: floats up to it", {0, 0}, 0.5f, {0, 4}, {50, 2}},
      {"touching a ceiling: stays", {1, 3.9f}, 0, {1, 3.9f}, {50, 2}},
      {"a ceiling out of reach: home, where the drag began", {20, 0}, 0, {-3, -2}, {3, 2}},
      {"no ceiling above: home", {-8, 0}, 0, {-3, -2}, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_balloon");
    Interactable& balloon = prop("Balloon");
    drop(balloon, c.dropAt);
    if (c.takes > 0) {
      run(c.takes - 0.1);
      EXPECT_EQ(orders(balloon.object()), (Orders{3, 2})) << "order 50 before it arrived";
      run(0.2);
    }
    expectAt(balloon.object(), c.endsAt);
    EXPECT_EQ(orders(balloon.object()), c.endOrders);
    for (auto* s : balloon.object().getComponentsInChildren<SpriteRenderer>(true))
      EXPECT_EQ(s->sortingLayerName, "Default_Layer") << s->object().name();
    EXPECT_FALSE(balloon.isOnGround);
  }
}

// ---------------------------------------------------------------------------------------------
// The bin

TEST_F(LandingTest, BinSwallowsThePropWhichThenReappearsAtHome) {
  load("landing_bin");
  PlacingObjectData& bin = holder("Bin");
  Interactable& apple = prop("Apple");
  std::vector<std::string> arrivals;
  bin.OnObjectPlaced.subscribe([&](SceneObject* point) {
    arrivals.push_back(point->path() + " holding " + std::to_string(point->childCount()));
  });

  drop(apple, {4, -2});
  EXPECT_EQ(parentPath(apple.object()), "Bin/Slot");
  EXPECT_EQ(layers(apple.object()), (Layers{"Default_Layer", "Default_Layer"}));
  EXPECT_EQ(orders(apple.object()), (Orders{60, 61}));
  run(0.15);
  const float shrinking = apple.object().localScale().x;
  EXPECT_GT(shrinking, 0);
  EXPECT_LT(shrinking, 0.8f);
  EXPECT_TRUE(arrivals.empty());

  run(0.15);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Bin/Slot holding 1"}));
  EXPECT_EQ(parentPath(apple.object()), "");
  expectAt(apple.object(), {-3, 2});
  EXPECT_EQ(apple.object().localScale(), (Vec3{0.8f, 0.8f, 1}));
  EXPECT_EQ(layers(apple.object()), (Layers{"Default_Layer", "Default_Layer"}));
  EXPECT_EQ(orders(apple.object()), (Orders{4, 5}));
  EXPECT_EQ(at("Bin/Slot").childCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// The way home

TEST_F(LandingTest, PropGoesBackToTheKindOfHomeItStartedIn) {
  struct Case {
    const char* name;
    const char* prop;
    bool dropFirst;  // else sent home where it sits
    const char* home;
    Vec3 localPosition;
    Orders homeOrders;
    const char* logLine;
  };
  const Case cases[] = {
      {"the scene root", "Mitten", true, "", {-20, -3, 0}, {4, 5}, nullptr},
      {"a plain parent at the root", "Box/Dice", true, "Box", {0, 0.2f, 0}, {4, 5}, nullptr},
      {"a holder without points: at the holder's order",
       "Tray/Spoon",
       true,
       "Tray",
       {0.3f, 0, 0},
       {45, 46},
       "Resetting Item Tray"},
      {"a place point, sitting on it still: it stays",
       "Pegs/Peg/Cap",
       false,
       "Pegs/Peg",
       {0, 0, 0},
       {50, 51},
       "50 Default_Layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_home");
    listen(holder("Pegs"));
    Interactable& p = prop(c.prop);
    if (c.dropFirst)
      drop(p, {30, 10});  // nothing catches it there
    else
      p.ResetMe();
    EXPECT_EQ(parentPath(p.object()), c.home);
    EXPECT_EQ(p.object().localPosition(), c.localPosition);
    EXPECT_EQ(orders(p.object()), c.homeOrders);
    EXPECT_EQ(layers(p.object()), (Layers{"Default_Layer", "Default_Layer"}));
    if (c.logLine) {
      EXPECT_EQ(logCount(c.logLine), 1);
    }
    EXPECT_EQ(scene.tweens().activeCount(&p.object()), 0);
    run(0.3);
    EXPECT_TRUE(heard().empty());
  }
}

TEST_F(LandingTest, PropThatStartedOnAPointGoesToTheFirstFreePointOfItsHolder) {
  struct Case {
    const char* name;
    std::vector<const char*> fillFirst;  // spare props dropped onto the hooks before
    const char* point;
  };
  const Case cases[] = {
      {"its home point is free", {}, "Hooks/Hook0"},
      {"its home point is taken", {"Mitten"}, "Hooks/Hook1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_home");
    Interactable& hat = prop("Hooks/Hook0/Hat");
    // Lifted off its hook, then the spares go onto the hooks from the left.
    hat.object().setParent(nullptr);
    float x = 9;
    for (const char* spare : c.fillFirst) {
      drop(prop(spare), {x++, 2});
      run(0.3);
    }
    logSink().clear();
    drop(hat, {30, 10});  // nothing catches it there
    EXPECT_EQ(parentPath(hat.object()), c.point);
    EXPECT_EQ(hat.object().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(orders(hat.object()), (Orders{40, 41}));
    EXPECT_EQ(layers(hat.object()), (Layers{"Default_Layer", "Default_Layer"}));
    EXPECT_EQ(logCount("40 Default_Layer"), 1);
  }
}

TEST_F(LandingTest, PropWhoseHolderIsFullLandsFromItsLastPoint) {
  load("landing_home");
  Interactable& hat = prop("Hooks/Hook0/Hat");
  hat.object().setParent(nullptr);
  float x = 9;
  for (const char* spare : {"Mitten", "Scarf", "Glove"}) {
    drop(prop(spare), {x++, 2});
    run(0.3);
  }
  drop(hat, {30, 10});
  // From the last hook, at x 11, it finds the full holder and then the ground below.
  EXPECT_EQ(parentPath(hat.object()), "");
  run(0.6);
  expectAt(hat.object(), {11, -4});
  EXPECT_TRUE(hat.isOnGround);
}

// The landing a return home starts can find nothing either; the prop then stays at home rather
// than going home and landing again for ever.
TEST_F(LandingTest, LandingFromHomeThatFindsNothingLeavesThePropAtHome) {
  struct Case {
    const char* name;
    const char* prop;
    const char* blocker;  // dropped onto the prop's home point first, or nullptr
    Vec2 blockAt;
    const char* home;
    Vec3 homePosition;
    Orders homeOrders;
  };
  const Case cases[] = {
      {"its only home point is taken, nothing below it",
       "Pegs/Peg/Cap",
       "Bell",
       {-10, 2},
       "Pegs/Peg",
       {0, 0, 0},
       {4, 5}},
      {"under a plain parent, nothing below the landing spot",
       "Basket/Nest/Toy",
       nullptr,
       {},
       "Basket/Nest",
       {0.5f, 0, 0},
       {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_home");
    Interactable& p = prop(c.prop);
    p.object().setParent(nullptr);
    if (c.blocker) {
      drop(prop(c.blocker), c.blockAt);
      run(0.3);
    }
    logSink().clear();
    drop(p, {30, 10});
    EXPECT_EQ(parentPath(p.object()), c.home);
    EXPECT_EQ(p.object().localPosition(), c.homePosition);
    EXPECT_EQ(p.object().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(orders(p.object()), c.homeOrders);
    EXPECT_EQ(layers(p.object()), (Layers{"Default_Layer", "Default_Layer"}));
    EXPECT_TRUE(p.isAllowToDrag);
    EXPECT_EQ(logCountStartingWith("Nothing caught " + p.object().name()), 1);
    run(0.6);  // no landing goes on
    EXPECT_EQ(parentPath(p.object()), c.home);
    EXPECT_EQ(p.object().localPosition(), c.homePosition);
  }
}

// ---------------------------------------------------------------------------------------------
// Drops by the finger, through the item mover: landing_drag on a 1280 x 720 screen, the camera
// at (0, 0.5) over a background 8 high.

class ScriptedDropTest : public ::testing::Test {
 protected:
  Runtime runtime{playtown::testing::fixtureOptions()};
  Input& input = runtime.addSystem(std::make_unique<Input>());
  Scene& scene = runtime.scene();
  Vec2 finger;

  ScriptedDropTest() {
    runtime.addSystem(std::make_unique<PhysicsWorld>());
    EXPECT_TRUE(runtime.loadScene("landing_drag"));
    runtime.tick();
  }
  ~ScriptedDropTest() override { CameraController::stop = false; }

  Vec2 screen(Vec2 world) const { return Camera::main(scene)->worldToScreenPoint(Vec3(world, 0)).xy(); }
  void press(Vec2 world) {
    finger = world;
    input.pointerDown(1, screen(world));
    runtime.tick();
  }
  void moveTo(Vec2 world) {
    finger = world;
    input.pointerMove(1, screen(world));
    runtime.tick();
  }
  void lift() {
    input.pointerUp(1, screen(finger));
    runtime.tick();
  }
};

TEST_F(ScriptedDropTest, CupDraggedOntoTheShelfTakesItsNearestPoint) {
  SceneObject& cup = *scene.find("Cup");
  press({-3, -2});
  moveTo({0, 0});
  moveTo({2.4f, 1.2f});
  EXPECT_LT(cup.localScale().x, 1) << "scaled by its height while carried";
  lift();
  runtime.runSeconds(0.1);  // the delayed drop, and the start of the move onto the point
  EXPECT_EQ(cup.parent(), scene.find("Shelf/Right"));
  runtime.runSeconds(0.25);
  EXPECT_NEAR(cup.position().x, 2.5f, kNear);
  EXPECT_NEAR(cup.position().y, 1.3f, kNear);
  EXPECT_EQ(cup.localScale(), (Vec3{1, 1, 1}));
  for (auto* s : cup.getComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_EQ(s->sortingLayerName, "Default");
    EXPECT_GE(s->sortingOrder(), 20);
  }
}

TEST_F(ScriptedDropTest, DraggedAttacherStaysInItsRectanglePullingItsThreadAndFloatsBack) {
  auto& balloon = *scene.find("Balloon")->getComponent<AttacherObjects>();
  LineRenderer& line = *balloon.thread->getComponent<LineRenderer>();
  auto lineEndIsOnTheKnot = [&] {
    EXPECT_NEAR(line.position(1).x, balloon.endingMovingPoint->position().x, kNear);
    EXPECT_NEAR(line.position(1).y, balloon.endingMovingPoint->position().y, kNear);
    EXPECT_NEAR(line.position(0).x, -2, kNear);  // the anchor end stays
    EXPECT_NEAR(line.position(0).y, -3, kNear);
  };
  press({-2, 0});
  EXPECT_EQ(line.sortingLayerName, "Drag_Layer");
  struct Step {
    Vec2 finger, balloon;
  };
  const Step steps[] = {{{1, 1}, {1, 1}}, {{8, 2}, {5, 2}}, {{3, 4.4f}, {3, 4}}, {{-7, -3}, {-5, -2}}};
  for (const Step& step : steps) {
    moveTo(step.finger);
    EXPECT_NEAR(balloon.object().position().x, step.balloon.x, kNear);
    EXPECT_NEAR(balloon.object().position().y, step.balloon.y, kNear);
    lineEndIsOnTheKnot();
  }
  lift();
  runtime.runSeconds(0.1);  // dropped where no area is: it starts back at once
  EXPECT_GT(distance(balloon.object().position(), Vec3{-2, 0, 0}), 0.01f);
  runtime.runSeconds(0.25);
  EXPECT_NEAR(balloon.object().position().x, -2, kNear);
  EXPECT_NEAR(balloon.object().position().y, 0, kNear);
  EXPECT_EQ(line.sortingLayerName, "Default_Layer");
  lineEndIsOnTheKnot();
}

// The scan of what lies at the drop point and below it passes over what cannot take the prop: an
// area whose points are all taken, and a holder that carries the ground's tag (a rug on the
// floor is no floor) unless that holder is switched off.
TEST_F(LandingTest, ScanPassesOverFullAreasAndHoldersOnTheGround) {
  struct Case {
    const char* name;
    bool tableFull;
    bool groundIsHolder, groundHolderEnabled;
    Vec2 dropAt;
    float takes;  // seconds until it is where it ends
    Vec2 endsAt;
    bool onGround;
  };
  const Case cases[] = {
      {"a free area below: its point", false, false, false, {0, 2}, 0.25f, {0, -0.75f}, false},
      {"a full area below: the ground under it", true, false, false, {0, 2}, 0.5f, {0, -4}, true},
      {"dropped on the ground: stays", false, false, false, {-5, -3.5f}, 0, {-5, -3.5f}, true},
      {"dropped on a holder tagged as ground: home", false, true, true, {-5, -3.5f}, 0, {-6, 3}, false},
      {"a holder tagged as ground, switched off: ground",
       false,
       true,
       false,
       {-5, -3.5f},
       0,
       {-5, -3.5f},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("landing_ground");
    if (c.tableFull) scene.createObject("Plate", &at("Table/Top"));
    if (c.groundIsHolder) at("Ground").addComponent<PlacingObjectData>().setEnabled(c.groundHolderEnabled);
    Interactable& cup = prop("Cup");
    drop(cup, c.dropAt);
    run(c.takes + 0.1);
    expectAt(cup.object(), c.endsAt);
    EXPECT_EQ(cup.isOnGround, c.onGround);
    EXPECT_EQ(scene.tweens().activeCount(&cup.object()), 0);
  }
}

}  // namespace
}  // namespace playtown
