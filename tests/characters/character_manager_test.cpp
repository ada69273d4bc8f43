/*
 * Loads the character_landing scene and checks where a character ends up when it is let go: on a
 * seat point, in an area, on the ground, at its drag start or back in the bar. Most tests go
 * through release(), which sets the static drag start, detaches and places the character, and
 * calls InteractedWith(). Parent and flags are checked straight after that call, while positions
 * reached by a timed move are checked only after runSeconds(). Later suites cover drawing order,
 * clothes kept in the preferences, and the load errors of characters that lack a hand or other
 * holder.
 */
#include "characters/character_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "characters/item_mover.h"
#include "core/draw_order.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

using namespace playtown;

namespace {

// A bar with standing points and nothing else: what a character asks of the character bar.
class StandInBar : public Component, public CharacterBarSlots {
 public:
  std::vector<SceneObject*> slots;
  float characterScalingUpFactor() const override { return 0.7f; }
  // A taken slot counts as 100 away, and the strict comparison with the starting 100 means it
  // never wins. Equal distances go to the earlier slot. When no slot is free the first one is
  // returned although it is taken, and null comes back only when there are no slots at all.
  SceneObject* nearestEmptyStandingPoint(SceneObject& character) override {
    SceneObject* best = nullptr;
    float bestDistance = 100;
    for (SceneObject* slot : slots) {
      float d = slot->childCount() ? 100 : distance(slot->position(), character.position());
      if (d < bestDistance) best = slot, bestDistance = d;
    }
    return best ? best : (slots.empty() ? nullptr : slots.front());
  }

 protected:
  void awake() override { publish(*this, *this); }
};

class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.addSystem(std::make_unique<PhysicsWorld>());
    SceneLoadError error;
    ASSERT_TRUE(runtime.loadScene("character_landing", &error)) << error.describe();
    // One tick lets the components start, so tests can read the hands without ticking again.
    runtime.tick();
    // Dropping the lines written during loading makes logged() count only what the test itself
    // causes.
    logSink().clear();
  }

  // A missing path fails the test by name and yields a placeholder object, so the reference
  // returned is valid either way.
  SceneObject& at(const char* path) {
    SceneObject* o = scene.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : scene.createObject("Missing");
  }
  // The path must name an object that carries a CharacterManager, because the component pointer is
  // dereferenced directly.
  CharacterManager& character(const char* path) { return *at(path).getComponent<CharacterManager>(); }

  // What the item mover leaves behind: the character picked up at dragStart, detached and let go
  // at `at`.
  static void release(CharacterManager& c, Vec3 at, Vec3 dragStart) {
    // The drag start has to be in place before InteractedWith(), which falls back on it when
    // nothing catches the character. It is static, so each release sets it afresh.
    ItemMover::previousPosition = dragStart;
    // With the old parent gone first, a parent seen after the release can only come from the
    // landing.
    c.object().setParent(nullptr);
    c.object().setPosition(at);
    c.InteractedWith();
  }

  // Lists each sorting layer once, in the order first met. A result with a single entry therefore
  // proves that all the sprites found share that layer.
  static std::vector<std::string> layers(const SceneObject& o) {
    std::vector<std::string> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true))
      if (std::find(out.begin(), out.end(), s->sortingLayerName) == out.end())
        out.push_back(s->sortingLayerName);
    return out;
  }
  // Counts lines whose whole text equals the argument; a line that merely contains it does not
  // count.
  static int logged(std::string_view text) {
    return static_cast<int>(std::count_if(logSink().lines().begin(), logSink().lines().end(),
                                          [&](const LogLine& l) { return l.text == text; }));
  }
  static void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }

  // The runtime must be declared before the scene reference, since members are initialised in
  // declaration order and the reference is taken from the runtime.
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();
};

TEST_F(CharacterTest, StartFindsTheHandsByBoneName) {
  CharacterManager& mia = character("Mia");
  ASSERT_EQ(mia.arrayOfHands.size(), 2u);
  // The order is fixed: index 0 is the left hand and index 1 the right. Other tests here rely on
  // it when they put things in the left hand.
  EXPECT_EQ(mia.arrayOfHands[0].get(), scene.find("Mia/Body/LeftArm_3/LeftHand"));
  EXPECT_EQ(mia.arrayOfHands[1].get(), scene.find("Mia/Body/RightArm_3/RightHand"));
  EXPECT_TRUE(mia.isCharacter());
  EXPECT_TRUE(mia.isInCharacterBar);
}

