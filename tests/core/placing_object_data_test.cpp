#include "core/placing_object_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/interactable.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

using namespace playtown;

namespace {

class PlacingObjectDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.loadScene("props_holder"));
    runtime.tick();
  }
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();

  PlacingObjectData& holder(const char* path) { return *scene.find(path)->getComponent<PlacingObjectData>(); }
  static std::vector<int> orders(const SceneObject& o) {
    std::vector<int> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingOrder());
    return out;
  }
};

TEST_F(PlacingObjectDataTest, PlacementOrderFollowsTheReferenceSprite) {
  PlacingObjectData& table = holder("Table");
  auto* reference = scene.find("Table")->getComponent<SpriteRenderer>();
  EXPECT_EQ(table.sortingOrderOfPlacingObject, 13);  // taken when the holder was enabled
  EXPECT_EQ(table.getSortingOrderToPlace(), 13);
  reference->setSortingOrder(40);
  EXPECT_EQ(table.getSortingOrderToPlace(), 41);
  EXPECT_EQ(table.sortingOrderOfPlacingObject, 41);

  // Manual mode: the fixed order whatever the reference sprite does.
  table.isManualMode = true;
  table.sortingOrderOfPlacingObject = 7;
  reference->setSortingOrder(90);
  EXPECT_EQ(table.getSortingOrderToPlace(), 7);
  scene.find("Table")->setActive(false);
  scene.find("Table")->setActive(true);
  EXPECT_EQ(table.sortingOrderOfPlacingObject, 7);

  // Without a reference sprite the stored order stands.
  table.isManualMode = false;
  table.objectForReference_SP.reset();
  EXPECT_EQ(table.getSortingOrderToPlace(), 7);
}

TEST_F(PlacingObjectDataTest, AutoGetCollectsEveryDirectChildOnEachEnable) {
  PlacingObjectData& table = holder("Table");
  ASSERT_EQ(table.arrayOfPoints.size(), 4u);  // the inactive point too
  EXPECT_EQ(table.arrayOfPoints[1].get(), scene.find("Table/Point[1]"));
  scene.createObject("Point", scene.find("Table"));
  scene.find("Table")->setActive(false);
  scene.find("Table")->setActive(true);
  EXPECT_EQ(table.arrayOfPoints.size(), 5u);
  // Points listed in the scene file are kept as they are.
  EXPECT_EQ(holder("Shelf").arrayOfPoints.size(), 3u);
}

TEST_F(PlacingObjectDataTest, PointIsFreeExactlyWhenItHasNoChild) {
  PlacingObjectData& table = holder("Table");
  SceneObject& point = *table.arrayOfPoints[0];
  EXPECT_TRUE(PlacingObjectData::isPointFree(point));
  SceneObject& cup = scene.createObject("Cup", &point);
  EXPECT_FALSE(PlacingObjectData::isPointFree(point));
  cup.setParent(nullptr);
  EXPECT_TRUE(PlacingObjectData::isPointFree(point));
}

TEST_F(PlacingObjectDataTest, PropFindsTheFreePointsOfTheAreasItsSceneFileLists) {
  auto& saucer = *scene.find("Saucer")->getComponent<Interactable>();
  ASSERT_EQ(saucer.arrayOfAreasToCollideWith.size(), 2u);
  EXPECT_EQ(saucer.arrayOfAreasToCollideWith[0].get(), holder("Shelf").myCollider2D.get());
  EXPECT_EQ(saucer.FindNearestAvailableChildPointInArea(0), -1);  // a cup on every point
  scene.find("Shelf/Middle/Cup")->setParent(nullptr);
  EXPECT_EQ(saucer.FindNearestAvailableChildPointInArea(1), 2);
}

TEST_F(PlacingObjectDataTest, HeldPropsAreReorderedByHeight) {
  // Cups at heights 2 (Top), 0 (Bottom) and 1 (Middle), two sprites each, placing order 10.
  SceneObject& top = *scene.find("Shelf/Top/Cup");
  const std::vector<int> topBefore = orders(top);
  holder("Shelf").SortItemsAccordingToPlacingObject();
  EXPECT_EQ(orders(top), topBefore);
  EXPECT_EQ(orders(*scene.find("Shelf/Middle/Cup")), (std::vector<int>{11, 12}));
  EXPECT_EQ(orders(*scene.find("Shelf/Bottom/Cup")), (std::vector<int>{13, 14}));

  // Inactive props take no part; inactive sprites of a held prop are not numbered.
  scene.find("Shelf/Middle/Cup")->setActive(false);
  scene.find("Shelf/Bottom/Cup/Steam")->setActive(false);
  holder("Shelf").SortItemsAccordingToPlacingObject();
  EXPECT_EQ(orders(*scene.find("Shelf/Bottom/Cup")), (std::vector<int>{11, 14}));
}

