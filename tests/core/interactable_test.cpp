/*
 * Checks how a prop built on Interactable records its home, shifts its sorting orders, raises
 * touch events, runs its loop sound and picks a place point. The fixture owns a runtime. Tests
 * build props in its scene or load a small one, tick so that the props start, then call the prop
 * and read its sprites, canvases, parent and sources. Values taken at creation can be read before
 * the first tick, those taken at start only after it. Table-driven tests share one runtime, so
 * each case destroys its objects and ticks before the next begins.
 */
#include "core/interactable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/placing_object_data.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "support/probes.h"

using namespace playtown;

namespace {

// Stands in for a character: the depth order treats it as one.
class StandInCharacter : public Interactable {
 public:
  bool isCharacter() const override { return true; }
};

class InteractableTest : public ::testing::Test {
 protected:
  Runtime runtime{playtown::testing::fixtureOptions()};
  // Must stay declared after runtime: members are initialised in declaration order, and this
  // reference is taken from it.
  Scene& scene = runtime.scene();

  SpriteRenderer& sprite(SceneObject& o, int order, std::string layer = "Default") {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = runtime.assets().get<Sprite>("dot.svg");
    s.setSortingOrder(order);
    s.sortingLayerName = std::move(layer);
    return s;
  }
  // Builds a prop with one sprite per entry of orders: the first sits on the prop itself, the
  // others on children named after it, so "Cup" with three orders gets CupPart1 and CupPart2. An
  // empty list gives a prop without sprites.
  template <class T = Interactable>
  T& prop(const std::string& name, Vec3 position, std::vector<int> orders, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.setLocalPosition(position);
    for (std::size_t i = 0; i < orders.size(); ++i)
      sprite(i == 0 ? o : scene.createObject(name + "Part" + std::to_string(i), &o), orders[i]);
    // The component comes last because it records its position and sorting layer at creation;
    // added earlier, it would miss the values set above.
    return o.addComponent<T>();
  }
  // Inactive sprites are included, and the prop's own order comes first, followed by those of its
  // parts in creation order.
  static std::vector<int> orders(const SceneObject& o) {
    std::vector<int> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingOrder());
    return out;
  }
};

