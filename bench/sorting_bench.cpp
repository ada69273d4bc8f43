// Draw order in a busy place: one re-sort of 300 ground props by the sorting manager, and one
// prop taking its depth order on the ground (which re-sorts the place). Every prop has a body
// sprite and a child sprite, as most props do; the props stand in scene-file order, at heights
// that have nothing to do with that order, a few of them level with each other.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/sort_order_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {
namespace {

constexpr int kGroundProps = 300;

struct GroundPlace {
  Runtime runtime{RuntimeOptions{}};
  SortOrderManager* manager = nullptr;
  Interactable* someProp = nullptr;

  GroundPlace() {
    Scene& scene = runtime.scene();
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    manager = &camera.addComponent<SortOrderManager>();
    Random random(11);
    for (int i = 0; i < kGroundProps; ++i) {
      SceneObject& prop = scene.createObject("Prop");
      // Heights on a 0.05 grid across the ground band: some props share a height.
      prop.setLocalPosition(
          {random.range(-8.0f, 8.0f), static_cast<float>(random.range(-90, 10)) * 0.05f, 0});
      prop.addComponent<SpriteRenderer>();
      scene.createObject("Shadow", &prop).addComponent<SpriteRenderer>().setSortingOrder(-1);
      auto& interactable = prop.addComponent<Interactable>();
      interactable.isOnGround = true;
      manager->arrayOfInteractableObjects.emplace_back(&prop);
      if (i == kGroundProps / 2) someProp = &interactable;
    }
    runtime.tick();  // every prop starts: depth order and a re-sort each
  }
};

void BM_SortItems300GroundProps(benchmark::State& state) {
  logSink().setEcho(false);
  GroundPlace place;
  for (auto _ : state) place.manager->SortItems();
  state.SetItemsProcessed(state.iterations() * kGroundProps);
}
BENCHMARK(BM_SortItems300GroundProps)->Unit(benchmark::kMicrosecond);

// The exchange pass alone, on the heights of 300 props in scene-file order: what the re-sort
// costs beyond reading the props and writing their sprites.
void BM_SortHighestFirst300Heights(benchmark::State& state) {
  Random random(11);
  std::vector<float> heights(kGroundProps);
  for (float& h : heights) h = static_cast<float>(random.range(-90, 10)) * 0.05f;
  std::vector<int> items(kGroundProps), sortedItems;
  std::vector<float> sortedHeights;
  for (auto _ : state) {
    sortedItems = items;
    sortedHeights = heights;
    sortHighestFirst(sortedItems, sortedHeights);
    benchmark::DoNotOptimize(sortedItems.data());
  }
}
BENCHMARK(BM_SortHighestFirst300Heights)->Unit(benchmark::kMicrosecond);

void BM_ChangeMySortingOrderAccordingToWorld(benchmark::State& state) {
  logSink().setEcho(false);
  GroundPlace place;
  for (auto _ : state) place.someProp->ChangeMySortingOrderAccordingToWorld();
}
BENCHMARK(BM_ChangeMySortingOrderAccordingToWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
