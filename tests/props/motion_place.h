#pragma once
// A fixture place for the tap and motion props, run with the systems every run adds (input, UI,
// physics, presses, animation, recorded sound) at the fixed frame time, and a finger to touch it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/camera_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "support/probes.h"
#include "support/script_play.h"

namespace playtown::testing {

class MotionPlace : public ::testing::Test {
 protected:
  explicit MotionPlace(const char* scene) : runtime_(fixtureOptions()) {
    HostSystems systems = addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    input_ = &systems.input;
    audio_ = &systems.audio;
    SceneLoadError error;
    EXPECT_TRUE(runtime_.loadScene(scene, &error)) << error.describe();
    runtime_.tick();
  }
  ~MotionPlace() override { CameraController::stop = false; }

  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  Vec2 screenOf(const std::string& path) {
    return Camera::main(runtime_.scene())->worldToScreenPoint(object(path).position()).xy();
  }
  // A finger down on the object, kept there until lift().
  void press(const std::string& path) {
    finger_ = screenOf(path);
    input_->pointerDown(1, finger_);
    runtime_.tick();
  }
  void lift() {
    input_->pointerUp(1, finger_);
    runtime_.tick();
  }
  std::string play(const std::string& steps) { return playSteps(runtime_, steps); }
  std::string tap(const std::string& path) { return play(R"([{"tap": ")" + path + R"("}, {"frames": 1}])"); }
  void wait(double seconds) { runtime_.runSeconds(seconds); }
  double now() { return runtime_.scene().time().time(); }

  // The clips asked to play since `since` (game seconds), by the path that played them.
  std::vector<std::string> soundsSince(double since, const std::string& source) const {
    std::vector<std::string> out;
    for (const SoundLogEntry& e : audio_->soundLog())
      if (e.time >= since && e.source == source) out.push_back(e.clip);
    return out;
  }

  Runtime runtime_;
  Input* input_ = nullptr;
  AudioSystem* audio_ = nullptr;
  Vec2 finger_;
};

}  // namespace playtown::testing
