#pragma once
// Tweens: time-based interpolation in game time with one default easing (ease-out quadratic,
// the classic tweening default) and start/completion callbacks. A tween's start value is taken
// on its first frame. Pausing or killing a tween means its completion never runs; a tween whose
// target is destroyed ends silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace playtown {

class SceneObject;
class Tweens;

float defaultEase(float t);

using TweenId = std::uint64_t;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}
  TweenHandle& onStart(std::function<void()> callback);
  TweenHandle& onComplete(std::function<void()> callback);
  void kill();
  void pause();
  void play();
  bool isActive() const;  // neither completed nor killed
  bool isPlaying() const;
  TweenId id() const { return id_; }

 private:
  Tweens* owner_ = nullptr;
  TweenId id_ = 0;
};

class Tweens {
 public:
  // The building block: `begin` runs on the first frame (capture start values there), `apply`
  // gets the eased progress 0..1. `target` groups tweens for pause and kill; `token` ends the
  // tween when its target dies.
  TweenHandle custom(const void* target, std::shared_ptr<LifeToken> token, float duration,
                     std::function<void()> begin, std::function<void(float eased)> apply);

  TweenHandle move(SceneObject& object, Vec3 to, float duration);
  TweenHandle localMove(SceneObject& object, Vec3 to, float duration);
  enum class Axis { X, Y, Z };
  TweenHandle moveAxis(SceneObject& object, Axis axis, float to, float duration);
  TweenHandle localMoveAxis(SceneObject& object, Axis axis, float to, float duration);
  TweenHandle scale(SceneObject& object, Vec3 to, float duration);
  TweenHandle rotate(SceneObject& object, Vec3 eulerTo, float duration);
  TweenHandle localRotate(SceneObject& object, Vec3 eulerTo, float duration);
  // An arc to `to`: `jumps` hops each `power` units high on top of the straight path.
  TweenHandle jump(SceneObject& object, Vec3 to, float power, int jumps, float duration);

  void pause(const void* target);
  void play(const void* target);
  void kill(const void* target);
  // Brings every playing tween of the target to its end at once and runs its completion, in the
  // order the tweens were made; paused ones stay as they are.
  void complete(const void* target);
  void killAll();
  // Drops tweens whose target is gone (after a scene load).
  void removeDead();
  // Tweens of the target that have neither completed nor been killed (paused ones included), and
  // those of them that are not paused.
  int activeCount(const void* target) const;
  int playingCount(const void* target) const;
  std::size_t size() const { return tweens_.size(); }

  // Advances every tween by the frame's game time; completions run after all tweens moved.
  void update(float deltaSeconds);

 private:
  friend class TweenHandle;
  struct Tween {
    TweenId id;
    const void* target;
    std::shared_ptr<LifeToken> token;
    float duration;
    float elapsed = 0;
    bool begun = false;
    bool paused = false;
    bool killed = false;
    bool finished = false;  // reached its end this frame; its completion is about to run
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onStart;
    std::function<void()> onComplete;
  };
  Tween* findTween(TweenId id);
  const Tween* findTween(TweenId id) const;

  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace playtown