TEST_F(PlacingObjectDataTest, HeldPropsOfEqualHeightKeepTheGamesExchangeOrder) {
  // Top and Bottom level at 0, Middle above them: the exchange pass puts Middle first and then
  // Bottom before Top (a stable sort would keep Top first).
  scene.find("Shelf/Top")->setLocalPosition({0, 0, 0});
  holder("Shelf").SortItemsAccordingToPlacingObject();
  EXPECT_EQ(orders(*scene.find("Shelf/Bottom/Cup")), (std::vector<int>{11, 12}));
  EXPECT_EQ(orders(*scene.find("Shelf/Top/Cup")), (std::vector<int>{13, 14}));
}

TEST_F(PlacingObjectDataTest, ObjectPlacedReachesSubscribersInOrderAndSkipsDestroyedOnes) {
  PlacingObjectData& shelf = holder("Shelf");
  SceneObject* point = scene.find("Shelf/Top");
  shelf.PlayObjectPlacedEvent(point);  // without subscribers nothing happens

  std::vector<std::string> heard;
  SceneObject& eater = scene.createObject("Eater");
  SceneObject& drummer = scene.createObject("Drummer");
  shelf.OnObjectPlaced.subscribe(eater, [&](SceneObject* p) { heard.push_back("Eater:" + p->name()); });
  shelf.OnObjectPlaced.subscribe(drummer, [&](SceneObject* p) { heard.push_back("Drummer:" + p->name()); });
  shelf.PlayObjectPlacedEvent(point);
  EXPECT_EQ(heard, (std::vector<std::string>{"Eater:Top", "Drummer:Top"}));

  scene.destroy(eater);
  runtime.tick();
  heard.clear();
  shelf.PlayObjectPlacedEvent(point);
  EXPECT_EQ(heard, (std::vector<std::string>{"Drummer:Top"}));
}

TEST_F(PlacingObjectDataTest, StartMakesTheColliderATriggerAndTheLoopSource) {
  ASSERT_TRUE(holder("Shelf").myCollider2D);
  EXPECT_TRUE(holder("Shelf").myCollider2D->isTrigger);
  EXPECT_FALSE(holder("Table").myCollider2D);  // no collider: nothing to take
  EXPECT_FALSE(holder("Shelf").myAudioSource);
  holder("Shelf").StopLoopSound();  // without a source nothing happens

  SceneObject& radio = scene.createObject("Radio");
  auto& looping = radio.addComponent<PlacingObjectData>();
  looping.isLoopType = true;
  looping.ClipVolume = 0.75f;
  runtime.tick();
  ASSERT_TRUE(looping.myAudioSource);
  EXPECT_TRUE(looping.myAudioSource->loop);
  EXPECT_FALSE(looping.myAudioSource->playOnAwake);
  EXPECT_FLOAT_EQ(looping.myAudioSource->volume(), 0.75f);
  looping.myAudioSource->clip = runtime.assets().get<AudioClip>("blip.wav");
  looping.StopLoopSound();
  EXPECT_FALSE(looping.myAudioSource->clip);

  // A copy of the started holder keeps the one loop source it was copied with.
  SceneObject& copy = scene.instantiate(radio);
  runtime.tick();
  auto sources = copy.getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(copy.getComponent<PlacingObjectData>()->myAudioSource.get(), sources[0]);
}

}  // namespace

namespace {

// A tray carried by the finger: its own points and a holder on an inactive part (a lid shown
// later) must stop taking props, its plain collider (the hit area) and a holder elsewhere not.
TEST(HolderColliders, SwitchEveryHolderOfTheHierarchyAndNothingElse) {
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();
  SceneObject& tray = scene.createObject("Tray");
  SceneObject& lid = scene.createObject("Lid", &tray);
  SceneObject& handle = scene.createObject("Handle", &tray);
  SceneObject& shelf = scene.createObject("Shelf");
  for (SceneObject* holder : {&tray, &lid, &shelf}) holder->addComponent<PlacingObjectData>();
  for (SceneObject* o : {&tray, &lid, &handle, &shelf}) o->addComponent<BoxCollider2D>();
  lid.setActive(false);
  auto enabled = [](const SceneObject& o) { return o.getComponent<Collider2D>()->enabled(); };

  setHolderCollidersEnabled(tray, false);
  EXPECT_FALSE(enabled(tray));
  EXPECT_FALSE(enabled(lid));
  EXPECT_TRUE(enabled(handle));
  EXPECT_TRUE(enabled(shelf));

  setHolderCollidersEnabled(tray, true);
  EXPECT_TRUE(enabled(tray));
  EXPECT_TRUE(enabled(lid));
  EXPECT_TRUE(enabled(handle));
}

}  // namespace