// Landing on a seat has two stages. The parent, the hands and the flags change inside
// InteractedWith(), while the position and the OnObjectPlaced event follow when the move ends,
// within 0.3 s.
TEST_F(CharacterTest, SeatsOnTheFreePointOfASeat) {
  CharacterManager& mia = character("Mia");
  PlacingObjectData& chair = *at("Chair").getComponent<PlacingObjectData>();
  std::vector<SceneObject*> placed;
  chair.OnObjectPlaced.subscribe([&](SceneObject* point) { placed.push_back(point); });
  mia.arrayOfHands[0]->setActive(false);  // the bar hides the hands

  release(mia, {-9.1f, 0.1f, 0}, {0, -1.9f, 0});
  EXPECT_EQ(mia.object().parent(), scene.find("Chair/Right"));
  EXPECT_TRUE(mia.arrayOfHands[0]->activeSelf());
  EXPECT_FALSE(mia.isInCharacterBar);
  EXPECT_FALSE(mia.isOnGround);
  EXPECT_EQ(mia.lastInteractedWithObject.get(), &chair.object());
  EXPECT_TRUE(placed.empty());  // raised when the move arrives

  runtime.runSeconds(0.3);
  expectNear(mia.object().position(), scene.find("Chair/Right")->position());
  EXPECT_EQ(placed, (std::vector<SceneObject*>{scene.find("Chair/Right")}));
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 20);
  EXPECT_EQ(layers(mia.object()), (std::vector<std::string>{"Default_Layer"}));
}

TEST_F(CharacterTest, FullSeatWithGroundBelowEndsOnTheGround) {
  CharacterManager& mia = character("Mia");
  release(mia, {-6, 0.1f, 0}, {0, -1.9f, 0});
  // The line logged once shows that the seat was found and rejected, not simply missed by the
  // release point.
  EXPECT_EQ(logged("We raycasted and get an area with points or nor.."), 1);  // the seat, passed over
  runtime.runSeconds(0.6);
  EXPECT_EQ(mia.object().parent(), nullptr);
  EXPECT_TRUE(mia.isOnGround);
  EXPECT_NEAR(mia.object().position().x, -6, 1e-4f);
  EXPECT_NEAR(mia.object().position().y, at("Ground").position().y, 1e-4f);
  EXPECT_EQ(scene.find("Seat/Point")->childCount(), 1);  // only the pillow
}

TEST_F(CharacterTest, AreaWithoutPointsKeepsTheCharacterWhereItWasReleased) {
  CharacterManager& mia = character("Mia");
  // Starting from an order and layer that differ from the expected 40 and Default_Layer makes sure
  // the landing is what sets them.
  mia.ChangeMySortingOrderAccordingToPlace(90, "Drag_Layer");  // as carried by the finger
  release(mia, {-2.3f, 0.2f, 0}, {0, -1.9f, 0});
  EXPECT_EQ(logged("Object is dragged inside an area"), 1);
  EXPECT_EQ(mia.object().parent(), scene.find("Rug"));
  expectNear(mia.object().position(), {-2.3f, 0.2f, 0});
  EXPECT_EQ(mia.object().localScale(), mia.originalScale);
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 40);
  EXPECT_EQ(layers(mia.object()), (std::vector<std::string>{"Default_Layer"}));
  EXPECT_EQ(mia.lastInteractedWithObject.get(), scene.find("Rug"));
  // A second later the position is unchanged, so no delayed slide was started.
  runtime.runSeconds(1);
  expectNear(mia.object().position(), {-2.3f, 0.2f, 0});
}

