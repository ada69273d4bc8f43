/*
 * Moves values over time and calls back when they arrive. Each factory queues a tween through
 * custom, and update later starts it, advances it and applies the eased progress. Handles and
 * targets act by setting flags on the queued tween; removal is left to the end of update or to
 * removeDead, so callbacks can stop tweens while the list is being walked. A life token ties a
 * tween to its object, and it is checked before the object is touched.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

namespace playtown {

// Fast at first, slow at the end: half the time gives 1 - 0.5 * 0.5 = 0.75 of the way. The result
// is exactly 1 at the end.
float defaultEase(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t);
}

// Handles find their tween by id on each call, so one whose tween is gone does nothing. A new
// callback replaces the earlier one, and one set after the tween has begun is not called.
TweenHandle& TweenHandle::onStart(std::function<void()> callback) {
  if (auto* t = owner_ ? owner_->findTween(id_) : nullptr) t->onStart = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto* t = owner_ ? owner_->findTween(id_) : nullptr) t->onComplete = std::move(callback);
  return *this;
}

// Only marks the tween; its completion callback will not run.
void TweenHandle::kill() {
  if (auto* t = owner_ ? owner_->findTween(id_) : nullptr) t->killed = true;
}

void TweenHandle::pause() {
  if (auto* t = owner_ ? owner_->findTween(id_) : nullptr) t->paused = true;
}

void TweenHandle::play() {
  if (auto* t = owner_ ? owner_->findTween(id_) : nullptr) t->paused = false;
}

bool TweenHandle::isActive() const {
  auto* t = owner_ ? owner_->findTween(id_) : nullptr;
  return t && !t->killed && !t->finished;
}

bool TweenHandle::isPlaying() const {
  auto* t = owner_ ? owner_->findTween(id_) : nullptr;
  return t && !t->killed && !t->finished && !t->paused;
}

Tweens::Tween* Tweens::findTween(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id) return t.get();
  return nullptr;
}

const Tweens::Tween* Tweens::findTween(TweenId id) const {
  for (auto& t : tweens_)
    if (t->id == id) return t.get();
  return nullptr;
}

// Nothing runs until update or complete reaches the tween. The target is only compared by address,
// while the token guards against its destruction. begin may be empty, but apply is called
// unchecked and must be set.
TweenHandle Tweens::custom(const void* target, std::shared_ptr<LifeToken> token, float duration,
                           std::function<void()> begin, std::function<void(float)> apply) {
  auto t = std::make_unique<Tween>();
  t->id = nextId_++;
  t->target = target;
  t->token = std::move(token);
  t->duration = std::max(duration, 0.0f);
  t->begin = std::move(begin);
  t->apply = std::move(apply);
  TweenId id = t->id;
  tweens_.push_back(std::move(t));
  return TweenHandle(this, id);
}

namespace {

// Interpolates one property of an object from the value it has when the tween begins.
template <class V, class Get, class Set>
TweenHandle propertyTween(Tweens& tweens, SceneObject& o, V to, float duration, Get get, Set set) {
  // The start value is shared because begin writes it and apply reads it, in two separate
  // closures. Reading it at the start rather than here lets a waiting tween set off from wherever
  // the object is by then.
  auto from = std::make_shared<V>();
  SceneObject* obj = &o;
  return tweens.custom(
      obj, obj->lifeToken(), duration, [obj, from, get] { *from = get(*obj); },
      [obj, from, to, set](float e) { set(*obj, lerp(*from, to, e)); });
}

float& axisOf(Vec3& v, Tweens::Axis a) {
  return a == Tweens::Axis::X ? v.x : a == Tweens::Axis::Y ? v.y : v.z;
}

}  // namespace

TweenHandle Tweens::move(SceneObject& o, Vec3 to, float d) {
  return propertyTween(
      *this, o, to, d, [](SceneObject& s) { return s.position(); },
      [](SceneObject& s, Vec3 v) { s.setPosition(v); });
}

TweenHandle Tweens::localMove(SceneObject& o, Vec3 to, float d) {
  return propertyTween(
      *this, o, to, d, [](SceneObject& s) { return s.localPosition(); },
      [](SceneObject& s, Vec3 v) { s.setLocalPosition(v); });
}

// The whole position is read afresh on every step and one axis replaced, so tweens on different
// axes of the same object can run together.
TweenHandle Tweens::moveAxis(SceneObject& o, Axis axis, float to, float d) {
  return propertyTween(
      *this, o, to, d,
      [axis](SceneObject& s) {
        Vec3 p = s.position();
        return axisOf(p, axis);
      },
      [axis](SceneObject& s, float v) {
        Vec3 p = s.position();
        axisOf(p, axis) = v;
        s.setPosition(p);
      });
}

TweenHandle Tweens::localMoveAxis(SceneObject& o, Axis axis, float to, float d) {
  return propertyTween(
      *this, o, to, d,
      [axis](SceneObject& s) {
        Vec3 p = s.localPosition();
        return axisOf(p, axis);
      },
      [axis](SceneObject& s, float v) {
        Vec3 p = s.localPosition();
        axisOf(p, axis) = v;
        s.setLocalPosition(p);
      });
}

TweenHandle Tweens::scale(SceneObject& o, Vec3 to, float d) {
  return propertyTween(
      *this, o, to, d, [](SceneObject& s) { return s.localScale(); },
      [](SceneObject& s, Vec3 v) { s.setLocalScale(v); });
}

// Angles are interpolated as plain numbers, with no shorter way round: 350 to 10 turns back
// through 180.
TweenHandle Tweens::rotate(SceneObject& o, Vec3 to, float d) {
  return propertyTween(
      *this, o, to, d, [](SceneObject& s) { return s.eulerAngles(); },
      [](SceneObject& s, Vec3 v) { s.setEulerAngles(v); });
}

TweenHandle Tweens::localRotate(SceneObject& o, Vec3 to, float d) {
  return propertyTween(
      *this, o, to, d, [](SceneObject& s) { return s.localEulerAngles(); },
      [](SceneObject& s, Vec3 v) { s.setLocalEulerAngles(v); });
}

TweenHandle Tweens::jump(SceneObject& o, Vec3 to, float power, int jumps, float d) {
  auto from = std::make_shared<Vec3>();
  SceneObject* obj = &o;
  jumps = std::max(jumps, 1);
  // Each hop is a parabola of height `power` riding on the straight path.
  return custom(
      obj, obj->lifeToken(), d, [obj, from] { *from = obj->position(); },
      [obj, from, to, power, jumps](float t) {
        Vec3 p = lerp(*from, to, t);
        // With two jumps, t = 0.25 gives phase 0.5 and the full height, as 4 * 0.5 * 0.5 = 1. t is
        // already eased, so the first hop ends at t = 0.5, about 29% of the duration, and later
        // hops take longer.
        float phase = t >= 1 ? 0 : std::fmod(t * jumps, 1.0f);
        p.y += power * 4 * phase * (1 - phase);
        obj->setPosition(p);
      });
}

void Tweens::pause(const void* target) {
  for (auto& t : tweens_)
    if (t->target == target) t->paused = true;
}

void Tweens::play(const void* target) {
  for (auto& t : tweens_)
    if (t->target == target) t->paused = false;
}

void Tweens::kill(const void* target) {
  for (auto& t : tweens_)
    if (t->target == target) t->killed = true;
}

// Jumps the target's running tweens to their end and calls their completions at once. Paused ones
// are left as they are.
void Tweens::complete(const void* target) {
  std::vector<TweenId> ending;
  for (const auto& t : tweens_)
    if (t->target == target && !t->killed && !t->finished && !t->paused) ending.push_back(t->id);
  // A completion may start, kill or pause tweens: each is looked up again before its turn.
  for (TweenId id : ending) {
    Tween* t = findTween(id);
    if (!t || t->killed || t->finished || t->paused) continue;
    if (t->token && !t->token->alive) {
      t->killed = true;
      continue;
    }
    // A tween that has not begun still needs its start value read, or apply would work from an
    // empty one. onStart may kill it, hence the check after.
    if (!t->begun) {
      t->begun = true;
      if (t->begin) t->begin();
      if (t->onStart) t->onStart();
      if (t->killed) continue;
    }
    t->elapsed = t->duration;
    t->apply(defaultEase(1.0f));
    // Marked before the callback runs, so a nested complete on the same target cannot end this
    // tween twice.
    t->killed = true;
    // Moving the callback out keeps it alive while it runs, even if the tween is erased meanwhile.
    if (auto done = std::move(t->onComplete)) done();
  }
}

// Must not be called from a tween's callback during update, whose loop indexes the list up to a
// count taken beforehand.
void Tweens::removeDead() {
  std::erase_if(tweens_,
                [](const std::unique_ptr<Tween>& t) { return t->killed || (t->token && !t->token->alive); });
}

void Tweens::killAll() {
  for (auto& t : tweens_) t->killed = true;
}

int Tweens::activeCount(const void* target) const {
  int n = 0;
  for (auto& t : tweens_)
    if (t->target == target && !t->killed && !t->finished) ++n;
  return n;
}

int Tweens::playingCount(const void* target) const {
  int n = 0;
  for (auto& t : tweens_)
    if (t->target == target && !t->killed && !t->finished && !t->paused) ++n;
  return n;
}

void Tweens::update(float dt) {
  std::vector<TweenId> finished;
  // Tweens created by callbacks during this update wait for the next frame.
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This reference survives callbacks that add tweens: a growing vector moves the pointers, not
    // the tweens themselves.
    Tween& t = *tweens_[i];
    if (t.killed || t.finished || t.paused) continue;
    if (t.token && !t.token->alive) {
      t.killed = true;
      continue;
    }
    if (!t.begun) {
      t.begun = true;
      if (t.begin) t.begin();
      if (t.onStart) t.onStart();
      if (t.killed) continue;
    }
    // A tween advances in the frame it begins: with a duration of 1 and dt of 0.25, its first
    // applied value is already 0.4375. A duration of zero finishes at once, without dividing by
    // it.
    t.elapsed += dt;
    float progress = t.duration <= 0 ? 1.0f : std::min(t.elapsed / t.duration, 1.0f);
    t.apply(defaultEase(progress));
    if (progress >= 1) {
      // From here the tween no longer counts as active, though its completion is still to come.
      t.finished = true;
      finished.push_back(t.id);
    }
  }
  // Completions run after every tween has moved, in the order the tweens finished. One of them
  // may kill or pause a tween that finished in the same frame: its completion must not run, so
  // each is looked up again (by id: a completion may also add tweens) right before its turn.
  for (TweenId id : finished) {
    Tween* t = findTween(id);
    if (!t || t->killed) continue;
    const bool pausedMeanwhile = t->paused;
    t->killed = true;
    if (pausedMeanwhile) continue;
    if (auto complete = std::move(t->onComplete)) complete();
  }
  // Every tween that finished above is marked killed by now, so this drops those along with the
  // ones stopped by hand or by a dead token.
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed; });
}

}  // namespace playtown
