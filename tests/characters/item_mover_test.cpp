#include "characters/item_mover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/tap_component.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

namespace playtown {
namespace {

std::vector<std::string>& moverJournal() {
  static std::vector<std::string> lines;
  return lines;
}

// Tap components of several kinds; each writes down what the item mover asks of it.
template <TapKind Kind>
class ProbeTap : public TapComponent {
 public:
  ProbeTap() : TapComponent(Kind) {}
  void StartActivity() override {
    CameraController::stop = true;  // as every tap action does
    moverJournal().push_back(label() + ":start");
  }
  void StopActivity() override { moverJournal().push_back(label() + ":stop"); }

 private:
  std::string label() const { return std::string(typeName()); }
};

class MoverProbeSwitcher : public ProbeTap<TapKind::SwitcherObject> {
 public:
  static void describe(TypeBuilder<MoverProbeSwitcher>& t) { t.base<TapComponent>(); }
};
class MoverProbeDoorBell : public ProbeTap<TapKind::DoorBell> {
 public:
  static void describe(TypeBuilder<MoverProbeDoorBell>& t) { t.base<TapComponent>(); }
};
class MoverProbeSceneDoor : public ProbeTap<TapKind::GoToNewSceneScript> {
 public:
  static void describe(TypeBuilder<MoverProbeSceneDoor>& t) { t.base<TapComponent>(); }
};

// A generator that hands its item straight into the finger, from inside its tap action.
class MoverProbeGenerator : public ProbeTap<TapKind::ObjectGenerator> {
 public:
  static void describe(TypeBuilder<MoverProbeGenerator>& t) {
    t.base<TapComponent>().field("item", &MoverProbeGenerator::item);
  }
  Ref<SceneObject> item;
  void StartActivity() override {
    ProbeTap::StartActivity();
    Vec2 pointer = runtime().system<Input>()->mousePosition();
    Camera* camera = Camera::main(scene());
    Vec3 at = camera->screenToWorldPoint(Vec3(pointer, 0));
    item->setPosition({at.x, at.y, 0});
    ItemMover::instance->OnTouchBegin(Vec3(pointer, 0));
  }
};

// A prop that writes down its touch events and its landing, and whether the drag state had
// already let it go when it was asked to land.
class MoverProbeProp : public Interactable {
 public:
  static void describe(TypeBuilder<MoverProbeProp>& t) { t.base<Interactable>(); }
  void InteractedWith() override {
    moverJournal().push_back(std::string("landed") + (ItemMover::selectedItem ? " while selected" : ""));
  }

 protected:
  void awake() override {
    Interactable::awake();
    OnTouchDown.subscribe(*this, [] { moverJournal().push_back("down"); });
    OnTouchEnded.subscribe(*this, [] { moverJournal().push_back("ended"); });
  }
};

// mover_place on a 1280 x 720 screen: the camera (half-height 5, 72 pixels a unit) at
// (0, 0.5, -10) over a background 8 high centred on y = 0.5, so a dragged prop stays within
// y -3.5 to 4.5.
class ItemMoverTest : public ::testing::Test {
 protected:
  ItemMoverTest() {
    moverJournal().clear();
    input_ = &runtime_.addSystem(std::make_unique<Input>());
    runtime_.addSystem(std::make_unique<PhysicsWorld>());
    sound_ = &runtime_.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingAudioDevice>()));
    EXPECT_TRUE(runtime_.loadScene("mover_place"));
    runtime_.tick();
    camera_ = Camera::main(runtime_.scene());
    mover_ = ItemMover::instance.get();
  }
  ~ItemMoverTest() override { CameraController::stop = false; }

