#pragma once
// Game time with a time scale, real time, and the frame counter. Game time stops at time scale 0;
// real time runs on. In headless runs real time is advanced by the fixed frame time too, so a
// scripted run replays identically.
#include <cstdint>

namespace playtown {

class GameTime {
 public:
  double time() const { return time_; }          // game seconds since the scene runtime started
  double realTime() const { return realTime_; }  // unscaled seconds since start
  float deltaTime() const { return delta_; }     // scaled length of this frame
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float fixedDeltaTime() const { return fixedDelta_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::int64_t frameCount() const { return frame_; }
  double timeSinceSceneLoad() const { return time_ - sceneLoadTime_; }

  // Called by the scene at the start of each frame.
  void advance(float unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    time_ += delta_;
    realTime_ += unscaledDelta;
    ++frame_;
  }
  void markSceneLoaded() { sceneLoadTime_ = time_; }

 private:
  double time_ = 0;
  double realTime_ = 0;
  double sceneLoadTime_ = 0;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float fixedDelta_ = 1.0f / 60.0f;
  float timeScale_ = 1;
  std::int64_t frame_ = 0;
};

}  // namespace playtown
