/*
 * Drives a character bar through a real runtime loaded with the bar_place scene and checks what
 * the child would see: bar, camera, panel button, arrows and characters. A shared fixture loads
 * the scene and turns world points into pointer events, and each event is followed by a tick so
 * that the systems handle it before the next check. Most scenarios first let the closing at start
 * run out, then open the bar and drag, scroll or drop something. Derived fixtures add parameter
 * tables or hold back the first tick to change bar settings. The last test builds broken scenes in
 * a temporary folder and checks the reported load errors.
 */
#include "characters/character_bar_controller.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/item_mover.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/probes.h"

namespace playtown {
namespace {

// bar_place on a 1280 x 720 screen: the camera (half-height 5.12, half a view 9.102 wide) starts
// at (0, 0, -10) over a background 10.24 high. The bar, a child of the camera, is 24 x 2 with
// five slots at x -8, -4, 0, 4, 8: Ann, (free), Ben, Cat, Dan. Eve stands in the scene at (3, 1),
// the Tray at (-3, 1), the Ball at (-6, 2). The panel button sits at anchored y -330 (hidden)
// and -230 (showing).
constexpr float kHalfView = 5.12f * 1280 / 720;
constexpr float kBarHeight = 2;
constexpr float kClosedBarY = -5.12f - kBarHeight / 2;  // its top edge on the background's lower edge
constexpr float kMoveSeconds = 0.9f;                    // a little over the bar's 0.8 s
const char* const kSlots[] = {"Slot0", "Slot1", "Slot2", "Slot3", "Slot4"};
const char* const kBarCharacters[] = {"Ann", "Ben", "Cat", "Dan"};

class CharacterBarTest : public ::testing::Test {
 protected:
  // Passing false leaves the first tick to the test, so that it can still change the bar's fields
  // after the scene has loaded but before the bar starts working with them. With the default, a
  // test body begins one frame into the closing at start.
  explicit CharacterBarTest(bool startNow = true) {
    // Input comes first because the UI system is built with a reference to it. The runtime owns
    // the system; the pointer kept here is how the tests feed it touches.
    input_ = &runtime_.addSystem(std::make_unique<Input>());
    runtime_.addSystem(std::make_unique<UiSystem>(runtime_.scene(), *input_));
    runtime_.addSystem(std::make_unique<PhysicsWorld>());
    // EXPECT is used since the ASSERT macros return from the function, which a constructor does
    // not allow. The lookups below therefore run even after a failed load.
    EXPECT_TRUE(runtime_.loadScene("bar_place"));
    bar_ = CharacterBarController::instance.get();
    camera_ = runtime_.scene().find("Main Camera");
    button_ = runtime_.scene().find("Hud/PanelButton")->getComponent<Button>();
    if (startNow) runtime_.tick();
  }
  // The camera lock is a static, so it outlives this runtime. A test that ends with the bar moving
  // or a finger down would otherwise hand a locked camera to the next one.
  ~CharacterBarTest() override { CameraController::stop = false; }

  SceneObject* find(const std::string& path) { return runtime_.scene().find(path); }
  SceneObject* barObject() const { return &bar_->object(); }
  // Looks among the bar's own children by name, so it works without arrayOfStandingPoints, which
  // one test clears.
  SceneObject* slot(int i) const { return barObject()->findChild(kSlots[i]); }
  SceneObject* character(const std::string& name) { return runtime_.scene().findByName(name); }
  // Who stands in each slot, "-" for a free one.
  std::vector<std::string> slotNames() const {
    // Reads the first child of each slot and no further; a second occupant of a slot would not
    // show up in this list.
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back(slot(i)->childCount() ? slot(i)->child(0)->name() : "-");
    return names;
  }

  // Must be called while the bar is closing or closed, because the button toggles: on an open bar
  // the press would close it. On return 1.8 s have been simulated and the camera stands at y -2.
  void open() {
    runtime_.runSeconds(kMoveSeconds);  // the closing at start
    button_->press();
    runtime_.runSeconds(kMoveSeconds);
  }
  // Converts with the camera as it is at the moment of the call. Once the bar is open the camera
  // is 2 units lower, so the same world point gives another screen point, and tests can keep using
  // the scene's coordinates.
  Vec2 screenOf(Vec3 world) { return Camera::main(runtime_.scene())->worldToScreenPoint(world).xy(); }
  // The event is queued or applied on the input, and the tick lets the systems react to it. The
  // same pointer id 1 is used in press, moveTo and lift, which makes the three one continuous
  // touch.
  void press(Vec3 world) {
    input_->pointerDown(1, screenOf(world));
    runtime_.tick();
  }
  void moveTo(Vec3 world) {
    input_->pointerMove(1, screenOf(world));
    runtime_.tick();
  }
  void lift(Vec3 world) {
    input_->pointerUp(1, screenOf(world));
    runtime_.tick();
  }