TEST_F(CharacterTest, AreaFoundBelowMakesTheCharacterSlideStraightDown) {
  CharacterManager& mia = character("Mia");
  // The release is off the z = 0 plane on purpose: the slide keeps x at 3.4 but must bring z from
  // 0.7 to 0 as well as y from 0.5 to -1.5.
  release(mia, {3.4f, 0.5f, 0.7f}, {0, -1.9f, 0});
  EXPECT_EQ(mia.object().parent(), scene.find("Shelf"));
  EXPECT_EQ(mia.lastInteractedWithObject.get(), scene.find("Shelf"));
  runtime.runSeconds(0.25);
  EXPECT_NEAR(mia.object().position().x, 3.4f, 1e-4f);
  EXPECT_GT(mia.object().position().y, -1.5f);  // still on its way
  // The area's order of 50 is applied on arrival, not when the parent is set.
  EXPECT_NE(mia.GetLowesetSortingOrder(), 50);
  runtime.runSeconds(0.3);
  expectNear(mia.object().position(), {3.4f, -1.5f, 0});
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 50);
  EXPECT_FALSE(mia.isOnGround);
}

TEST_F(CharacterTest, CharacterWhoseAnimationAnItemDrivesOnlySettlesOnTheGround) {
  CharacterManager& mia = character("Mia");
  mia.isAllowToChangeAnimation = false;
  release(mia, {-2.3f, 0.2f, 0}, {0, -1.9f, 0});  // over the rug, which would take it
  // The same release point puts the character on the rug in the test above; here the cleared flag
  // alone leaves it without a parent.
  EXPECT_EQ(mia.object().parent(), nullptr);
  runtime.runSeconds(0.6);
  EXPECT_NEAR(mia.object().position().y, at("Ground").position().y, 1e-4f);
  EXPECT_TRUE(mia.isOnGround);
}

struct MidAirCase {
  const char* name;
  Vec3 dragStart;
  bool landsOnGround;  // the landing at the drag start finds ground
  // For example, a release at (6, 4) fails and logs once. A drag start at (-4, -1.9) then finds
  // ground, giving 1, while one at (6, 5) fails too, giving 2, and no third attempt follows.
  int retries;         // "Here" lines: one per failed landing, the retry bounded to one
};
// GoogleTest calls this to print the parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const MidAirCase& c, std::ostream* out) { *out << c.name; }

class CharacterMidAirRelease : public CharacterTest, public ::testing::WithParamInterface<MidAirCase> {};