TEST_F(InteractableTest, CreationAndStartRecordTheHomeOfTheProp) {
  SceneObject& shelf = scene.createObject("Shelf");
  auto& cup = prop("Cup", {1, 2, 0}, {6, 4}, &shelf);
  cup.object().setLocalScale({0.5f, 0.5f, 1});
  cup.object().setLocalEulerAngles({0, 0, 30});
  cup.object().getComponent<SpriteRenderer>()->sortingLayerName = "Default_Layer";
  cup.isAllowToDrag = false;
  EXPECT_EQ(cup.object().layerName(), "InteractableObject");
  EXPECT_EQ(cup.originalPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(cup.initSortingLayer, "Default");

  runtime.tick();
  EXPECT_EQ(cup.initParent.get(), &shelf);
  EXPECT_EQ(cup.originalRotation.z, 30);
  // The home order is the lowest in the prop, 4 on the part, not the 6 on the prop's own sprite.
  EXPECT_EQ(cup.initSortingOrder, 4);
  // Start reads the layer again: it was "Default" at creation and was changed before the tick.
  EXPECT_EQ(cup.initSortingLayer, "Default_Layer");
  EXPECT_TRUE(cup.initAllowToDrag);  // taken at creation, before the change above
  // The width of the drawn bounds: 0.32 x 0.16 (64 x 32 px at 100 px per unit, scaled by 0.5),
  // turned by 30 degrees.
  EXPECT_NEAR(cup.boundsArea, 0.32f * std::cos(30 * kDegToRad) + 0.16f * std::sin(30 * kDegToRad), 1e-5f);
  // Half the height of a 720-pixel screen; the depth order is counted from this value.
  EXPECT_FLOAT_EQ(cup.screenHeightFromCenter, 360);

  // The three re-basing operations.
  cup.object().setParent(nullptr);
  // Together the three calls make the present state the new home: not draggable, no parent, on the
  // ground. None of them moves the prop back to the shelf.
  cup.InitialzeDrag();
  cup.InitialzeTransform();
  cup.isOnGround = true;
  cup.ResetTransform();
  EXPECT_FALSE(cup.initAllowToDrag);
  EXPECT_EQ(cup.originalPosition, cup.object().position());
  EXPECT_FALSE(cup.initParent);
  EXPECT_TRUE(cup.initIsOnGround);
}

// Changes everything the home record covers, then expects a single ResetMe to undo it all: parent,
// local position, scale, orders, layer and both flags.
TEST_F(InteractableTest, GoingHomeRestoresTheHomeRecord) {
  SceneObject& shelf = scene.createObject("Shelf");
  shelf.setLocalPosition({5, 5, 0});
  auto& cup = prop("Cup", {1, 2, 0}, {6, 8}, &shelf);
  runtime.tick();

  // Picked up and carried off: no parent, scaled by its height, dragged orders, not draggable.
  cup.object().setParent(nullptr);
  cup.object().setPosition({-3, -3, 0});
  cup.object().setLocalScale({0.4f, 0.4f, 1});
  // The lowest order, 6, becomes 90, so the sprites stand at 90 and 92 until the reset brings them
  // back to 6 and 8.
  cup.ChangeMySortingOrderAccordingToPlace(90, "Drag_Layer");
  cup.isAllowToDrag = false;
  cup.isOnGround = true;
  cup.ResetMe();
  EXPECT_EQ(cup.object().parent(), &shelf);
  // The shelf stands at (5, 5), so home is (6, 7) in the world; the local position shows that the
  // prop is back in its place relative to the shelf.
  EXPECT_EQ(cup.object().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(cup.object().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(orders(cup.object()), (std::vector<int>{6, 8}));
  EXPECT_EQ(cup.object().getComponent<SpriteRenderer>()->sortingLayerName, "Default");
  EXPECT_TRUE(cup.isAllowToDrag);
  EXPECT_FALSE(cup.isOnGround);
}

// With no sprites there are no drawn bounds to measure, so boundsArea stays at 0.25 instead of
// dropping to zero, and both order queries answer 0.
TEST_F(InteractableTest, PropWithoutSpritesKeepsItsDropRadius) {
  SceneObject& o = scene.createObject("Ghost");
  auto& ghost = o.addComponent<Interactable>();
  runtime.tick();
  EXPECT_FLOAT_EQ(ghost.boundsArea, 0.25f);
  EXPECT_EQ(ghost.GetLowesetSortingOrder(), 0);
  EXPECT_EQ(ghost.GetHighestSortingOrder(), 0);
}

TEST_F(InteractableTest, ShiftToAPlaceKeepsTheDifferencesInsideTheProp) {
  auto& cup = prop("Cup", {}, {5, 9, 3});
  scene.find("Cup/CupPart1")->setActive(false);  // inactive sprites move too
  auto& canvas = scene.createObject("Label", &cup.object()).addComponent<Canvas>();
  canvas.setSortingOrder(4);

  // The lowest sprite order, 3, has to become 20, so everything moves by 17: 5, 9 and 3 become 22,
  // 26 and 20, and the canvas goes from 4 to 21. The canvas order does not count towards the
  // lowest.
  cup.ChangeMySortingOrderAccordingToPlace(20, "Drag_Layer");
  EXPECT_EQ(orders(cup.object()), (std::vector<int>{22, 26, 20}));
  for (auto* s : cup.object().getComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(s->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(canvas.sortingOrder(), 21);
  EXPECT_EQ(canvas.sortingLayerName, "Drag_Layer");
  EXPECT_EQ(cup.GetLowesetSortingOrder(), 20);
  EXPECT_EQ(cup.GetHighestSortingOrder(), 26);

  // Without sprites the lowest order is 0: the canvas moves by l.
  SceneObject& sign = scene.createObject("Sign");
  auto& signCanvas = scene.createObject("Text", &sign).addComponent<Canvas>();
  signCanvas.setSortingOrder(2);
  sign.addComponent<Interactable>().ChangeMySortingOrderAccordingToPlace(30, "Default_Layer");
  EXPECT_EQ(signCanvas.sortingOrder(), 32);
}

TEST_F(InteractableTest, DepthOrderFollowsTheHeightOnTheScreen) {
  struct Case {
    float screenHeight, y;
    int expected;
  };
  // Expected orders follow half the screen height minus ten times y, without the sign. At 1080 and
  // y -2.5 that is 540 + 25 = 565; at 720 and y 40 it is 360 - 400 = -40, so 40; at y -0.05 the
  // 360.5 ends as 360.
  const Case cases[] = {
      {1080, -2.5f, 565}, {1080, 1.0f, 530}, {720, 0, 360}, {720, 40, 40}, {720, -0.05f, 360}};
  for (const Case& c : cases) {
    SCOPED_TRACE("screen " + std::to_string(c.screenHeight) + ", y " + std::to_string(c.y));
    // Sized before the prop is made, since the prop has stored half the screen height by the time
    // it has started.
    runtime.setScreenSize({1280, c.screenHeight});
    auto& cup = prop("Cup", {0, c.y, 0}, {3, 8});
    runtime.tick();
    cup.ChangeMySortingOrderAccordingToWorld();
    // The lowest sprite takes the depth order and the second stays 5 above it, as 8 was above 3.
    EXPECT_EQ(orders(cup.object()), (std::vector<int>{c.expected, c.expected + 5}));
    EXPECT_EQ(cup.object().getComponent<SpriteRenderer>()->sortingLayerName, "Default_Layer");
    scene.destroy(cup.object());
    runtime.tick();
  }
}

TEST_F(InteractableTest, CharacterDrawsAboveTheCharacterItStandsAgainst) {
  runtime.addSystem(std::make_unique<PhysicsWorld>());
  struct Case {
    float apart;
    bool testedIsCharacter, otherIsCharacter;
    int expected;               // lowest order after the depth order: 360 + the bonus
    const char* other = "Leo";  // a copy of a character is named like it
  };
  // The bonus needs both props to be characters and close together: 0.5 apart still counts, 0.6
  // does not. The last case gives both the same name, so a prop must not mistake a namesake for
  // itself.
  const Case cases[] = {
      {0.3f, true, true, 360 + 700}, {0.6f, true, true, 360},  {0.5f, true, true, 360 + 700},
      {0.3f, false, true, 360},      {0.3f, true, false, 360}, {0.3f, true, true, 360 + 700, "Mia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("apart " + std::to_string(c.apart) + " from " + c.other);
    auto make = [&](const std::string& name, Vec3 at, bool character, int order) -> Interactable& {
      Interactable& i =
          character ? prop<StandInCharacter>(name, at, {order}) : prop<Interactable>(name, at, {order});
      i.object().addComponent<BoxCollider2D>();
      return i;
    };
    Interactable& tested = make("Mia", {0, 0, 0}, c.testedIsCharacter, 0);
    // The other prop is drawn at 700. At y 0 the tested one gets 360, which is behind it, while
    // 360 + 700 = 1060 puts it in front.
    make(c.other, {c.apart, 0, 0}, c.otherIsCharacter, 700);
    runtime.tick();
    tested.ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(tested.GetLowesetSortingOrder(), c.expected);
    // Walks a copy of the root list, so that destroying objects cannot disturb the loop.
    for (SceneObject* r : std::vector<SceneObject*>(scene.roots())) scene.destroy(*r);
    runtime.tick();
  }
}

TEST_F(InteractableTest, GroundPropTakesItsDepthOrderAtStartAndIsResorted) {
  ASSERT_TRUE(runtime.loadScene("props_ground"));
  runtime.tick();
  // Not listed with the sorting manager: its own height decides (y -2 on a 720-pixel screen).
  EXPECT_EQ(orders(*scene.find("Unlisted")), (std::vector<int>{380}));
  // Listed: High (y 1) keeps its depth orders, Middle and Low follow it.
  EXPECT_EQ(orders(*scene.find("High")), (std::vector<int>{350, 351}));
  // Each listed prop starts one above the highest order of the one before: High ends at 351, so
  // Middle takes 352 and 353, and Low goes on from 354.
  EXPECT_EQ(orders(*scene.find("Middle")), (std::vector<int>{352, 353}));
  EXPECT_EQ(orders(*scene.find("Low")), (std::vector<int>{354, 355}));
}

TEST_F(InteractableTest, EventsReachSubscribersInOrderAndSkipDestroyedOnes) {
  struct Case {
    const char* name;
    void (Interactable::*raise)();
    Interactable::OnTocuhStart Interactable::*event;
  };
  // Pairs each raising method with its event through member pointers, so both events go through
  // the same steps.
  const Case cases[] = {{"touch down", &Interactable::StartAction, &Interactable::OnTouchDown},
                        {"touch ended", &Interactable::EndAction, &Interactable::OnTouchEnded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cup = prop("Cup", {}, {0});
    (cup.*c.raise)();  // without subscribers nothing happens
    std::vector<std::string> heard;
    std::vector<SceneObject*> listeners;
    for (const char* who : {"Eater", "Pourer", "Shaker"}) {
      SceneObject& listener = scene.createObject(who);
      listeners.push_back(&listener);
      (cup.*c.event).subscribe(listener, [&heard, who] { heard.push_back(who); });
    }
    (cup.*c.raise)();
    EXPECT_EQ(heard, (std::vector<std::string>{"Eater", "Pourer", "Shaker"}));

    // Removes the middle subscriber, which shows that the ones before and after it are still
    // called, in their old order.
    scene.destroy(*listeners[1]);
    runtime.tick();
    heard.clear();
    (cup.*c.raise)();
    EXPECT_EQ(heard, (std::vector<std::string>{"Eater", "Shaker"}));
    for (SceneObject* r : std::vector<SceneObject*>(scene.roots())) scene.destroy(*r);
    runtime.tick();
  }
}

TEST_F(InteractableTest, LoopSoundPlaysOnTheOwnSourceOnly) {
  auto& plain = prop("Plain", {}, {0});
  plain.arrayOfObjectPlacedSounds = {runtime.assets().get<AudioClip>("blip.wav")};
  plain.PlayLoopSound();  // no source of its own: nothing
  plain.StopLoopSound();

  auto& radio = prop("Radio", {}, {0});
  // Set before the tick because the source is created at start, and only for props with this flag;
  // ClipVolume is copied to it then too.
  radio.isLoopType = true;
  radio.ClipVolume = 0.25f;
  runtime.tick();
  EXPECT_FALSE(plain.myAudioSource);
  ASSERT_TRUE(radio.myAudioSource);
  EXPECT_TRUE(radio.myAudioSource->loop);
  EXPECT_FALSE(radio.myAudioSource->playOnAwake);
  EXPECT_FLOAT_EQ(radio.myAudioSource->volume(), 0.25f);

  radio.PlayLoopSound();  // no sounds listed: nothing chosen
  EXPECT_FALSE(radio.myAudioSource->clip);
  radio.arrayOfObjectPlacedSounds = {runtime.assets().get<AudioClip>("blip.wav"),
                                     runtime.assets().get<AudioClip>("audio_chime.wav")};
  // With two sounds listed the test does not rely on which one is chosen, only that there is one.
  radio.PlayLoopSound();
  ASSERT_TRUE(radio.myAudioSource->clip);
  radio.StopLoopSound();
  // Stopping also takes the clip off the source, so an empty clip means that no loop is chosen.
  EXPECT_FALSE(radio.myAudioSource->clip);
}

TEST_F(InteractableTest, CopiesOfALoopingPropKeepOneLoopSourceEach) {
  auto& radio = prop("Radio", {}, {0});
  radio.isLoopType = true;
  runtime.tick();
  SceneObject* copy = &radio.object();
  for (int generation = 1; generation <= 2; ++generation) {
    // The copy brings along both the loop flag and the source its original already has, so its
    // start must adopt that source rather than add a second. The second round copies the copy,
    // where extra sources would pile up.
    copy = &scene.instantiate(*copy);
    runtime.tick();
    auto sources = copy->getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 1u) << "generation " << generation;
    // The reference must lead to the copy's own source, not to the one on the prop it was copied
    // from.
    EXPECT_EQ(copy->getComponent<Interactable>()->myAudioSource.get(), sources[0]);
  }
  EXPECT_EQ(radio.object().getComponents<AudioSource>().size(), 1u);
}

TEST_F(InteractableTest, NearestFreePlacePointOfAnArea) {
  struct Case {
    const char* name;
    std::vector<float> pointX;  // points on the x axis, the prop at the origin
    std::vector<bool> taken;
    int ownPoint;  // the point the prop sits on, or -1
    int expected;
  };
  // With the prop at the origin, a point's distance is the size of its x. The points at 150 show
  // that distance alone never rules out a free point; -1 means that none is free.
  const Case cases[] = {
      {"nearer of two free points", {0.8f, 1.2f}, {false, false}, -1, 0},
      {"equal distance: the lower index", {1, -1}, {false, false}, -1, 0},
      {"taken first point skipped", {0.5f, 3}, {true, false}, -1, 1},
      {"every point taken", {0.5f, 3}, {true, true}, -1, -1},
      {"the prop keeps the point it sits on", {0.5f, 2}, {false, false}, 1, 1},
      {"a far free point after a taken one", {0.5f, 150}, {true, false}, -1, 1},
      {"a taken point never beats a far free one", {150, 0.5f}, {false, true}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& area = scene.createObject("Area");
    auto& collider = area.addComponent<BoxCollider2D>();
    auto& holder = area.addComponent<PlacingObjectData>();
    for (std::size_t i = 0; i < c.pointX.size(); ++i) {
      SceneObject& point = scene.createObject("Point", &area);
      point.setLocalPosition({c.pointX[i], 0, 0});
      holder.arrayOfPoints.emplace_back(&point);
      // A point counts as taken once it has a child, so an empty object is enough to fill it.
      if (c.taken[i]) scene.createObject("Held", &point);
    }
    auto& cup = prop("Cup", {}, {0});
    // The point now has a child, but that child is the prop itself, so it still counts as
    // available and wins over the free point at 0.5.
    if (c.ownPoint >= 0) cup.object().setParent(holder.arrayOfPoints[c.ownPoint].get());
    // One list serves all three lookups: index 0 is an empty entry, 1 the real area, and 2 lies
    // past the end.
    cup.arrayOfAreasToCollideWith = {nullptr, &collider};
    EXPECT_EQ(cup.FindNearestAvailableChildPointInArea(1), c.expected);
    EXPECT_EQ(cup.FindNearestAvailableChildPointInArea(0), -1);  // a missing area
    EXPECT_EQ(cup.FindNearestAvailableChildPointInArea(2), -1);  // past the list
    for (SceneObject* r : std::vector<SceneObject*>(scene.roots())) scene.destroy(*r);
    runtime.tick();
  }
}

}  // namespace
