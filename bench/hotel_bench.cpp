// The hotel ("HotleScene") as a player runs it, from the game's own assets, with the systems every
// run adds (input, UI, physics, presses, animation, sound), no window:
//
// - one frame of the settled hotel without drawing;
// - one frame with the hotel busy: the teddy and a key moved to the sofa and the trolley, both
//   lamps on, the lift open, the revolving door spinning, the wardrobe open and the character bar
//   open with its four characters.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/interactable.h"
#include "place_run.h"
#include "platform/render/camera.h"

namespace playtown {
namespace {

// The camera's reach each way: the 28-unit background less half the 18.2-unit view.
constexpr float kPanLimit = 4.9f;

// A finger's stroke from a prop (a point on it) to a holder (a point above its pivot).
struct Stroke {
  const char* from;
  Vec2 fromOffset;
  const char* to;
  Vec2 toOffset;
};
const Stroke kStrokes[] = {
    {"Room/Bed/Point[2]/Teddy", {0, 0.45f}, "Lobby/Sofa", {0, 0.8f}},
    {"Lobby/KeyBoard/Point/KeyRed", {0, 0.5f}, "Lobby/Trolley", {0, 0.7f}},
};
// Taps on the spot above each prop's pivot where its collider is.
const Stroke kTaps[] = {
    {"FloorLamp", {0, 1.2f}, nullptr, {}},     {"BedsideLamp", {0, 0.5f}, nullptr, {}},
    {"Lift", {0, 1.5f}, nullptr, {}},          {"Wardrobe", {0, 1.5f}, nullptr, {}},
    {"RevolvingDoor", {0, 1.5f}, nullptr, {}},
};

class Hotel : public bench::PlaceRun {
 public:
  Hotel() : PlaceRun("HotleScene") {}

  void makeBusy() {
    for (const Stroke& s : kStrokes) {
      SceneObject* from = find(s.from);
      SceneObject* to = find(s.to);
      if (!from || !to) return;
      const Vec3 start = from->transformPoint({s.fromOffset.x, s.fromOffset.y});
      const Vec3 end = to->position() + Vec3{s.toOffset.x, s.toOffset.y, 0};
      lookAt((start.x + end.x) / 2);
      stroke(screenOf(start), screenOf(end));
    }
    for (const Stroke& s : kTaps) {
      SceneObject* o = find(s.from);
      if (!o) return;
      lookAt(o->position().x);
      tapAt(screenOf(o->position() + Vec3{s.fromOffset.x, s.fromOffset.y, 0}));
      runtime().runSeconds(0.2);
    }
    openCharacterBar();
    runtime().runSeconds(0.5);
  }

  void setCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(scene().objectCount());
    int characters = 0;
    for (Interactable* prop : scene().findComponents<Interactable>()) characters += prop->isCharacter();
    state.counters["characters_awake"] = characters;
    // The busy set-up took hold: props moved onto their holders, lamps lit, the lift open.
    int moved = 0, lit = 0;
    for (const Stroke& s : kStrokes) {
      const SceneObject* prop = scene().find(s.from);
      moved += !prop && scene().find(s.to);
    }
    for (const char* light : {"FloorLamp/Light", "BedsideLamp/Light", "Lift/Open"}) {
      const SceneObject* o = scene().find(light);
      lit += o && o->activeSelf();
    }
    state.counters["moved"] = moved;
    state.counters["lit_or_open"] = lit;
  }

 private:
  // The camera shows the part of the hotel around x, as far as a pan can go.
  void lookAt(float x) {
    SceneObject& eye = Camera::main(scene())->object();
    eye.setPosition({std::clamp(x, -kPanLimit, kPanLimit), eye.position().y, eye.position().z});
  }
};

void BM_HotelFrameTick(benchmark::State& state) {
  Hotel hotel;
  if (!hotel.ok()) return state.SkipWithError(hotel.error().c_str());
  for (auto _ : state) hotel.runtime().tick();
  hotel.setCounters(state);
}
BENCHMARK(BM_HotelFrameTick)->Unit(benchmark::kMicrosecond);

void BM_HotelFrameTickBusy(benchmark::State& state) {
  Hotel hotel;
  hotel.makeBusy();
  if (!hotel.ok()) return state.SkipWithError(hotel.error().c_str());
  for (auto _ : state) hotel.runtime().tick();
  hotel.setCounters(state);
}
BENCHMARK(BM_HotelFrameTickBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
