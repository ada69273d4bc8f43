#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/sort_order_manager.h"
#include "core/sort_order_script.h"
#include "platform/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "support/probes.h"

using namespace playtown;

namespace {

class SortOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.loadScene("props_ground"));
    runtime.tick();
  }
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();

  SortOrderManager& manager() { return *SortOrderManager::instance; }
  SceneObject& at(const char* path) {
    SceneObject* o = scene.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : scene.createObject("Missing");
  }
  static std::vector<int> orders(const SceneObject& o) {
    std::vector<int> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingOrder());
    return out;
  }
  static void setOrders(SceneObject& o, std::vector<int> values) {
    auto sprites = o.getComponentsInChildren<SpriteRenderer>(true);
    for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->setSortingOrder(values[i]);
  }
};

TEST_F(SortOrderTest, GroundPropsAreNumberedFrontToBackFromTheHighest) {
  // High (y 1), Low (y -1), Middle (y 0), two sprites each; High's highest order is 500.
  setOrders(at("High"), {480, 500});
  setOrders(at("Table/Lifted"), {41});
  setOrders(at("Unlisted"), {3});
  manager().SortItems();
  EXPECT_EQ(orders(at("High")), (std::vector<int>{480, 500}));
  EXPECT_EQ(orders(at("Middle")), (std::vector<int>{501, 502}));  // its second sprite is inactive
  EXPECT_EQ(orders(at("Low")), (std::vector<int>{503, 504}));
  EXPECT_EQ(manager().highestSortOrder, 504);
  EXPECT_TRUE(manager().defaultLayerObjects.empty());
  // Lifted onto the table (not on the ground), unlisted, or without a prop: left alone.
  EXPECT_EQ(orders(at("Table/Lifted")), (std::vector<int>{41}));
  EXPECT_EQ(orders(at("Unlisted")), (std::vector<int>{3}));
  EXPECT_EQ(orders(at("Scenery")), (std::vector<int>{7}));
}

TEST_F(SortOrderTest, NothingOnTheGroundChangesNothing) {
  for (const char* name : {"High", "Low", "Middle"})
    at(name).getComponent<Interactable>()->isOnGround = false;
  setOrders(at("Low"), {9, 2});
  manager().highestSortOrder = 77;
  manager().SortItems();
  EXPECT_EQ(orders(at("Low")), (std::vector<int>{9, 2}));
  EXPECT_EQ(manager().highestSortOrder, 77);
}

TEST_F(SortOrderTest, PropsOfEqualHeightKeepTheGamesExchangeOrder) {
  // Listed High, Low, Middle with High and Low level: Middle rises above them, then Low comes
  // before High (a stable sort would keep High first).
  at("High").setLocalPosition({-2, 0, 0});
  at("Low").setLocalPosition({0, 0, 0});
  at("Middle").setLocalPosition({2, 1, 0});
  setOrders(at("Middle"), {100, 200});
  manager().SortItems();
  EXPECT_EQ(orders(at("Low")), (std::vector<int>{201, 202}));
  EXPECT_EQ(orders(at("High")), (std::vector<int>{203, 204}));
}

TEST_F(SortOrderTest, LandingOnTheGroundResortsThePlace) {
  Interactable& low = *at("Low").getComponent<Interactable>();
  at("Low").setLocalPosition({0, 3, 0});  // now the highest: it takes its depth order, 330
  low.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(orders(at("Low")), (std::vector<int>{330, 331}));
  EXPECT_EQ(orders(at("High")), (std::vector<int>{332, 333}));
  EXPECT_EQ(orders(at("Middle")), (std::vector<int>{334, 335}));

  // Off the ground the depth order still applies, but the place is not re-sorted.
  low.isOnGround = false;
  setOrders(at("High"), {1, 2});
  low.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(orders(at("High")), (std::vector<int>{1, 2}));
}

TEST_F(SortOrderTest, HighestOrderOfAProp) {
  SceneObject& cup = scene.createObject("Cup");
  auto& marker = cup.addComponent<SortOrderScript>();
  EXPECT_EQ(marker.GetHighestSortingOrder(), 0);  // no sprites
  cup.addComponent<SpriteRenderer>().setSortingOrder(-4);
  EXPECT_EQ(marker.GetHighestSortingOrder(), -4);
  SceneObject& lid = scene.createObject("Lid", &cup);
  lid.addComponent<SpriteRenderer>().setSortingOrder(12);
  lid.setActive(false);  // inactive sprites count
  EXPECT_EQ(marker.GetHighestSortingOrder(), 12);
}

TEST(SortOrderManagerScene, AWorkingListLeftInTheSceneFileIsNotSorted) {
  // The scene file fills the working list with scenery and a repeated prop; the props that sort
  // the place at their start must not see those entries.
  Runtime runtime{playtown::testing::fixtureOptions()};
  ASSERT_TRUE(runtime.loadScene("props_ground_prefilled"));
  runtime.tick();
  Scene& scene = runtime.scene();
  auto order = [&](const char* path) {
    return scene.find(path)->getComponent<SpriteRenderer>()->sortingOrder();
  };
  EXPECT_EQ(order("High"), depthOrder(360, 1));
  EXPECT_EQ(order("Low"), depthOrder(360, 1) + 1);
  EXPECT_EQ(order("Lamp"), 5);
  EXPECT_TRUE(SortOrderManager::instance->defaultLayerObjects.empty());
}