  Vec2 screen(Vec2 world) const { return camera_->worldToScreenPoint(Vec3(world, 0)).xy(); }
  void press(Vec2 world) {
    finger_ = world;
    input_->pointerDown(1, screen(world));
    runtime_.tick();
  }
  void moveTo(Vec2 world) {
    finger_ = world;
    input_->pointerMove(1, screen(world));
    runtime_.tick();
  }
  void lift() {
    input_->pointerUp(1, screen(finger_));
    runtime_.tick();
  }
  // Lifts and lets the delayed drop run out.
  void release() {
    lift();
    runtime_.runSeconds(0.1);
  }
  SceneObject& object(std::string_view path) {
    SceneObject* o = runtime_.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  static std::string selectedName() {
    return ItemMover::selectedItem ? ItemMover::selectedItem->name() : "none";
  }

  Runtime runtime_{playtown::testing::fixtureOptions()};
  Input* input_ = nullptr;
  Camera* camera_ = nullptr;
  ItemMover* mover_ = nullptr;
  AudioSystem* sound_ = nullptr;
  Vec2 finger_;
};

TEST_F(ItemMoverTest, TheTouchPicksTheMarkedPropWithTheHighestOrderWithinATenthOfAUnit) {
  struct Case {
    const char* what;
    Vec2 at;
    const char* picked;
  };
  const Case cases[] = {
      {"a child sprite at 9 beats the other prop's 5", {0.05f, 2}, "Front"},
      {"equal orders go to the prop the physics query lists first", {-1.95f, 2}, "First"},
      {"0.08 beyond the collider's edge is within the circle", {-4 + 0.3f + 0.08f, 2}, "Edge"},
      {"0.12 beyond the edge is not", {-4 + 0.3f + 0.12f, 2}, "none"},
      {"a collider without a SortOrderScript is never picked", {4, 2}, "none"},
      {"an order of -100 never beats the starting value", {2, 2}, "none"},
      {"a prop that may not be dragged stays", {-2, -1}, "none"},
  };
  for (const Case& c : cases) {
    press(c.at);
    EXPECT_EQ(selectedName(), c.picked) << c.what;
    EXPECT_EQ(CameraController::stop, std::string(c.picked) != "none") << c.what;
    release();
    EXPECT_FALSE(CameraController::stop) << c.what;
  }
}

TEST_F(ItemMoverTest, DraggingCarriesThePropOnTheDragLayerAndTheDropPutsItBack) {
  SceneObject& cup = object("Cup");
  auto* saucer = object("Cup/Saucer").getComponent<Collider2D>();
  auto layerOf = [&](std::string_view path) {
    return object(path).getComponent<SpriteRenderer>()->sortingLayerName;
  };
  auto* steam = object("Cup/Steam").getComponent<ParticleSystem>();

  press({-4, -1});
  EXPECT_EQ(selectedName(), "Cup");
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(layerOf("Cup"), "Drag_Layer");
  EXPECT_EQ(layerOf("Cup/Shine"), "Drag_Layer");
  EXPECT_EQ(layerOf("Cup/Ghost"), "Default_Layer");  // inactive sprites stay
  EXPECT_EQ(steam->sortingLayerName, "Drag_Layer");
  EXPECT_FALSE(saucer->enabled());

  moveTo({-3, 0.5f});
  EXPECT_NEAR(cup.position().x, -3, 1e-4);
  EXPECT_NEAR(cup.position().y, 0.5, 1e-4);
  EXPECT_FLOAT_EQ(cup.position().z, 0);
  EXPECT_EQ(cup.parent(), nullptr);
  // A holder inside a carried prop is out of every query, so nothing is put on it meanwhile.
  EXPECT_TRUE(Physics2D::overlapCircleAll(runtime_.scene(), {-3, 0}, 0.1f).empty());

  release();
  EXPECT_EQ(selectedName(), "none");
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(saucer->enabled());
  // Nothing catches it there, so it is back home as it was.
  EXPECT_EQ(cup.position(), (Vec3{-4, -1, 0}));
  EXPECT_EQ(cup.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(layerOf("Cup"), "Default_Layer");
  EXPECT_EQ(layerOf("Cup/Shine"), "Default_Layer");
}

TEST_F(ItemMoverTest, TheDropWaitsAFewFramesAndATouchMeanwhileIsIgnored) {
  press({-2, 0});
  moveTo({-1, 0});
  EXPECT_EQ(moverJournal(), (std::vector<std::string>{"down"}));
  lift();
  runtime_.tick();
  EXPECT_EQ(moverJournal().size(), 1u) << "the landing waits 0.05 s";
  EXPECT_TRUE(CameraController::stop);

  // A second touch 1/30 s after the release picks nothing up, and dragging it on carries nothing.
  press({0.05f, 2});
  EXPECT_EQ(selectedName(), "Sponge");  // still being dropped
  runtime_.runFrames(2);
  EXPECT_EQ(moverJournal(), (std::vector<std::string>{"down", "ended", "landed"}));
  EXPECT_EQ(selectedName(), "none");
  EXPECT_FALSE(CameraController::stop);
  moveTo({1, 1});
  EXPECT_EQ(object("Front").position(), (Vec3{0.1f, 2, 0}));
  release();

  press({0.05f, 2});
  EXPECT_EQ(selectedName(), "Front");
  release();
}

// A finger that comes down again while the prop it just let go waits for its drop: the new touch
// picks nothing up, and moving it does not carry the released prop along.
TEST_F(ItemMoverTest, ANewTouchDuringTheDropDoesNotCarryTheReleasedProp) {
  SceneObject& sponge = object("Sponge");
  press({-2, 0});
  moveTo({-1, 0});
  lift();
  const Vec3 released = sponge.position();
  press({3, 2});
  EXPECT_EQ(selectedName(), "Sponge");  // still being dropped
  moveTo({4, 3});
  EXPECT_EQ(sponge.position(), released);
  release();
  EXPECT_EQ(sponge.position(), released);
  EXPECT_EQ(moverJournal(), (std::vector<std::string>{"down", "ended", "landed"}));
}

// A tap on the empty floor, and at once a prop picked up: the tap's delayed drop must not drop
// the new prop out of the finger, nor unlock the camera under it.
TEST_F(ItemMoverTest, APropPickedUpRightAfterATapOnNothingStaysInTheFinger) {
  press({6, -3});
  lift();
  press({0.05f, 2});
  EXPECT_EQ(selectedName(), "Front");
  runtime_.runSeconds(0.2);
  EXPECT_EQ(selectedName(), "Front");
  EXPECT_TRUE(CameraController::stop);
  moveTo({1, 1});
  EXPECT_NE(object("Front").position(), (Vec3{0.1f, 2, 0}));
  release();
  EXPECT_EQ(selectedName(), "none");
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(ItemMoverTest, ADropTakenOverDuringTheDelayOnlyReleasesTheLocks) {
  SceneObject& cup = object("Cup");
  press({-4, -1});
  moveTo({-3, 1});
  lift();
  ItemMover::selectedItem.reset();  // as the character bar does when the prop is let go over it
  runtime_.runSeconds(0.1);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_NEAR(cup.position().y, 1, 1e-4);  // no landing ran
  press({0.05f, 2});
  EXPECT_EQ(selectedName(), "Front");
  release();
}

TEST_F(ItemMoverTest, ADraggedPropShrinksWithItsHeight) {
  struct Case {
    float y;
    float scale;
  };
  // With the default limits: 0.4 at and above the middle line, growing to 1 at y = -2.
  const Case cases[] = {{-0.5f, 0.55f}, {-1, 0.7f}, {1, 0.4f}, {0, 0.4f}, {-2, 1}, {-3, 1}};
  SceneObject& cup = object("Cup");
  press({-4, -1});
  EXPECT_EQ(cup.localScale(), (Vec3{1, 1, 1})) << "the scale follows the first move";
  for (const Case& c : cases) {
    moveTo({-4, c.y});
    EXPECT_NEAR(cup.localScale().x, c.scale, 1e-5) << c.y;
    EXPECT_NEAR(cup.localScale().y, c.scale, 1e-5) << c.y;
    EXPECT_NEAR(cup.localScale().z, c.scale, 1e-5) << c.y;
  }
  release();

  mover_->BottomYLimit = -4;
  mover_->minScaling = 0.5f;
  mover_->maxScaling = 1.5f;
  press({-4, -1});
  moveTo({-4, -2});
  EXPECT_NEAR(cup.localScale().x, 1.0f, 1e-5);
  release();
}

TEST_F(ItemMoverTest, ADraggedPropStaysWithinTheBackgroundsHeightAroundTheCamera) {
  struct Case {
    Vec2 finger;
    float y;
  };
  // The prop was taken 0.1 above its centre, so it follows 0.1 below the finger.
  const Case cases[] = {{{-3, 1.1f}, 1}, {{-3, 4.9f}, 4.5f}, {{-3, -4.2f}, -3.5f}, {{-3, 4.55f}, 4.45f}};
  SceneObject& cup = object("Cup");
  press({-4, -0.9f});
  for (const Case& c : cases) {
    moveTo(c.finger);
    EXPECT_NEAR(cup.position().y, c.y, 1e-4) << c.finger.y;
    EXPECT_NEAR(cup.position().x, -3, 1e-4) << c.finger.y;
  }
  release();
}

TEST_F(ItemMoverTest, TapComponentsGoFirstInTheirOrderAndRememberedOnesEndWithTheTouch) {
  SceneObject& bell = object("Bell");
  // Bell: a door bell and a switcher on a draggable prop; the switcher comes first in the order.
  press({-4, -3});
  moveTo({-3, -2});
  EXPECT_EQ(selectedName(), "none");
  EXPECT_EQ(bell.position(), (Vec3{-4, -3, 0}));
  EXPECT_EQ(mover_->tappedItem.get(), &bell);
  release();
  EXPECT_EQ(mover_->tappedItem.get(), nullptr);
  EXPECT_FALSE(CameraController::stop);

  // Gate: a door bell and a scene door; the scene door comes first and is not remembered.
  press({-2, -3});
  EXPECT_EQ(mover_->tappedItem.get(), nullptr);
  release();
  EXPECT_FALSE(CameraController::stop);  // the item mover clears the lock the tap set
  EXPECT_EQ(moverJournal(), (std::vector<std::string>{"MoverProbeSwitcher:start", "MoverProbeSwitcher:stop",
                                                      "MoverProbeSceneDoor:start"}));
}

TEST_F(ItemMoverTest, AGeneratorHandsItsItemIntoTheFingerAndEndsWithTheNextTouchThatDragsNothing) {
  SceneObject& bun = object("Bun");
  press({0, -3});
  EXPECT_EQ(selectedName(), "Bun");
  EXPECT_EQ(mover_->tappedItem.get(), &object("Oven"));
  moveTo({1, -2});
  EXPECT_NEAR(bun.position().x, 1, 1e-4);
  EXPECT_NEAR(bun.position().y, -2, 1e-4);
  release();
  EXPECT_EQ(moverJournal(), (std::vector<std::string>{"MoverProbeGenerator:start"}));

  press({6, 4});  // nothing there
  release();
  EXPECT_EQ(moverJournal(),
            (std::vector<std::string>{"MoverProbeGenerator:start", "MoverProbeGenerator:stop"}));
  EXPECT_EQ(mover_->tappedItem.get(), nullptr);
}

TEST_F(ItemMoverTest, PickingUpAMovingPropPausesItsTweensForGood) {
  SceneObject& car = object("Shelf/Car");
  bool arrived = false;
  runtime_.scene().tweens().move(car, {6, -3, 0}, 1).onComplete([&] { arrived = true; });
  runtime_.scene().tweens().rotate(car, {0, 0, 90}, 1);
  runtime_.runSeconds(0.25);
  Vec3 caught = car.position();
  ASSERT_GT(distance(caught, Vec3{3.17f, -1.98f, 0}), 0.1f) << "the car is on its way";

  press(caught.xy());
  EXPECT_EQ(selectedName(), "Car");
  EXPECT_EQ(car.parent(), nullptr);
  EXPECT_NEAR(car.eulerAngles().z, 20, 1e-4);  // its own rotation, without the shelf's
  EXPECT_NEAR(distance(ItemMover::previousPosition, caught), 0, 1e-5);

  runtime_.runSeconds(1.5);  // the finger holds still
  EXPECT_NEAR(distance(car.position(), caught), 0, 1e-5);
  EXPECT_NEAR(car.eulerAngles().z, 20, 1e-4);
  EXPECT_FALSE(arrived);

  moveTo(caught.xy() + Vec2{-1, 0.5f});
  EXPECT_NEAR(distance(car.position(), caught + Vec3{-1, 0.5f, 0}), 0, 1e-4);
  release();
  EXPECT_FALSE(arrived);
}

TEST_F(ItemMoverTest, ACharacterIsCarriedWithItsHandsOpen) {
  auto* hand = object("Kid/Hand").getComponent<Collider2D>();
  auto* toy = object("Kid/Toy").getComponent<Interactable>();
  press({2, -1});
  EXPECT_EQ(selectedName(), "Kid");
  EXPECT_TRUE(hand->enabled());
  EXPECT_TRUE(toy->isAllowToDrag);
  moveTo({2.5f, 0});
  EXPECT_NEAR(object("Kid").position().x, 2.5, 1e-4);
  release();
}

TEST_F(ItemMoverTest, PickUpSoundsAndAnimationsAndTheirEndAtTheRelease) {
  auto* radio = object("Radio").getComponent<Animator>();
  auto* table = object("Table").getComponent<Animator>();
  auto* tableProp = object("Table").getComponent<Interactable>();
  const std::string firstClip = radio->clipNames().front();
  std::size_t before = sound_->soundLog().size();

  press({6, -1});
  ASSERT_EQ(selectedName(), "Radio");
  ASSERT_EQ(sound_->soundLog().size(), before + 2);
  EXPECT_EQ(sound_->soundLog()[before].clip, "blip.wav");
  EXPECT_FALSE(sound_->soundLog()[before].loop);
  EXPECT_EQ(sound_->soundLog()[before + 1].clip, "audio_chime.wav");
  EXPECT_TRUE(sound_->soundLog()[before + 1].loop);
  EXPECT_TRUE(radio->enabled());
  EXPECT_EQ(radio->currentState(), firstClip);
  // Taken off the table it stood on: the table plays again and may change its animation.
  EXPECT_EQ(table->currentState(), firstClip);
  EXPECT_TRUE(tableProp->isAllowToChangeAnimation);
  EXPECT_EQ(object("Radio").getComponent<Interactable>()->lastInteractedWithObject.get(), nullptr);

  lift();
  EXPECT_FALSE(radio->enabled());
  EXPECT_EQ(radio->currentState(), "Idle");
  runtime_.runSeconds(0.1);

  auto* pot = object("Pot").getComponent<Animator>();
  press({6, 1});
  ASSERT_EQ(selectedName(), "Pot");
  EXPECT_FALSE(pot->enabled()) << "a water pot holds still while it pours";
  release();
}

TEST_F(ItemMoverTest, AnAttacherIsCarriedInsideItsRectangleWithItsThreadOnTheDragLayer) {
  SceneObject& kite = object("Kite");
  auto* attacher = kite.getComponent<AttacherObjects>();
  ASSERT_TRUE(attacher->thread);
  LineRenderer* line = attacher->thread->getComponent<LineRenderer>();
  press({-5.5f, 3});
  ASSERT_EQ(selectedName(), "Kite");
  EXPECT_EQ(line->sortingLayerName, "Drag_Layer");
  struct Case {
    Vec2 finger;
    Vec3 at;
  };
  // The rectangle is x -6 to -4, y 1 to 3.5, inside the camera band (y -3.5 to 4.5).
  const Case cases[] = {{{-5, 2}, {-5, 2, 0}}, {{-2, 4.2f}, {-4, 3.5f, 0}}, {{-7.5f, -3}, {-6, 1, 0}}};
  for (const Case& c : cases) {
    moveTo(c.finger);
    EXPECT_NEAR(distance(kite.position(), c.at), 0, 1e-4) << c.finger.x << ", " << c.finger.y;
  }
  release();
}

TEST(ItemMover, APlaceWithoutACameraIsReportedAndIgnoresTouches) {
  Runtime runtime(playtown::testing::fixtureOptions());
  Input& input = runtime.addSystem(std::make_unique<Input>());
  runtime.addSystem(std::make_unique<PhysicsWorld>());
  SceneObject& dispatcher = runtime.scene().createObject("Dispatcher");
  dispatcher.addComponent<MainScript>();
  runtime.scene().createObject("Mover").addComponent<ItemMover>();
  logSink().clear();
  runtime.tick();
  bool reported = false;
  for (auto& line : logSink().lines())
    reported |= line.level == LogLevel::Error && line.text.find("Mover: ItemMover: no main camera") == 0;
  EXPECT_TRUE(reported);
  input.pointerDown(1, {640, 360});
  runtime.tick();
  input.pointerMove(1, {600, 300});
  runtime.tick();
  input.pointerUp(1, {600, 300});
  runtime.runSeconds(0.1);
  EXPECT_FALSE(ItemMover::selectedItem);
  EXPECT_FALSE(CameraController::stop);
}

}  // namespace
}  // namespace playtown

using playtown::MoverProbeDoorBell;
using playtown::MoverProbeGenerator;
using playtown::MoverProbeProp;
using playtown::MoverProbeSceneDoor;
using playtown::MoverProbeSwitcher;
PLAYTOWN_REGISTER_COMPONENT(MoverProbeSwitcher)
PLAYTOWN_REGISTER_COMPONENT(MoverProbeDoorBell)
PLAYTOWN_REGISTER_COMPONENT(MoverProbeSceneDoor)
PLAYTOWN_REGISTER_COMPONENT(MoverProbeGenerator)
PLAYTOWN_REGISTER_COMPONENT(MoverProbeProp)