  // Owns the systems and the scene. The raw pointers below refer to objects inside it and stay
  // usable as long as the fixture lives.
  Runtime runtime_{playtown::testing::fixtureOptions()};
  Input* input_ = nullptr;
  CharacterBarController* bar_ = nullptr;
  SceneObject* camera_ = nullptr;
  Button* button_ = nullptr;
};

// The object must carry a RectTransform, as the component is dereferenced directly.
float anchoredY(SceneObject& object) { return object.getComponent<RectTransform>()->anchoredPosition.y; }

TEST_F(CharacterBarTest, APlaceStartsWithTheBarClosingUnderTheBackground) {
  ASSERT_NE(bar_, nullptr);
  EXPECT_FLOAT_EQ(bar_->barHeight(), kBarHeight);
  EXPECT_NEAR(barObject()->position().y, kClosedBarY, 1e-4);
  // The bar is 24 wide, so its half is 12. At x 9.102 - 12 = -2.898 its right end meets the right
  // edge of the view, and at +2.898 its left end meets the left edge; beyond these limits empty
  // space would show.
  EXPECT_FLOAT_EQ(bar_->minimumBarX(), kHalfView - 12);
  EXPECT_FLOAT_EQ(bar_->maximumBarX(), 12 - kHalfView);
  // Closing where it already rests: still shown and the camera locked, but the panel button
  // answers from the first frame.
  EXPECT_TRUE(barObject()->activeSelf());
  EXPECT_TRUE(button_->interactable);
  EXPECT_TRUE(CameraController::stop);

  // Waits longer than the 0.8 s of a move, so what follows describes the finished closing: the bar
  // hidden, the camera unlocked and the characters shrunk with their colliders off.
  runtime_.runSeconds(kMoveSeconds);
  EXPECT_FALSE(barObject()->activeSelf());
  EXPECT_FALSE(bar_->isCharacterPanelOpen);
  EXPECT_TRUE(button_->interactable);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FLOAT_EQ(camera_->position().y, 0);
  EXPECT_FLOAT_EQ(anchoredY(*find("Hud/PanelButton")), -330);
  for (const char* name : kBarCharacters) {
    SceneObject* kid = character(name);
    EXPECT_NEAR(kid->localScale().x, 0.1f, 1e-5) << name;
    EXPECT_FALSE(kid->getComponent<Interactable>()->isAllowToDrag) << name;
    EXPECT_FALSE(kid->findPath("Body/Balley")->getComponent<Collider2D>()->enabled()) << name;
    EXPECT_FALSE(kid->findPath("Body/LeftArm_3/LeftHand")->getComponent<Collider2D>()->enabled()) << name;
  }
  EXPECT_FALSE(find("Hud/LeftArrow")->activeSelf());
  EXPECT_FALSE(find("Hud/RightArrow")->activeSelf());
}

TEST_F(CharacterBarTest, ThePanelButtonOpensAndClosesTheBarMovingTheCameraByItsHeight) {
  runtime_.runSeconds(kMoveSeconds);
  // A real tap on the panel button (bottom right).
  Vec2 panel = find("Hud/PanelButton")->getComponent<RectTransform>()->screenRect().center();
  input_->pointerDown(1, panel);
  // Ticks between down and up, so the UI sees the press and the release in separate frames, as
  // with a real tap.
  runtime_.tick();
  input_->pointerUp(1, panel);
  runtime_.tick();
  EXPECT_TRUE(barObject()->activeSelf());
  // About half of the 0.8 s move. The bounds exclude the two ends, 0 and -2, and leave the shape
  // of the motion in between open.
  runtime_.runSeconds(0.4);
  EXPECT_LT(camera_->position().y, -0.1f);
  EXPECT_GT(camera_->position().y, -1.9f);
  EXPECT_FALSE(button_->interactable);
  // The bar moves with the camera's view, not with the world: it stays under the background.
  EXPECT_NEAR(barObject()->position().y, kClosedBarY, 1e-4);

  runtime_.runSeconds(kMoveSeconds);
  EXPECT_FLOAT_EQ(camera_->position().y, -kBarHeight);
  // The bar is a child of the camera, so its local y must rise by what the camera sinks: -6.12 + 2
  // = -4.12 locally, and -2 + -4.12 = -6.12 in the world. The open view reaches down to -7.12,
  // exactly the bar's lower edge.
  EXPECT_NEAR(barObject()->localPosition().y, kClosedBarY + kBarHeight, 1e-4);
  EXPECT_NEAR(barObject()->position().y, kClosedBarY, 1e-4);
  EXPECT_TRUE(bar_->isCharacterPanelOpen);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(button_->interactable);
  EXPECT_FLOAT_EQ(anchoredY(*find("Hud/PanelButton")), -230);
  // In the middle of its scroll range, both arrows show.
  EXPECT_TRUE(find("Hud/LeftArrow")->activeSelf());
  EXPECT_TRUE(find("Hud/RightArrow")->activeSelf());
  for (const char* name : kBarCharacters) {
    SceneObject* kid = character(name);
    EXPECT_NEAR(kid->localScale().x, 0.7f, 1e-5) << name;
    EXPECT_NEAR(kid->localScale().y, 0.7f, 1e-5) << name;
    EXPECT_TRUE(kid->getComponent<Interactable>()->isAllowToDrag) << name;
    EXPECT_FALSE(kid->findPath("Body/LeftArm_3/LeftHand")->activeSelf()) << name;
    EXPECT_FALSE(kid->findPath("Body/RightArm_3/RightHand")->activeSelf()) << name;
  }

  // The second press takes the same button the other way, and all that opening changed must return
  // to its closed value.
  button_->press();
  runtime_.runSeconds(kMoveSeconds);
  EXPECT_FLOAT_EQ(camera_->position().y, 0);
  EXPECT_NEAR(barObject()->localPosition().y, kClosedBarY, 1e-4);
  EXPECT_FALSE(barObject()->activeSelf());
  EXPECT_FALSE(bar_->isCharacterPanelOpen);
  EXPECT_FLOAT_EQ(anchoredY(*find("Hud/PanelButton")), -330);
  EXPECT_NEAR(character("Ben")->localScale().x, 0.1f, 1e-5);
  EXPECT_FALSE(character("Ben")->getComponent<Interactable>()->isAllowToDrag);
}

// A child taps the tab as soon as the place shows: the bar opens from where it rests.
TEST_F(CharacterBarTest, ATapDuringTheClosingAtStartOpensTheBar) {
  // Short enough that the closing, which takes 0.8 s, is still under way when the button is
  // pressed.
  runtime_.runSeconds(0.1);
  button_->press();
  runtime_.runSeconds(kMoveSeconds);
  EXPECT_TRUE(bar_->isCharacterPanelOpen);
  EXPECT_TRUE(barObject()->activeSelf());
  EXPECT_FLOAT_EQ(camera_->position().y, -kBarHeight);
  EXPECT_NEAR(barObject()->position().y, kClosedBarY, 1e-4);
  EXPECT_FLOAT_EQ(anchoredY(*find("Hud/PanelButton")), -230);
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(CharacterBarTest, ThePanelButtonIsNotClickableWhileTheBarMoves) {
  runtime_.runSeconds(kMoveSeconds);

  button_->press();
  runtime_.runSeconds(0.4);
  EXPECT_FALSE(button_->interactable);
  EXPECT_TRUE(bar_->isMoving());
  EXPECT_TRUE(CameraController::stop);
  // Both ways to click are tried in the middle of the move, the direct call and a tap through the
  // input. If either counted, the bar would end closed.
  button_->press();
  Vec2 panel = find("Hud/PanelButton")->getComponent<RectTransform>()->screenRect().center();
  input_->pointerDown(1, panel);
  runtime_.tick();
  input_->pointerUp(1, panel);
  runtime_.tick();
  runtime_.runSeconds(kMoveSeconds);
  EXPECT_TRUE(bar_->isCharacterPanelOpen);  // the clicks while opening did not close it
  EXPECT_FLOAT_EQ(camera_->position().y, -kBarHeight);
  EXPECT_TRUE(button_->interactable);
  EXPECT_FALSE(bar_->isMoving());
}

TEST_F(CharacterBarTest, ClosingWhileTheBarOpensWins) {
  runtime_.runSeconds(kMoveSeconds);
  button_->press();
  runtime_.runSeconds(0.4);
  bar_->ClosePanel();  // as the scene-change control does before leaving the place
  // Together with the 0.4 s before, 1.3 s have passed since the opening began. That is past the
  // time it would have finished, so a completion still pending would have enlarged the characters
  // by now.
  runtime_.runSeconds(kMoveSeconds);
  EXPECT_FALSE(barObject()->activeSelf());
  EXPECT_FALSE(bar_->isCharacterPanelOpen);
  EXPECT_FLOAT_EQ(camera_->position().y, 0);
  EXPECT_TRUE(button_->interactable);
  // The interrupted opening never completes: the characters stay closed and not draggable.
  for (const char* name : kBarCharacters) {
    EXPECT_FALSE(character(name)->getComponent<Interactable>()->isAllowToDrag) << name;
    EXPECT_NEAR(character(name)->localScale().x, 0.1f, 1e-5) << name;
  }
}

// One scroll from the bar's resting x 0. The expected x is the finger's travel from -6, held
// within the bar's limits, and the two flags say which arrows are showing afterwards.
struct ScrollCase {
  const char* label;
  Vec3 to;  // where the finger goes, having pressed on the bar at (-6, bar y)
  float expectedX;
  bool left, right;
};
// GoogleTest finds this overload through the argument's namespace and prints the label in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.label; }

// Adds the parameter to the common fixture. Each case gets its own runtime and scene, so no scroll
// position carries over from one to the next.
class CharacterBarScroll : public CharacterBarTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(CharacterBarScroll, TheBarFollowsTheFingerWithinItsLimits) {
  const ScrollCase& c = GetParam();
  open();
  // x -6 lies midway between Ann's slot at -8 and the free slot at -4, so the finger lands on the
  // bar itself and starts a scroll.
  press({-6, kClosedBarY, 0});
  EXPECT_TRUE(bar_->onTouchMove);
  EXPECT_TRUE(CameraController::stop);
  moveTo(c.to);
  EXPECT_NEAR(barObject()->localPosition().x, c.expectedX, 1e-4);
  // The finger's drag would also be a camera pan; the lock set at the press keeps one gesture from
  // moving both.
  EXPECT_FLOAT_EQ(camera_->position().x, 0);  // the camera does not pan meanwhile
  EXPECT_EQ(find("Hud/LeftArrow")->activeSelf(), c.left);
  EXPECT_EQ(find("Hud/RightArrow")->activeSelf(), c.right);
  lift(c.to);
  EXPECT_FALSE(bar_->onTouchMove);
  EXPECT_FALSE(CameraController::stop);
}

// Traced from a press at -6: to -5 is a travel of 1, so x becomes 1. To 4 is a travel of 10, cut
// to 2.898, where the left arrow goes. To -11 is a travel of -5, cut to -2.898, where the right
// arrow goes. The labels become part of the test names, so they must be unique and use letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, CharacterBarScroll,
    ::testing::Values(ScrollCase{"one_right", {-5, kClosedBarY, 0}, 1, true, true},
                      ScrollCase{"past_the_upper_limit", {4, kClosedBarY, 0}, 12 - kHalfView, false, true},
                      ScrollCase{"past_the_lower_limit", {-11, kClosedBarY, 0}, kHalfView - 12, true, false},
                      // Above the bar the finger is not followed (and the arrows stay as they were).
                      ScrollCase{"off_the_bar", {-5, 0, 0}, 0, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CharacterBarTest, ATouchBeginningOffTheBarOrOnAClosedBarScrollsNothing) {
  runtime_.runSeconds(kMoveSeconds);
  // Called directly, since with the camera at y 0 the view ends at -5.12 and the closed bar's
  // centre at -6.12 is below the screen.
  bar_->OnTouchBegin(Vec3(screenOf({-6, kClosedBarY, 0}), 0));  // closed: ignored
  EXPECT_FALSE(bar_->onTouchMove);

  button_->press();
  runtime_.runSeconds(kMoveSeconds);
  // Where the touch begins decides. This one starts above the bar, then slides onto it and 3 units
  // along it, and the bar must still stay at x 0.
  press({-6, 0, 0});
  moveTo({-6, kClosedBarY, 0});
  moveTo({-3, kClosedBarY, 0});
  EXPECT_FLOAT_EQ(barObject()->localPosition().x, 0);
  lift({-3, kClosedBarY, 0});
}

// The five slots from left to right, "-" for a free one, first with Eve still held over the bar
// and then after she is let go.
struct RoomCase {
  const char* label;
  float overX;  // where Eve is dragged over the bar
  std::vector<std::string> whileDragging;
  std::vector<std::string> afterRelease;
};
void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.label; }

class CharacterBarMakingRoom : public CharacterBarTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(CharacterBarMakingRoom, TheCharactersStepTowardTheFreeSlot) {
  const RoomCase& c = GetParam();
  open();
  press({3, 1, 0});
  // Stops here if the press did not pick Eve up, as the rest would then say nothing about making
  // room.
  ASSERT_EQ(ItemMover::selectedItem.get(), character("Eve"));
  moveTo({c.overX, kClosedBarY, 0});
  // The characters belong to their new slots within the same tick as the finger's move; the 0.3 s
  // below give them time to arrive at the slots' centres.
  EXPECT_EQ(slotNames(), c.whileDragging);
  runtime_.runSeconds(0.3);
  for (int i = 0; i < 5; ++i) {
    if (slot(i)->childCount()) {
      EXPECT_NEAR(slot(i)->child(0)->localPosition().x, 0, 1e-5) << kSlots[i];
    }
  }
  lift({c.overX, kClosedBarY, 0});
  runtime_.runSeconds(0.1);
  EXPECT_EQ(slotNames(), c.afterRelease);
}

// With slot 1 free and Eve over slot 3, Ben goes from 2 to 1 and Cat from 3 to 2, which frees slot
// 3 while Ann and Dan stay. Over slot 0, Ann alone steps right into slot 1. Over slot 1 nobody
// moves, as it is already free.
INSTANTIATE_TEST_SUITE_P(Slots, CharacterBarMakingRoom,
                         ::testing::Values(RoomCase{"over_slot_3_with_slot_1_free",
                                                    4,
                                                    {"Ann", "Ben", "Cat", "-", "Dan"},
                                                    {"Ann", "Ben", "Cat", "Eve", "Dan"}},
                                           RoomCase{"over_slot_0_with_slot_1_free",
                                                    -8,
                                                    {"-", "Ann", "Ben", "Cat", "Dan"},
                                                    {"Eve", "Ann", "Ben", "Cat", "Dan"}},
                                           RoomCase{"over_the_free_slot",
                                                    -4,
                                                    {"Ann", "-", "Ben", "Cat", "Dan"},
                                                    {"Ann", "Eve", "Ben", "Cat", "Dan"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// With slots 1 and 4 free, a character dragged over slot 3 needs only Cat to step into slot 4
// beside her; the far free slot 1 would move Ben and Cat both.
TEST_F(CharacterBarTest, MakingRoomStepsTowardTheNearestFreeSlot) {
  // Takes Dan out of slot 4, leaving two free slots: one step from slot 3 on the right, two steps
  // on the left.
  slot(4)->child(0)->setParent(nullptr);
  open();
  press({3, 1, 0});
  ASSERT_EQ(ItemMover::selectedItem.get(), character("Eve"));
  moveTo({4, kClosedBarY, 0});
  EXPECT_EQ(slotNames(), (std::vector<std::string>{"Ann", "-", "Ben", "-", "Cat"}));
  lift({4, kClosedBarY, 0});
  runtime_.runSeconds(0.1);
  EXPECT_EQ(slotNames(), (std::vector<std::string>{"Ann", "-", "Ben", "Eve", "Cat"}));
}

TEST_F(CharacterBarTest, ACharacterReleasedOverTheOpenBarStandsInTheSlotAtBarScale) {
  open();
  SceneObject* eve = character("Eve");
  SceneObject* ball = find("Ball");
  // The ball is put into the hand after the fixture's first tick, so the place it must return to
  // is the one the scene gave it, not the hand.
  ball->setParent(eve->findPath("Body/LeftArm_3/LeftHand/Point"), false);  // Eve holds the ball
  ball->setLocalPosition({0, 0, 0});

  press({3, 1, 0});
  moveTo({-4, kClosedBarY, 0});
  lift({-4, kClosedBarY, 0});
  // The bar takes the drop at once; the item mover has nothing left to land.
  EXPECT_FALSE(ItemMover::selectedItem);
  runtime_.runSeconds(0.1);

  EXPECT_EQ(eve->parent(), slot(1));
  EXPECT_EQ(eve->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(eve->localScale(), Vec3(0.7f, 0.7f, 1));
  auto* manager = eve->getComponent<CharacterManager>();
  EXPECT_TRUE(manager->isInCharacterBar);
  EXPECT_FALSE(manager->isOnGround);
  for (SpriteRenderer* sprite : eve->getComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(sprite->sortingLayerName, "Character_Layer") << sprite->object().path();
  EXPECT_FALSE(eve->findPath("Body/LeftArm_3/LeftHand")->activeSelf());
  EXPECT_FALSE(eve->findPath("Body/RightArm_3/RightHand")->activeSelf());
  EXPECT_FALSE(eve->findPath("Body/Balley")->getComponent<Collider2D>()->enabled());
  // The ball went home.
  EXPECT_EQ(ball->parent(), nullptr);
  EXPECT_EQ(ball->position(), Vec3(-6, 2, 0));
  EXPECT_FALSE(CameraController::stop);

  // From the bar Eve can be picked up again.
  press({-4, kClosedBarY, 0});
  EXPECT_EQ(ItemMover::selectedItem.get(), eve);
  lift({-4, kClosedBarY, 0});
}

TEST_F(CharacterBarTest, ThePanelButtonFirstEndsADragOverTheBar) {
  open();
  SceneObject* eve = character("Eve");
  press({3, 1, 0});
  moveTo({-4, kClosedBarY, 0});
  button_->press();  // another finger on the panel button while Eve is held over the bar
  // Checked without a tick in between: the press itself must settle the drag before the closing
  // begins. Eve is then one of the bar's characters and shrinks to 0.1 with the others.
  EXPECT_EQ(eve->parent(), slot(1));
  EXPECT_FALSE(ItemMover::selectedItem);
  runtime_.runSeconds(kMoveSeconds);
  EXPECT_FALSE(barObject()->activeSelf());
  EXPECT_NEAR(eve->localScale().x, 0.1f, 1e-5);
  EXPECT_FALSE(eve->getComponent<Interactable>()->isAllowToDrag);
  // The first finger has been down all along and is lifted only after the bar has closed. This
  // late release must not move Eve out of her slot.
  lift({-4, kClosedBarY, 0});
  runtime_.runSeconds(0.1);
  EXPECT_EQ(eve->parent(), slot(1));  // the item mover had nothing left to land
}

class CharacterBarSceneFile : public CharacterBarTest {
 protected:
  // Holds back the first tick, because the scale settings have to be in place before the bar
  // starts.
  CharacterBarSceneFile() : CharacterBarTest(false) {}
};

TEST_F(CharacterBarSceneFile, CharactersCanKeepTheirBarSizeInTheScene) {
  bar_->MakeScalingUpFactor_CharacterScale = true;
  bar_->CharacterScalingUpFactor = 0.5f;
  runtime_.tick();
  for (const char* name : kBarCharacters)
    EXPECT_EQ(character(name)->getComponent<Interactable>()->originalScale, Vec3(0.5f, 0.5f, 1)) << name;
  EXPECT_EQ(character("Eve")->getComponent<Interactable>()->originalScale, Vec3(1, 1, 1));
}

// nearestPoint ignores who stands where, while nearestFree passes over slots that have a child.
struct NearestCase {
  const char* label;
  float x;
  bool fillSlot1;  // every slot taken
  int nearestPoint;
  int nearestFree;
};
void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.label; }

class CharacterBarNearest : public CharacterBarTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(CharacterBarNearest, NearestSlotsKeepTheFirstOfEqualsAndSkipTakenOnes) {
  const NearestCase& c = GetParam();
  SceneObject& probe = runtime_.scene().createObject("Probe");
  // The probe shares the bar's y, and the bar rests at x 0, so the distances to the slots depend
  // on x alone and can be read off the slot positions.
  probe.setPosition({c.x, barObject()->position().y, 0});
  // Any child makes a slot count as taken, so an empty object is enough to fill the last free one.
  if (c.fillSlot1) runtime_.scene().createObject("Extra", slot(1));
  EXPECT_EQ(bar_->FindTheNearestChildPoint(probe), c.nearestPoint);
  EXPECT_EQ(bar_->FindTheNearestChild_WithoutParent(probe), c.nearestFree);
  EXPECT_EQ(bar_->nearestEmptyStandingPoint(probe), slot(c.nearestFree));
}

// At -2 the slots at -4 and 0 are both 2 away and the lower index wins. At 7 the nearest is slot 4
// at 8, but with every slot taken the search for a free one answers 0, so callers get slot 0
// although someone stands there.
INSTANTIATE_TEST_SUITE_P(Points, CharacterBarNearest,
                         ::testing::Values(NearestCase{"on_the_free_slot", -4, false, 1, 1},
                                           NearestCase{"on_a_taken_slot", 4, false, 3, 1},
                                           NearestCase{"halfway_goes_to_the_lower_index", -2, false, 1, 1},
                                           NearestCase{"every_slot_taken_answers_slot_0", 7, true, 4, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CharacterBarTest, ABarWithoutSlotsLeavesTheCharacterToTheItemMover) {
  open();
  // Emptied after the opening, so the bar is open and under the finger but has no place to offer.
  bar_->arrayOfStandingPoints.clear();
  EXPECT_EQ(bar_->nearestEmptyStandingPoint(*character("Eve")), nullptr);
  press({3, 1, 0});
  moveTo({-4, kClosedBarY, 0});
  lift({-4, kClosedBarY, 0});
  // Eve is still selected right after the release, unlike when the bar takes a drop at once. The
  // item mover then lands her within the following 0.1 s.
  EXPECT_EQ(ItemMover::selectedItem.get(), character("Eve"));  // not taken by the bar
  runtime_.runSeconds(0.1);
  EXPECT_FALSE(ItemMover::selectedItem);
  EXPECT_NE(character("Eve")->parent(), slot(1));
}

// Both cases end with the Tray at home, so its position cannot tell who sent it there. The number
// of touch-ended events can: 0 when the bar takes the release, 1 when the item mover does.
struct PropDropCase {
  const char* label;
  Vec3 releaseAt;
  int landings;  // touch-ended events: raised only when the item mover lands the prop
};
void PrintTo(const PropDropCase& c, std::ostream* out) { *out << c.label; }

class CharacterBarPropDrop : public CharacterBarTest, public ::testing::WithParamInterface<PropDropCase> {};

TEST_P(CharacterBarPropDrop, APropReleasedOverTheOpenBarGoesHomeInsteadOfLanding) {
  const PropDropCase& c = GetParam();
  open();
  SceneObject* tray = find("Tray");
  int ended = 0;
  tray->getComponent<Interactable>()->OnTouchEnded.subscribe([&ended] { ++ended; });
  press({-3, 1, 0});
  ASSERT_EQ(ItemMover::selectedItem.get(), tray);
  moveTo(c.releaseAt);
  // Slot 1 stays free and nobody steps aside, since the held object is a prop and not a character.
  EXPECT_EQ(slotNames(), (std::vector<std::string>{"Ann", "-", "Ben", "Cat", "Dan"}));  // no room made
  lift(c.releaseAt);
  runtime_.runSeconds(0.1);
  EXPECT_EQ(ended, c.landings);
  EXPECT_EQ(tray->parent(), nullptr);
  EXPECT_EQ(tray->position(), Vec3(-3, 1, 0));
  // Its own place points take props again, whoever sent it home.
  EXPECT_TRUE(tray->getComponent<Collider2D>()->enabled());
  EXPECT_FALSE(CameraController::stop);
}

INSTANTIATE_TEST_SUITE_P(Drops, CharacterBarPropDrop,
                         ::testing::Values(PropDropCase{"over_the_bar", {-4, kClosedBarY, 0}, 0},
                                           PropDropCase{"in_the_scene", {-3, 3, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ScrollingOffCase {
  const char* label;
  float barScale;
};
void PrintTo(const ScrollingOffCase& c, std::ostream* out) { *out << c.label; }

// Holds back the first tick, as the bar's flag and scale must be set before it starts.
class CharacterBarScrollingOff : public CharacterBarTest,
                                 public ::testing::WithParamInterface<ScrollingOffCase> {
 protected:
  CharacterBarScrollingOff() : CharacterBarTest(false) {}
};

TEST_P(CharacterBarScrollingOff, TheBarIsAsWideAsTheViewAndStaysPut) {
  const ScrollingOffCase& c = GetParam();
  bar_->isScrollingOff = true;
  barObject()->setLocalScale({c.barScale, c.barScale, 1});
  runtime_.tick();
  auto* sprite = barObject()->getComponent<SpriteRenderer>();
  // The bar clears the flag itself during its first tick, so a cleared flag shows the request has
  // been carried out.
  EXPECT_FALSE(bar_->isScrollingOff);
  EXPECT_EQ(sprite->drawMode, SpriteDrawMode::Sliced);
  // The width is checked in world units for both scales: 2 x 9.102 = 18.204. A width that left out
  // the bar's scale of 1.5 would come to 27.307. With half the bar equal to half the view, both
  // scroll limits become 0.
  EXPECT_NEAR(sprite->bounds().w, 2 * kHalfView, 1e-3);
  EXPECT_NEAR(bar_->minimumBarX(), 0, 1e-3);
  EXPECT_NEAR(bar_->maximumBarX(), 0, 1e-3);

  open();
  // Reads the y from the bar instead of using kClosedBarY, which holds for a height of 2 and not
  // for a scaled bar.
  Vec3 on{-6, barObject()->position().y, 0};
  press(on);
  moveTo({-3, on.y, 0});
  EXPECT_NEAR(barObject()->localPosition().x, 0, 1e-3);
  // Nothing to scroll: no arrow invites the child to.
  EXPECT_FALSE(find("Hud/LeftArrow")->activeSelf());
  EXPECT_FALSE(find("Hud/RightArrow")->activeSelf());
  lift({-3, on.y, 0});
}

INSTANTIATE_TEST_SUITE_P(Bars, CharacterBarScrollingOff,
                         ::testing::Values(ScrollingOffCase{"unscaled", 1}, ScrollingOffCase{"scaled", 1.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Broken bars, each written to a temporary folder (the fixture folder holds scenes that load):
// the panel button, then the bar.
TEST(CharacterBarContent, ABrokenBarIsReportedWhenTheSceneLoads) {
  // The button and bar fields are JSON fragments put into a common scene frame; scene serves as
  // both the scene's name and the file's name.
  struct Case {
    const char* scene;
    const char* button;
    const char* bar;
    const char* message;
  };
  const char* const kButton = R"([{ "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" }])";
  // The Hud is objects[0], so the bar is reported as objects[1]. The controller is components[0]
  // where the sprite is left out and components[1] where it follows one. In the last case the
  // second standing point is null, hence index 1.
  const Case cases[] = {
      {"bar_no_sprite", kButton,
       R"({ "name": "CharacterBar", "components": [
            { "type": "CharacterBarController", "characterPanelTransform": "Hud/PanelButton" }] })",
       "objects[1].components[0]: \"CharacterBar\" CharacterBarController: the bar needs its own "
       "SpriteRenderer"},
      {"bar_no_button", R"([{ "type": "RectTransform" }, { "type": "Image" }])",
       R"({ "name": "CharacterBar", "components": [{ "type": "SpriteRenderer", "sprite": "render_white.svg" },
            { "type": "CharacterBarController", "characterPanelTransform": "Hud/PanelButton" }] })",
       "objects[1].components[1]: \"CharacterBar\" CharacterBarController: characterPanelTransform: the "
       "panel "
       "button must be set and carry a Button"},
      {"bar_missing_point", kButton,
       R"({ "name": "CharacterBar", "components": [{ "type": "SpriteRenderer", "sprite": "render_white.svg" },
            { "type": "CharacterBarController", "characterPanelTransform": "Hud/PanelButton",
              "arrayOfStandingPoints": ["CharacterBar/Slot0", null] }],
            "children": [{ "name": "Slot0" }] })",
       "objects[1].components[1]: \"CharacterBar\" CharacterBarController: arrayOfStandingPoints[1] is not "
       "set"},
  };
  // The process id in the folder name keeps test processes running at the same time from writing
  // over each other's scenes.
  const auto dir = std::filesystem::temp_directory_path() / ("playtown-bar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    const auto file = dir / (std::string(c.scene) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(file) << R"({"scene": ")" << c.scene << R"(", "objects": [)"
                        << R"({ "name": "Hud", "components": [{ "type": "Canvas" }], "children": [)"
                        << R"({ "name": "PanelButton", "components": )" << c.button << "}]}, " << c.bar
                        << "]}";
    Runtime runtime(playtown::testing::fixtureOptions());
    SceneLoadError error;
    // EXPECT lets the loop go on to the other cases and reach the removal of the folder even when
    // one fails.
    EXPECT_FALSE(runtime.loader().loadFile(file, error)) << c.scene;
    const std::string text = error.describe();
    // Searches for the file name and message inside the text, so whatever else describe adds
    // around them, such as the temporary folder, does not matter.
    EXPECT_NE(text.find(std::string(c.scene) + ".json: " + c.message), std::string::npos) << text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace playtown
