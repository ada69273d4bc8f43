// The frame of a restore lands every prop of the place again. The ground is re-sorted once for
// the frame instead of after each landing, and the draw orders come out exactly as from the
// re-sort after each landing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics2d.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "saving/state_saver_and_loader.h"

namespace playtown {
namespace {

struct Variant {
  const char* name;
  int props;
  bool someStartInTheAir;  // not on the ground before the restore: they join it
  bool traysOnTheFloor;    // holders on the floor; the restore puts some props onto them
  bool highestOntoATray;   // the highest prop of the floor is one of those
};

// A floor of props (a body and a shadow sprite each, some with a third), every one listed for
// ground sorting and in the saver's lists; the floor is a holder the restore refreshes.
struct FloorPlace {
  Runtime runtime{RuntimeOptions{}};
  StateSaverAndLoader* saver = nullptr;
  MyLevelData saved;

  explicit FloorPlace(const Variant& v) {
    runtime.addSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = runtime.scene();
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 0, -10});
    camera.addComponent<Camera>();
    auto& manager = camera.addComponent<SortOrderManager>();
    SceneObject& ground = scene.createObject("Ground");
    ground.setTag("Ground");
    ground.setPosition({0, -3, 0});
    ground.addComponent<BoxCollider2D>().size = {40, 4};
    SceneObject& floor = scene.createObject("Floor");
    auto& floorHolder = floor.addComponent<PlacingObjectData>();
    saver = &scene.createObject("StateSaver").addComponent<StateSaverAndLoader>();
    saver->arrayOfPlacingObjectsToRefresh.emplace_back(&floorHolder);
    saver->arrayOfAllObjects.emplace_back(&floor);

    std::vector<Ref<Collider2D>> trays;
    if (v.traysOnTheFloor)
      for (int t = 0; t < 4; ++t) {
        SceneObject& tray = scene.createObject("Tray", &floor);
        tray.setLocalPosition({-6.0f + 4.0f * static_cast<float>(t), t == 0 ? 0.5f : -3.0f, 0});
        auto& holder = tray.addComponent<PlacingObjectData>();
        holder.isManualMode = true;
        holder.sortingOrderOfPlacingObject = 40 + t;
        auto& collider = tray.addComponent<BoxCollider2D>();
        collider.size = {1.5f, 1.5f};
        for (int p = 0; p < 3; ++p)
          scene.createObject("Point", &tray).setLocalPosition({-0.4f + 0.4f * p, 0.2f, 0});
        holder.isAutoGet = true;
        trays.emplace_back(&collider);
      }

    Random random(17);
    for (int i = 0; i < v.props; ++i) {
      SceneObject& prop = scene.createObject("Prop", &floor);
      prop.setLocalPosition(
          {random.range(-9.0f, 9.0f), static_cast<float>(random.range(-90, -20)) * 0.05f, 0});
      prop.addComponent<SpriteRenderer>().setSortingOrder(random.range(0, 9));
      scene.createObject("Shadow", &prop).addComponent<SpriteRenderer>().setSortingOrder(-3);
      if (i % 3 == 0) scene.createObject("Shine", &prop).addComponent<SpriteRenderer>().setSortingOrder(7);
      prop.addComponent<BoxCollider2D>().size = {0.9f, 0.9f};
      auto& interactable = prop.addComponent<Interactable>();
      interactable.isOnGround = !(v.someStartInTheAir && i % 4 == 1);
      interactable.arrayOfAreasToCollideWith = trays;
      manager.arrayOfInteractableObjects.emplace_back(&prop);
      saver->arrayOfObjectStateToSave.emplace_back(&interactable);
      saver->arrayOfAllObjects.emplace_back(&prop);
    }
    runtime.tick();
    // Orders with gaps inside each prop, as a scene file gives them: the start's re-sorts left
    // them consecutive, which would hide what a skipped re-sort does to a prop.
    for (const Ref<Interactable>& prop : saver->arrayOfObjectStateToSave)
      for (auto* sprite : prop->object().getComponentsInChildren<SpriteRenderer>(true))
        sprite->setSortingOrder(sprite->sortingOrder() * 5 + random.range(0, 3));

    saved = saver->captureState();
    const std::size_t first = saved.arrayOfPositionsX.size() - static_cast<std::size_t>(v.props);
    for (std::size_t j = first; j < saved.arrayOfPositionsX.size(); ++j) {
      saved.arrayOfPositionsX[j] = random.range(-9.0f, 9.0f);
      saved.arrayOfPositionsY[j] = static_cast<float>(random.range(-90, -20)) * 0.05f;
      if (v.traysOnTheFloor && j % 10 == 3) {  // onto a tray low on the floor
        saved.arrayOfPositionsX[j] = -2.0f + 4.0f * static_cast<float>(j / 10 % 3);
        saved.arrayOfPositionsY[j] = -3.0f;
      }
    }
    if (v.highestOntoATray) {  // the highest prop of all, the last to land, on the highest tray
      saved.arrayOfPositionsX.back() = -6;
      saved.arrayOfPositionsY.back() = 0.5f;
    }
  }

  // Every sprite of the place in hierarchy order: its layer and order.
  std::vector<std::string> orders() {
    std::vector<std::string> out;
    for (SceneObject* root : runtime.scene().roots())
      for (auto* s : root->getComponentsInChildren<SpriteRenderer>(true))
        out.push_back(s->object().path() + " " + s->sortingLayerName + " " +
                      std::to_string(s->sortingOrder()));
    return out;
  }
};

TEST(RestoreSorting, OneReSortForTheFrameGivesTheOrdersOfAReSortAfterEachLanding) {
  logSink().setEcho(false);
  for (const Variant& v : {Variant{"300 props on the floor", 300, false, false, false},
                           Variant{"some join the ground", 120, true, false, false},
                           Variant{"some go onto trays", 120, false, true, false},
                           Variant{"the highest goes onto a tray", 120, true, true, true}}) {
    SCOPED_TRACE(v.name);
    FloorPlace batched(v), oneByOne(v);
    oneByOne.saver->batchGroundSorting = false;
    const std::vector<std::string> before = batched.orders();
    ASSERT_TRUE(batched.saver->restoreState(batched.saved));
    ASSERT_TRUE(oneByOne.saver->restoreState(oneByOne.saved));
    const std::vector<std::string> expected = oneByOne.orders();
    EXPECT_NE(expected, before) << "the restore changed no order: the case proves nothing";
    EXPECT_EQ(batched.orders(), expected);
    batched.runtime.runSeconds(1);
    oneByOne.runtime.runSeconds(1);
    EXPECT_EQ(batched.orders(), oneByOne.orders()) << "after the saved orders and the landings settled";
  }
  logSink().setEcho(true);
}

}  // namespace
}  // namespace playtown
