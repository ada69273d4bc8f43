/*
 * Drives a loaded scene by feeding world-space finger positions to the input system as screen
 * points, ticking one frame per event so a test can check the outcome after each. Tests call load
 * first, then press, carry and lift in that order, or drag and tap, which chain them. The finger's
 * last place is shared state: carry starts from it and lift releases at it. Sounds and log lines
 * gather until the next load, which the counting helpers rely on.
 */
#pragma once
// A fixture place of the pouring, food, music and minigame props, played through the finger as
// the item mover sees it: 1280 x 720, the camera at (0, 0.5) with a half-height of 5.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/item_mover.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

namespace playtown::testing {

class PlayPropsTest : public ::testing::Test {
 protected:
  static constexpr float kNear = 1e-3f;

  // Declared before input and scene, because both are references obtained from it during member
  // initialisation.
  Runtime runtime{fixtureOptions()};
  Input& input = runtime.addSystem(std::make_unique<Input>());
  Scene& scene = runtime.scene();
  RecordingAudioDevice* sounds = nullptr;
  Vec2 finger;

  PlayPropsTest() {
    runtime.addSystem(std::make_unique<PhysicsWorld>());
    auto device = std::make_unique<RecordingAudioDevice>();
    // The pointer is taken before the device is moved into the audio system, which owns it from
    // then on.
    sounds = device.get();
    runtime.addSystem(std::make_unique<AudioSystem>(std::move(device)));
  }
  // The flag is static and outlives the fixture, so a touch left unfinished would carry over into
  // the next test.
  ~PlayPropsTest() override { CameraController::stop = false; }

  void load(const std::string& name) {
    ASSERT_TRUE(runtime.loadScene(name));
    runtime.tick();
    // Clearing after the first tick keeps sounds and log lines from the scene's opening out of a
    // test's counts.
    sounds->clearLog();
    logSink().clear();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = scene.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = at(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  void run(double seconds) { runtime.runSeconds(seconds); }

  Vec2 screen(Vec2 world) const { return Camera::main(scene)->worldToScreenPoint(Vec3(world, 0)).xy(); }
  void press(Vec2 world) {
    finger = world;
    input.pointerDown(1, screen(world));
    runtime.tick();
  }
  void moveTo(Vec2 world) {
    finger = world;
    input.pointerMove(1, screen(world));
    runtime.tick();
  }
  void lift() {
    input.pointerUp(1, screen(finger));
    runtime.tick();
  }
  // Carries the finger in a straight line in steps of at most 0.1, stopping early once `until`
  // holds; true when it did.
  bool carry(Vec2 to, const std::function<bool()>& until = {}) {
    // Copied because moveTo overwrites finger on every step.
    const Vec2 from = finger;
    // The division is cut to a whole number: a way of 0.25 gives 2 steps of 0.125. The minimum of
    // 1 means a zero-length carry still moves and ticks once.
    const int steps = std::max(1, static_cast<int>((to - from).length() / 0.1f));
    for (int k = 1; k <= steps; ++k) {
      moveTo(from + (to - from) * (static_cast<float>(k) / steps));
      if (until && until()) return true;
    }
    return false;
  }
  void drag(Vec2 from, Vec2 to, double settle = 0.1) {
    press(from);
    carry(to);
    lift();
    run(settle);
  }
  void tap(Vec2 world) {
    press(world);
    lift();
  }

  // The clips the sound manager's sources and the props' own sources started, in order.
  std::vector<std::string> playedClips() const {
    std::vector<std::string> out;
    // An entry reads like blip@SoundManager/Effects, clip first and then source.
    for (const PlayedSound& s : sounds->played()) out.push_back(s.clip + "@" + s.source);
    return out;
  }
  bool loopPlays(const std::string& clip) {
    auto& loop = *at("SoundManager/Loop").getComponent<AudioSource>();
    return loop.isPlaying() && loop.clip && loop.clip->name == clip;
  }
  static std::vector<std::string> layers(const SceneObject& o) {
    std::vector<std::string> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingLayerName);
    return out;
  }
  // One sprite on the drag layer is enough for false; an object without sprites gives true.
  static bool offTheDragLayer(const SceneObject& o) {
    for (const std::string& layer : layers(o))
      if (layer == kDragLayer) return false;
    return true;
  }
  static void expectAt(const SceneObject& o, Vec2 where, float tolerance = kNear) {
    EXPECT_NEAR(o.position().x, where.x, tolerance) << o.path();
    EXPECT_NEAR(o.position().y, where.y, tolerance) << o.path();
  }
  static int logCount(const std::string& text) {
    int n = 0;
    // The whole line must equal the text; each match adds 1.
    for (const LogLine& line : logSink().lines()) n += line.text == text;
    return n;
  }
};

}  // namespace playtown::testing
