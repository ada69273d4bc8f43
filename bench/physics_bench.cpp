// Physics costs in a busy place: overlap-circle and ray queries among 1,000 colliders, and one
// physics step in which all 1,000 colliders have moved (props carried by tweens and parents).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_layers.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/runtime.h"

namespace playtown {
namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;  // 40 x 25 = 1,000 colliders

struct Place {
  Runtime runtime{RuntimeOptions{}};
  PhysicsWorld& world = runtime.addSystem(std::make_unique<PhysicsWorld>());
  std::vector<SceneObject*> shelves;
  std::vector<SceneObject*> props;

  // Boxes and circles one unit apart on 100 shelves, a few on the layers the game uses.
  Place() {
    logSink().setEchoLevel(LogLevel::Warning);
    Scene& scene = runtime.scene();
    for (int s = 0; s < 100; ++s) {
      SceneObject& shelf = scene.createObject("Shelf");
      shelf.setLocalPosition({static_cast<float>(s % 10) * 4, static_cast<float>(s / 10) * 2.5f, 0});
      shelves.push_back(&shelf);
      for (int i = 0; i < 10; ++i) {
        SceneObject& prop = scene.createObject("Prop", &shelf);
        prop.setLocalPosition({static_cast<float>(i % 4), static_cast<float>(i / 4), 0});
        if (i % 2)
          prop.addComponent<CircleCollider2D>().radius = 0.4f;
        else
          prop.addComponent<BoxCollider2D>().size = {0.8f, 0.8f};
        if (i == 3) prop.setLayer(layers::kInteractableObject);
        props.push_back(&prop);
      }
    }
    world.syncTransforms();
  }
};

Vec2 probePoint(std::size_t i) {
  return {static_cast<float>(i * 7 % kColumns) + 0.3f, static_cast<float>(i * 3 % kRows) + 0.2f};
}

void BM_OverlapCircleAmongThousandColliders(benchmark::State& state) {
  Place place;
  const float radius = static_cast<float>(state.range(0)) / 10;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    auto hits = place.world.overlapCircleAll(probePoint(i++), radius);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["colliders"] = static_cast<double>(place.world.colliderCount());
  state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(i);
}
// The item mover's 0.1 probe, a prop's landing probe, a character's radius-2 search.
BENCHMARK(BM_OverlapCircleAmongThousandColliders)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownAmongThousandColliders(benchmark::State& state) {
  Place place;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    Vec2 from = probePoint(i++);
    auto hits = place.world.raycastAll({from.x, 30}, {0, -1});
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/ray"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastDownAmongThousandColliders)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossAmongThousandColliders(benchmark::State& state) {
  Place place;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    Vec2 from = probePoint(i++);
    auto hits = place.world.raycastAll({-1, from.y}, {1, 0.05f});
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/ray"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastAcrossAmongThousandColliders)->Unit(benchmark::kMicrosecond);

// Every collider moves every frame: half by their own transform, half through their shelf.
void BM_StepFollowingThousandMovingColliders(benchmark::State& state) {
  Place place;
  Scene& scene = place.runtime.scene();
  int frame = 0;
  for (auto _ : state) {
    float wobble = static_cast<float>(frame++ % 60) / 60 * 0.3f;
    for (std::size_t s = 0; s < place.shelves.size(); s += 2) {
      Vec3 p = place.shelves[s]->localPosition();
      place.shelves[s]->setLocalPosition({p.x, static_cast<float>(s / 10) * 2.5f + wobble, 0});
    }
    for (std::size_t i = 0; i < place.props.size(); ++i) {
      if ((i / 10) % 2 == 0) continue;
      Vec3 p = place.props[i]->localPosition();
      place.props[i]->setLocalPosition({static_cast<float>(i % 10 % 4) + wobble, p.y, 0});
    }
    place.world.fixedStep(scene, 1.0f / 60);
  }
  state.counters["colliders"] = static_cast<double>(place.world.colliderCount());
}
BENCHMARK(BM_StepFollowingThousandMovingColliders)->Unit(benchmark::kMicrosecond);

// The same place standing still: the cost of a step when nothing moved.
void BM_StepThousandStillColliders(benchmark::State& state) {
  Place place;
  Scene& scene = place.runtime.scene();
  for (auto _ : state) place.world.fixedStep(scene, 1.0f / 60);
}
BENCHMARK(BM_StepThousandStillColliders)->Unit(benchmark::kMicrosecond);

// What the first query after a move pays to bring the world up to date (queries after no move
// pay nothing for it).
void BM_SyncTransformsThousandStillColliders(benchmark::State& state) {
  Place place;
  for (auto _ : state) place.world.syncTransforms();
}
BENCHMARK(BM_SyncTransformsThousandStillColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
