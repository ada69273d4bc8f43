// Landing a dropped prop in a busy place: 300 props and 50 holders of four points each, half of
// the points taken, a ground band under everything. The dropped prop may go on any of the 50
// holders, so every collider its probes find is checked against a list of 50 areas.
//
// - the drop onto a holder: the probe around the drop point, the areas among its colliders, the
//   nearest free point, the placement and the start of the move onto the point;
// - the drop over empty air: the probe, then the ray straight down through the full holders
//   below it to the ground, and the start of the glide down;
// - the complete drop onto a holder, frame by frame until the prop has arrived on its point and
//   the holder has announced it (the place's own frames included).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {
namespace {

constexpr int kProps = 300;
constexpr int kHolders = 50;
constexpr int kPointsPerHolder = 4;
constexpr float kDropRadius = 0.64f;  // the width of a typical prop, as measured at start

struct BusyPlace {
  Runtime runtime{RuntimeOptions{}};
  Scene& scene = runtime.scene();
  std::vector<SceneObject*> holders;
  Interactable* dropped = nullptr;
  int arrivals = 0;

  BusyPlace() {
    runtime.addSystem(std::make_unique<PhysicsWorld>());
    SceneObject& ground = scene.createObject("Ground");
    ground.setTag("Ground");
    ground.setLocalPosition({0, -4.5f, 0});
    ground.addComponent<BoxCollider2D>().size = {40, 1};

    // Holders on a 10 x 5 grid, each with four points, two of them taken by props.
    Random random(5);
    std::vector<SceneObject*> takenPoints;
    for (int i = 0; i < kHolders; ++i) {
      SceneObject& holder = scene.createObject("Holder");
      holder.setLocalPosition(
          {-9.0f + 2.0f * static_cast<float>(i % 10), -3.0f + 1.5f * static_cast<float>(i / 10), 0});
      holder.addComponent<BoxCollider2D>().size = {1.6f, 0.6f};
      auto& data = holder.addComponent<PlacingObjectData>();
      data.isManualMode = true;
      data.sortingOrderOfPlacingObject = 10 + i;
      for (int p = 0; p < kPointsPerHolder; ++p) {
        SceneObject& point = scene.createObject("Point", &holder);
        point.setLocalPosition({-0.6f + 0.4f * static_cast<float>(p), 0.2f, 0});
        data.arrayOfPoints.emplace_back(&point);
        if (p % 2 == 1) takenPoints.push_back(&point);
      }
      holders.push_back(&holder);
    }
    for (int i = 0; i < kProps; ++i) {
      SceneObject* parent =
          i < static_cast<int>(takenPoints.size()) ? takenPoints[static_cast<std::size_t>(i)] : nullptr;
      SceneObject& prop = scene.createObject("Prop", parent);
      if (!parent) prop.setLocalPosition({random.range(-10.0f, 10.0f), random.range(-4.5f, 3.0f), 0});
      prop.addComponent<SpriteRenderer>();
      scene.createObject("Shade", &prop).addComponent<SpriteRenderer>().setSortingOrder(1);
      prop.addComponent<BoxCollider2D>().size = {0.64f, 0.32f};
      auto& interactable = prop.addComponent<Interactable>();
      if (!parent) interactable.isOnGround = true;
      if (i == kProps - 1) dropped = &interactable;
    }
    for (SceneObject* holder : holders) {
      dropped->arrayOfAreasToCollideWith.emplace_back(holder->getComponent<Collider2D>());
      holder->getComponent<PlacingObjectData>()->OnObjectPlaced.subscribe(
          [this](SceneObject*) { ++arrivals; });
    }
    runtime.tick();  // everything starts; the physics world takes every collider
    dropped->boundsArea = kDropRadius;
  }

  // The item mover's side of a drop: off its parent, carried to the point, let go.
  void drop(Vec2 at) {
    SceneObject& o = dropped->object();
    o.setParent(nullptr);
    o.setPosition({at.x, at.y, 0});
    dropped->InteractedWith();
  }
  // Stops the landing's tweens, so that the next drop starts from the same place.
  void settle() {
    scene.tweens().kill(&dropped->object());
    scene.tweens().removeDead();
  }
};

void BM_DropOntoAHolderOf50(benchmark::State& state) {
  logSink().setEcho(false);
  BusyPlace place;
  // Over the middle holder of the grid, between a taken point and a free one.
  const Vec2 at = place.holders[25]->position().xy() + Vec2{-0.3f, 0.2f};
  for (auto _ : state) {
    place.drop(at);
    place.settle();
  }
  if (place.dropped->object().parent()->parent() != place.holders[25])
    state.SkipWithError("did not land on the holder");
}
BENCHMARK(BM_DropOntoAHolderOf50)->Unit(benchmark::kMicrosecond);

void BM_DropOverAirDownToTheGround(benchmark::State& state) {
  logSink().setEcho(false);
  BusyPlace place;
  // Above the top row: the ray below passes five holders of the column, then the ground.
  const Vec2 at = place.holders[45]->position().xy() + Vec2{0, 1.5f};
  // Fill the column's free points, so that the ray finds only full holders on its way down.
  for (int row = 0; row < 5; ++row)
    for (const Ref<SceneObject>& point : place.holders[static_cast<std::size_t>(5 + 10 * row)]
                                             ->getComponent<PlacingObjectData>()
                                             ->arrayOfPoints)
      if (point->childCount() == 0) place.scene.createObject("Filler", point.get());
  for (auto _ : state) {
    place.drop(at);
    place.settle();
  }
  if (place.dropped->object().parent()) state.SkipWithError("did not fall to the ground");
}
BENCHMARK(BM_DropOverAirDownToTheGround)->Unit(benchmark::kMicrosecond);

void BM_CompleteDropAndArrival(benchmark::State& state) {
  logSink().setEcho(false);
  BusyPlace place;
  const Vec2 at = place.holders[25]->position().xy() + Vec2{-0.3f, 0.2f};
  long frames = 0;
  for (auto _ : state) {
    const int before = place.arrivals;
    place.drop(at);
    for (; place.arrivals == before; ++frames) place.runtime.tick();
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CompleteDropAndArrival)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
