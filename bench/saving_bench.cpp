// Saving a place: the save file of a 200-prop place written and read in memory and to disk, and
// the frame in which a saved arrangement of 300 props is restored. In that frame every prop of
// the place's floor lands again and takes its depth order on the ground.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "saving/level_data_codec.h"
#include "saving/save_file.h"
#include "saving/state_saver_and_loader.h"

namespace playtown {
namespace {

MyLevelData placeOf(std::size_t props) {
  MyLevelData d(props, props / 4, 3, 2, 2);
  const char* layers[] = {"Default", "Default_Layer", "Character_Layer"};
  Random random(5);
  for (std::size_t j = 0; j < props; ++j) {
    d.arrayOfPositionsX[j] = random.range(-9.0f, 9.0f);
    d.arrayOfPositionsY[j] = random.range(-4.5f, 3.0f);
    d.arrayOfLocalScaleX[j] = random.range(0.5f, 1.2f);
    d.arrayOfBaseSortingOrder[j] = random.range(0, 400);
    d.arrayOfSortingLayerName[j] = layers[j % 3];
    d.arrayOfIsAllowToDrag[j] = j % 5 != 0;
    d.arrayOfActiveStatus[j] = true;
  }
  for (std::size_t i = 0; i < d.arrayOfStructure.size(); ++i)
    d.arrayOfStructure[i] = {static_cast<std::int32_t>(i), static_cast<std::int32_t>(i) / 2 - 1};
  return d;
}

void BM_EncodePlaceOf200Props(benchmark::State& state) {
  const MyLevelData d = placeOf(200);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string file = encodeLevelData(d);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePlaceOf200Props)->Unit(benchmark::kMicrosecond);

void BM_DecodePlaceOf200Props(benchmark::State& state) {
  const std::string file = encodeLevelData(placeOf(200));
  for (auto _ : state) {
    auto d = decodeLevelData(file);
    benchmark::DoNotOptimize(d->arrayOfPositionsX.data());
  }
}
BENCHMARK(BM_DecodePlaceOf200Props)->Unit(benchmark::kMicrosecond);

void BM_RoundTripPlaceOf200PropsInMemory(benchmark::State& state) {
  const MyLevelData d = placeOf(200);
  for (auto _ : state) {
    auto back = decodeLevelData(encodeLevelData(d));
    benchmark::DoNotOptimize(back->arrayOfPositionsX.data());
  }
}
BENCHMARK(BM_RoundTripPlaceOf200PropsInMemory)->Unit(benchmark::kMicrosecond);

// The whole save to disk: encode, temporary file, fsync, rename, fsync of the folder.
void BM_SavePlaceOf200PropsToDisk(benchmark::State& state) {
  char pattern[] = "/tmp/playtown-save-bench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  DataFolder folder(dir);
  const MyLevelData d = placeOf(200);
  for (auto _ : state) writeSaveFile(folder, "2-BedRoomScene.dat", d);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePlaceOf200PropsToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadPlaceOf200PropsFromDisk(benchmark::State& state) {
  char pattern[] = "/tmp/playtown-save-bench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  DataFolder folder(dir);
  writeSaveFile(folder, "2-BedRoomScene.dat", placeOf(200));
  for (auto _ : state) {
    auto d = readSaveFile(folder, "2-BedRoomScene.dat");
    benchmark::DoNotOptimize(d->arrayOfPositionsX.data());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadPlaceOf200PropsFromDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A place of 300 props standing on its floor, each with a body and a shadow sprite, all in the
// saver's lists; the floor is a holder the saver refreshes, so the restore lands every prop.
struct FloorPlace {
  static constexpr int kProps = 300;
  Runtime runtime{RuntimeOptions{}};
  StateSaverAndLoader* saver = nullptr;
  MyLevelData saved;

  FloorPlace() {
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
    auto& holder = floor.addComponent<PlacingObjectData>();
    auto& saverObject = scene.createObject("StateSaver");
    saver = &saverObject.addComponent<StateSaverAndLoader>();
    saver->arrayOfPlacingObjectsToRefresh.emplace_back(&holder);
    saver->arrayOfAllObjects.emplace_back(&floor);
    Random random(11);
    for (int i = 0; i < kProps; ++i) {
      SceneObject& prop = scene.createObject("Prop", &floor);
      prop.setLocalPosition(
          {random.range(-9.0f, 9.0f), static_cast<float>(random.range(-90, -20)) * 0.05f, 0});
      prop.addComponent<SpriteRenderer>().setSortingOrder(1);
      scene.createObject("Shadow", &prop).addComponent<SpriteRenderer>();
      prop.addComponent<BoxCollider2D>().size = {0.9f, 0.9f};
      auto& interactable = prop.addComponent<Interactable>();
      interactable.isOnGround = true;
      manager.arrayOfInteractableObjects.emplace_back(&prop);
      saver->arrayOfObjectStateToSave.emplace_back(&interactable);
      saver->arrayOfAllObjects.emplace_back(&prop);
    }
    runtime.tick();
    // The arrangement to restore: every prop elsewhere on the floor.
    saved = saver->captureState();
    for (int i = 0; i < kProps; ++i) {
      saved.arrayOfPositionsX[i] = random.range(-9.0f, 9.0f);
      saved.arrayOfPositionsY[i] = static_cast<float>(random.range(-90, -20)) * 0.05f;
    }
  }
};

// The restore frame with the ground re-sorted once (as the game restores) and, for comparison,
// re-sorted after each landing.
void BM_RestoreFrameOf300Props(benchmark::State& state) {
  logSink().setEcho(false);
  FloorPlace place;
  place.saver->batchGroundSorting = state.range(0) != 0;
  for (auto _ : state) {
    place.saver->restoreState(place.saved);
    state.PauseTiming();
    place.runtime.tick();  // the saved orders settle; their sequences end
    state.ResumeTiming();
  }
  state.counters["props"] = FloorPlace::kProps;
}
BENCHMARK(BM_RestoreFrameOf300Props)->ArgName("one_resort")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playtown