TEST(SortHighestFirst, MatchesTheGamesPairwiseExchangePass) {
  // The pass as the game states it: compare i with every later j, swap when i is strictly lower.
  auto reference = [](std::vector<int> items, const std::vector<float>& height) {
    for (std::size_t i = 0; i < items.size(); ++i)
      for (std::size_t j = i + 1; j < items.size(); ++j)
        if (height[items[i]] < height[items[j]]) std::swap(items[i], items[j]);
    return items;
  };
  Random random(7);
  for (int round = 0; round < 300; ++round) {
    const int n = random.range(0, 40);
    std::vector<float> height(n);
    std::vector<int> items(n);
    // Few distinct heights, so that ties are common.
    for (int i = 0; i < n; ++i) height[i] = static_cast<float>(random.range(-3, 4)) * 0.5f, items[i] = i;
    std::vector<float> heights = height;
    std::vector<int> sorted = items;
    sortHighestFirst(sorted, heights);
    ASSERT_EQ(sorted, reference(items, height)) << "round " << round;
    for (int i = 0; i < n; ++i) ASSERT_EQ(heights[i], height[sorted[i]]);
  }
}

TEST(DepthOrder, SaturatesFarOutsideAnyPlace) {
  EXPECT_EQ(depthOrder(360, 1e30f), std::numeric_limits<int>::max() - 360);
  EXPECT_EQ(depthOrder(360, -1e30f), std::numeric_limits<int>::max());
  EXPECT_EQ(depthOrder(540, -2.5f), 565);
}

}  // namespace

namespace {

// Which of a prop's renderers each change to its drawing reaches: a cup with its sprite, a hidden
// sprite (its lid), a price canvas, its steam, and a hidden splash.
TEST(PropRenderers, EachChangeReachesItsOwnPart) {
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();
  SceneObject& cup = scene.createObject("Cup");
  SceneObject& lid = scene.createObject("Lid", &cup);
  SceneObject& splash = scene.createObject("Splash", &cup);
  auto& body = cup.addComponent<SpriteRenderer>();
  auto& hiddenLid = lid.addComponent<SpriteRenderer>();
  auto& price = cup.addComponent<Canvas>();
  auto& steam = cup.addComponent<ParticleSystem>();
  auto& hiddenSplash = splash.addComponent<ParticleSystem>();
  lid.setActive(false);
  splash.setActive(false);

  struct Case {
    PropRenderers which;
    std::vector<bool> reached;  // body, lid, price, steam, splash
  };
  const Case cases[] = {
      {PropRenderers::kDrawOrder, {true, true, true, true, false}},
      {PropRenderers::kPickUp, {true, false, false, true, false}},
      {PropRenderers::kLanding, {true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.which));
    for (std::string* layer : {&body.sortingLayerName, &hiddenLid.sortingLayerName, &price.sortingLayerName,
                               &steam.sortingLayerName, &hiddenSplash.sortingLayerName})
      *layer = "Default";
    setPropLayer(cup, c.which, "Drag_Layer");
    const std::vector<bool> reached = {
        body.sortingLayerName == "Drag_Layer", hiddenLid.sortingLayerName == "Drag_Layer",
        price.sortingLayerName == "Drag_Layer", steam.sortingLayerName == "Drag_Layer",
        hiddenSplash.sortingLayerName == "Drag_Layer"};
    EXPECT_EQ(reached, c.reached);
  }
}

// A prop whose holder is hidden while it glides there (a wardrobe shut on its shelf) is hidden
// with it. Its landing still takes what the prop itself shows off "Drag_Layer", so it does not
// draw above the whole place once the wardrobe opens again; the pick-up reaches nothing hidden.
TEST(PropRenderers, ALandingInsideAHiddenHolderReachesThePartsThePropShows) {
  Runtime runtime{playtown::testing::fixtureOptions()};
  Scene& scene = runtime.scene();
  SceneObject& shelf = scene.createObject("Shelf");
  SceneObject& pillow = scene.createObject("Pillow", &shelf);
  SceneObject& tag = scene.createObject("Tag", &pillow);
  auto& body = pillow.addComponent<SpriteRenderer>();
  auto& hiddenTag = tag.addComponent<SpriteRenderer>();
  tag.setActive(false);
  shelf.setActive(false);

  struct Case {
    PropRenderers which;
    std::vector<bool> reached;  // body, tag
  };
  const Case cases[] = {
      {PropRenderers::kLanding, {true, false}},
      {PropRenderers::kPickUp, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.which));
    body.sortingLayerName = hiddenTag.sortingLayerName = "Drag_Layer";
    setPropLayer(pillow, c.which, "Default");
    EXPECT_EQ(
        (std::vector<bool>{body.sortingLayerName == "Default", hiddenTag.sortingLayerName == "Default"}),
        c.reached);
  }
}

}  // namespace