TEST_P(CharacterMidAirRelease, GoesBackToWhereTheDragBegan) {
  const MidAirCase& c = GetParam();
  CharacterManager& mia = character("Mia");
  // A tilt of 25 degrees makes the later check for 0 prove that going back also straightens the
  // character.
  mia.object().setLocalEulerAngles({0, 0, 25});
  release(mia, {6, 4, 0}, c.dragStart);
  EXPECT_EQ(logged("Here"), c.retries);
  EXPECT_EQ(mia.object().parent(), nullptr);
  // No time is run before this check, so the return to the drag start must happen within
  // InteractedWith() itself.
  expectNear(mia.object().position(), c.dragStart);
  EXPECT_EQ(mia.object().eulerAngles().z, 0);
  EXPECT_EQ(mia.isOnGround, c.landsOnGround);
  EXPECT_FALSE(mia.isInCharacterBar);
  if (c.landsOnGround) {
    // The order follows the height of the drag start, where the character stands now, and not the
    // release height of 4.
    EXPECT_EQ(mia.GetLowesetSortingOrder(), depthOrder(360, c.dragStart.y));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterMidAirRelease,
                         ::testing::Values(MidAirCase{"DragBeganOnTheGround", {-4, -1.9f, 0}, true, 1},
                                           MidAirCase{"DragBeganInMidAir", {6, 5, 0}, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class CharacterBarReturn : public CharacterTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because it loads the scene that the bar is then added to.
    CharacterTest::SetUp();
    SceneObject& barObject = scene.createObject("Bar");
    // The slots are children with local y = 0, so they stand at world y = -6.5, at x = -2, 0 and
    // 2.
    barObject.setLocalPosition({0, -6.5f, 0});
    StandInBar& stand = barObject.addComponent<StandInBar>();
    for (float x : {-2.0f, 0.0f, 2.0f}) {
      SceneObject& slot = scene.createObject("Slot", &barObject);
      slot.setLocalPosition({x, 0, 0});
      stand.slots.push_back(&slot);
    }
    bar = &stand;
  }
  // Points at a component held by its scene object; the fixture does not own it.
  StandInBar* bar = nullptr;
};

TEST_F(CharacterBarReturn, MidAirReleaseOfADragFromTheBarGoesToTheNearestEmptySlot) {
  CharacterManager& mia = character("Mia");
  SceneObject& ben = at("Ben");
  ben.setParent(bar->slots[1]);  // the nearest slot is taken
  // Held in the left hand and put on the body.
  SceneObject& cup = at("Cup");
  cup.setParent(mia.arrayOfHands[0]->child(0));
  SceneObject& sticker = at("Sticker");
  sticker.setParent(mia.Balley->child(0));

  // From the drag start at x = 0.1 the slots are 2.1, 0.1 and 1.9 away. The middle one is taken,
  // so the right one at 1.9 wins over the left one at 2.1.
  release(mia, {6, 4, 0}, {0.1f, -6.5f, 0});
  EXPECT_EQ(mia.object().parent(), bar->slots[2]);
  EXPECT_EQ(mia.object().localPosition(), (Vec3{0, 0, 0}));
  // The bar's factor of 0.7 applies to x and y only; z stays 1.
  EXPECT_EQ(mia.object().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_TRUE(mia.isInCharacterBar);
  EXPECT_EQ(layers(mia.object()), (std::vector<std::string>{"Character_Layer"}));
  EXPECT_EQ(mia.GetLowesetSortingOrder(), mia.initSortingOrder);
  // Going back to the bar is not a failed landing, so the retry at the drag start never comes into
  // play.
  EXPECT_EQ(logged("Here"), 0);
  // The held items went home.
  EXPECT_EQ(cup.parent(), nullptr);
  expectNear(cup.position(), {8, -1.9f, 0});
  EXPECT_EQ(sticker.parent(), nullptr);
  expectNear(sticker.position(), {9, -1.9f, 0});
  EXPECT_EQ(mia.arrayOfHands[0]->child(0)->childCount(), 0);
  // Put away as the bar puts away a character dropped on it: hands hidden, nothing to drop on.
  for (const auto& hand : mia.arrayOfHands) EXPECT_FALSE(hand->activeSelf());
  for (PlacingObjectData* holder : mia.object().getComponentsInChildren<PlacingObjectData>(true))
    if (auto* collider = holder->object().getComponent<Collider2D>()) {
      EXPECT_FALSE(collider->enabled()) << holder->object().path();
    }
}

// The bar sits just below the place's background, wherever that ends: in a place whose
// background reaches down to y = -8, a drag that began at -6.5 began in the room.
TEST_F(CharacterBarReturn, TheBarBeginsBelowThePlacesOwnBackground) {
  // The bounds are static and outlive this test, so they are put back at the end. The checks in
  // between use EXPECT, which carries on after a failure and so still reaches that line.
  const Rect kept = MainScript::bgBounds;
  // The corner at y = -8 with a height of 16 spans -8 to 8, which takes in the drag start at -6.5.
  MainScript::bgBounds = Rect{-12, -8, 24, 16};
  CharacterManager& mia = character("Mia");
  release(mia, {6, 4, 0}, {0.1f, -6.5f, 0});
  EXPECT_FALSE(mia.isInCharacterBar);
  EXPECT_EQ(mia.object().parent(), nullptr);
  MainScript::bgBounds = kept;
}

TEST_F(CharacterBarReturn, BarPutsTheCharacterBackAtBarScaleAndLayer) {
  CharacterManager& mia = character("Mia");
  // Flags, order and layer all start out opposite to what is expected, so each check depends on
  // ResetToCharacterBar().
  mia.isOnGround = true;
  mia.isInCharacterBar = false;
  mia.ChangeMySortingOrderAccordingToPlace(300, "Drag_Layer");
  mia.object().setParent(bar->slots[0]);
  mia.ResetToCharacterBar();
  EXPECT_FALSE(mia.isOnGround);
  EXPECT_TRUE(mia.isInCharacterBar);
  EXPECT_EQ(mia.GetLowesetSortingOrder(), mia.initSortingOrder);
  EXPECT_EQ(layers(mia.object()), (std::vector<std::string>{"Character_Layer"}));
  EXPECT_EQ(mia.object().localScale(), (Vec3{0.7f, 0.7f, 1}));
}

TEST_F(CharacterTest, DragFromTheBarInAPlaceWithoutABarStaysAtTheDragStart) {
  CharacterManager& mia = character("Mia");
  // The drag start lies in the bar's zone, but this fixture creates no bar, so there is no slot to
  // go to and the character stays at that point without a parent.
  release(mia, {6, 4, 0}, {1, -6, 0});
  EXPECT_EQ(mia.object().parent(), nullptr);
  expectNear(mia.object().position(), {1, -6, 0});
}

struct StandingCase {
  const char* name;
  float apart;            // how far the second character lands from the first
  bool drawsAbove;        // the second counts the first one's highest order
  bool sameName = false;  // the second is named like the first, as a copy of it is
};
void PrintTo(const StandingCase& c, std::ostream* out) { *out << c.name; }

class CharacterDepth : public CharacterTest, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(CharacterDepth, SecondCharacterToLandOnAnotherDrawsAboveIt) {
  const StandingCase& c = GetParam();
  CharacterManager& mia = character("Mia");
  CharacterManager& ben = character("Ben");
  // The rename comes after both lookups, since "Mia" would no longer single out one object by
  // path. It checks that a character of the same name still counts as another one.
  if (c.sameName) ben.object().setName("Mia");
  // The order of a character standing alone at this height, used as the base for both branches.
  const int plain = depthOrder(360, -1.9f);
  release(mia, {0, -1.9f, 0}, {0, -1.9f, 0});
  EXPECT_TRUE(mia.isOnGround);
  EXPECT_EQ(mia.GetLowesetSortingOrder(), plain);
  release(ben, {c.apart, -1.9f, 0}, {12, -1.9f, 0});
  EXPECT_EQ(ben.object().parent(), nullptr);
  if (c.drawsAbove) {
    // The second character's lowest order is the first one's highest plus its own plain order, so
    // none of its sprites falls between those of the first.
    EXPECT_EQ(ben.GetLowesetSortingOrder(), mia.GetHighestSortingOrder() + plain);
    // Landing again, the first one now draws above the second.
    release(mia, {0, -1.9f, 0}, {0, -1.9f, 0});
    EXPECT_GE(mia.GetLowesetSortingOrder(), ben.GetHighestSortingOrder());
  } else {
    EXPECT_EQ(ben.GetLowesetSortingOrder(), plain);
  }
}

// The cases place the limit for standing on another character between 0.05 and 0.3 units;
// ThreeTenthsApart must get the plain order. The names become part of the test names, so they must
// be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterDepth,
                         ::testing::Values(StandingCase{"ExactlyOnIt", 0, true},
                                           StandingCase{"WithinATenth", 0.05f, true},
                                           StandingCase{"ThreeTenthsApart", 0.3f, false},
                                           StandingCase{"OnACharacterOfTheSameName", 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, DressAndTrousersShowExactlyOneAndTheDressIsRemembered) {
  CharacterManager& mia = character("Mia");
  // As a control wired in the scene file calls it.
  ASSERT_TRUE(callOperation(mia, "ChangeMyDressTo", Value(2)));
  // The dress worn at the start is a separate object outside Dresses, so it has to be hidden along
  // with the unchosen ones. Index 2 counts from zero through Red, Green and Blue.
  EXPECT_FALSE(scene.find("Mia/Body/Dress")->activeSelf());
  EXPECT_FALSE(scene.find("Mia/Body/Dresses/Red")->activeSelf());
  EXPECT_FALSE(scene.find("Mia/Body/Dresses/Green")->activeSelf());
  EXPECT_TRUE(scene.find("Mia/Body/Dresses/Blue")->activeSelf());
  // The keys begin with the character's name, which keeps one character's choice apart from
  // another's; Ben has no key after Mia changes.
  EXPECT_EQ(runtime.preferences().getInt("MiaDressChanged"), 1);
  EXPECT_EQ(runtime.preferences().getInt("MiaDressIndex"), 2);
  EXPECT_FALSE(runtime.preferences().hasKey("BenDressChanged"));

  ASSERT_TRUE(callOperation(mia, "ChangeMyPantTo", Value(1)));
  EXPECT_FALSE(scene.find("Mia/Body/Pants/Short")->activeSelf());
  EXPECT_TRUE(scene.find("Mia/Body/Pants/Long")->activeSelf());
  // Changing the trousers must leave the chosen dress alone.
  EXPECT_TRUE(scene.find("Mia/Body/Dresses/Blue")->activeSelf());

  // A control wired to a dress the character does not have changes nothing.
  mia.ChangeMyDressTo(3);
  // Together with the 3 above, this tries both ends of the range: one past the last dress and one
  // before the first trousers.
  mia.ChangeMyPantTo(-1);
  EXPECT_TRUE(scene.find("Mia/Body/Dresses/Blue")->activeSelf());
  EXPECT_TRUE(scene.find("Mia/Body/Pants/Long")->activeSelf());
  // The refused index 3 must not be stored either, or the remembered dress would no longer match
  // the one shown.
  EXPECT_EQ(runtime.preferences().getInt("MiaDressIndex"), 2);
}

struct ContentCase {
  const char* scene;
  const char* room;   // the children of "Room"
  const char* where;  // the file and JSON path the error names
  const char* names;  // what the message says
};
void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.scene; }

class CharacterContent : public ::testing::TestWithParam<ContentCase> {};

// The broken scenes are written to a temporary folder: the fixture folder holds scenes that load.
TEST_P(CharacterContent, CharacterWithoutItsHoldersDoesNotLoad) {
  const ContentCase& c = GetParam();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("playtown-characters-" + std::to_string(::getpid()) + "-" + c.scene);
  // The process id and scene name in the folder name keep test processes running side by side from
  // writing to or deleting each other's files.
  std::filesystem::create_directories(dir);
  const auto file = dir / (std::string(c.scene) + ".json");
  // The stream is a temporary that closes at the end of this statement, so the whole file is
  // written before the loader opens it. The room text goes in unquoted as the JSON array of
  // children.
  std::ofstream(file) << R"({"scene": ")" << c.scene << R"(", "objects": [{"name": "Room", "children": )"
                      << c.room << "}]}";
  Runtime runtime{playtown::testing::fixtureOptions()};
  SceneLoadError error;
  EXPECT_FALSE(runtime.loader().loadFile(file, error));
  // The folder goes before the text checks; the error object already holds what they need.
  std::filesystem::remove_all(dir);
  const std::string text = error.describe();
  EXPECT_NE(text.find(c.where), std::string::npos) << text;
  // The message must name the object's path and the component type before the reason, so that an
  // author can find the broken character.
  EXPECT_NE(text.find("\"Room/Mia\" CharacterManager: " + std::string(c.names)), std::string::npos) << text;
  // A template's character also names the scene that uses it.
  EXPECT_NE(text.find(std::string(c.scene) + ".json"), std::string::npos) << text;
}

// Each case breaks one requirement: a renamed arm that the automatic search misses, a right hand
// without a holder, a null Balley, a character with no hands, and an empty hand list. The expected
// texts may be cut short, since they are matched as substrings.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterContent,
    ::testing::Values(
        ContentCase{"character_no_hand",
                    R"([{ "template": "character_kid", "name": "Mia",
                          "overrides": { "Body/LeftArm_3": { "name": "LeftArm_2" } } }])",
                    "character_kid.json: object.components[0]",
                    "the left hand (arrayOfHands[0]) is not set (AutoGetParts looks for"},
        ContentCase{"character_bare_hand",
                    R"([{ "template": "character_kid", "name": "Mia",
                          "overrides": { "": { "CharacterManager": { "AutoGetParts": false,
                            "arrayOfHands": ["Room/Mia/Body/LeftArm_3/LeftHand", "Room/Mia/Body/Dress"] } } } }])",
                    "character_kid.json: object.components[0]",
                    "the right hand (arrayOfHands[1]) (\"Dress\") has no PlacingObjectData"},
        ContentCase{"character_no_balley",
                    R"([{ "template": "character_kid", "name": "Mia",
                          "overrides": { "": { "CharacterManager": { "Balley": null } } } }])",
                    "character_kid.json: object.components[0]", "Balley is not set"},
        ContentCase{
            "character_handless",
            R"([{ "name": "Mia", "tag": "Character", "components": [{ "type": "CharacterManager" }] }])",
            "character_handless.json: objects[0].children[0].components[0]",
            "the left hand (arrayOfHands[0]) is not set"},
        ContentCase{
            "character_empty_hands",
            R"([{ "name": "Mia", "components": [{ "type": "CharacterManager", "arrayOfHands": [] }] }])",
            "character_empty_hands.json: objects[0].children[0].components[0]",
            "arrayOfHands holds 0 entries; a character has two hands"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
