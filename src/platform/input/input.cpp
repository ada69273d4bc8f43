/*
 * Turns a queue of raw pointer events into one consistent snapshot per frame. The public pointer
 * calls only append to the queue; beforeFrame() retires pointers that lifted last frame, replays
 * the queue through apply() and down(), and rebuilds the touch list from the result. An event that
 * would give a pointer a second phase in the frame is deferred and stays queued. The mouse queries
 * read the same pointer records through the primary pointer, so touch and mouse state agree within
 * a frame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cassert>

namespace playtown {
namespace {

bool lifted(const std::optional<TouchPhase>& phase) {
  return phase && (*phase == TouchPhase::Ended || *phase == TouchPhase::Canceled);
}

}  // namespace

void Input::pointerDown(std::int64_t pointer, Vec2 screen) { queue({Event::Kind::Down, pointer, screen}); }
void Input::pointerMove(std::int64_t pointer, Vec2 screen) { queue({Event::Kind::Move, pointer, screen}); }
void Input::pointerUp(std::int64_t pointer, Vec2 screen) { queue({Event::Kind::Up, pointer, screen}); }
void Input::pointerCancel(std::int64_t pointer) { queue({Event::Kind::Cancel, pointer, {}}); }

Touch Input::getTouch(int index) const {
  assert(index >= 0 && index < touchCount());
  // With assertions compiled out, a bad index yields a default Touch instead of reading out of
  // bounds.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

void Input::beforeFrame(Scene&) {
  // Must come before the phases are reset below, because the phase is what marks a pointer as
  // lifted. Until now it stayed in the list so that its last frame could be queried.
  std::erase_if(pointers_, [](const Pointer& p) { return lifted(p.phase); });
  if (primary_ && !find(*primary_)) primary_.reset();
  for (Pointer& p : pointers_) {
    p.phase.reset();
    p.framePosition = p.position;
  }

  // Once one of a pointer's events has to wait for the next frame, so do all its later ones:
  // its events stay in order. Other pointers go on.
  std::vector<Event> waiting;
  // Pointers with a deferred event. Their later events skip apply() and go straight back to the
  // queue: a down and up in one batch gives Began now, and the up waits for the next frame.
  std::vector<std::int64_t> held;
  for (const Event& e : queue_) {
    if (std::find(held.begin(), held.end(), e.pointer) != held.end() || apply(e) == Outcome::Deferred) {
      if (std::find(held.begin(), held.end(), e.pointer) == held.end()) held.push_back(e.pointer);
      waiting.push_back(e);
    }
  }
  queue_ = std::move(waiting);

  touches_.clear();
  for (const Pointer& p : pointers_) {
    if (p.ignored) continue;
    TouchPhase phase = p.phase.value_or(TouchPhase::Stationary);
    // Measured from the position at the start of the frame, so several moves add up: 0 to 5 to 9
    // reports 9.
    Vec2 delta = phase == TouchPhase::Began ? Vec2{} : p.position - p.framePosition;
    touches_.push_back({p.fingerId, p.position, delta, phase, p.id});
  }
  // Without a primary pointer the last position stands, including one set by a hover.
  if (const Pointer* p = primary()) mousePosition_ = p->position;
}

Input::Outcome Input::apply(const Event& e) {
  if (e.kind == Event::Kind::Down) return down(e.pointer, e.position);
  Pointer* p = find(e.pointer);
  if (!p) {
    if (e.kind == Event::Kind::Move && e.pointer == kMousePointer) {
      mousePosition_ = e.position;  // a hover
      return Outcome::Applied;
    }
    return Outcome::Dropped;
  }
  if (e.kind == Event::Kind::Move) {
    if (p->ignored) {
      p->position = e.position;
      return Outcome::Applied;
    }
    // A move folds into an earlier Moved, but after Began it waits, so the press is reported where
    // it landed.
    if (p->phase && *p->phase != TouchPhase::Moved) return Outcome::Deferred;
    // A move to the same spot sets no phase, so the touch stays Stationary and a lift can still
    // apply this frame.
    if (e.position == p->position) return Outcome::Applied;
    p->position = e.position;
    p->phase = TouchPhase::Moved;
    return Outcome::Applied;
  }
  if (p->ignored) {
    // An ignored pointer is not reported as a touch, so it needs no final frame and goes at once.
    // The erase invalidates p.
    pointers_.erase(pointers_.begin() + (p - pointers_.data()));
    return Outcome::Applied;
  }
  if (p->phase) return Outcome::Deferred;
  // A cancel carries no position, so the pointer keeps its last one.
  if (e.kind == Event::Kind::Up) p->position = e.position;
  p->phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
  return Outcome::Applied;
}

Input::Outcome Input::down(std::int64_t id, Vec2 position) {
  if (Pointer* p = find(id)) {
    // Lifted this frame: the new press begins next frame. Already down: a repeated down is a move.
    if (lifted(p->phase)) return Outcome::Deferred;
    // The pointer is known to exist here, so apply() handles this as a move and does not come back
    // to down().
    return apply({Event::Kind::Move, id, position});
  }
  bool othersHeld = false, othersLifting = false;
  for (const Pointer& p : pointers_) {
    if (p.ignored) continue;
    (lifted(p.phase) ? othersLifting : othersHeld) = true;
  }
  Pointer added;
  added.id = id;
  added.position = added.framePosition = position;
  // Ignored pointers were left out of both flags, so they do not block a new finger. The new one
  // gets no phase and no finger id, and cannot become primary.
  if (!multiTouch_ && othersHeld) {
    added.ignored = true;
  } else if (!multiTouch_ && othersLifting) {
    // The only finger lifts this frame; this one may be the next first finger, from next frame.
    return Outcome::Deferred;
  } else {
    added.fingerId = freeFingerId();
    added.phase = TouchPhase::Began;
    // A primary that lifts this frame still holds the role, so a finger landing now does not take
    // it over later.
    if (!primary_) primary_ = id;
  }
  pointers_.push_back(added);
  return Outcome::Applied;
}

Input::Pointer* Input::find(std::int64_t id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

const Input::Pointer* Input::find(std::int64_t id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// Returns the lowest id not in use: with 0 and 2 taken, 1. Ignored pointers are skipped because
// their fingerId is just the default 0, while a finger lifted this frame still occupies its id.
int Input::freeFingerId() const {
  for (int candidate = 0;; ++candidate) {
    bool used = std::any_of(pointers_.begin(), pointers_.end(),
                            [candidate](const Pointer& p) { return !p.ignored && p.fingerId == candidate; });
    if (!used) return candidate;
  }
}

const Input::Pointer* Input::primary() const { return primary_ ? find(*primary_) : nullptr; }

bool Input::getMouseButtonDown(int button) const {
  const Pointer* p = button == 0 ? primary() : nullptr;
  // An empty phase compares unequal to Began, so a held but unchanged pointer gives false.
  return p && p->phase == TouchPhase::Began;
}

bool Input::getMouseButton(int button) const {
  const Pointer* p = button == 0 ? primary() : nullptr;
  return p && !lifted(p->phase);
}

bool Input::getMouseButtonUp(int button) const {
  const Pointer* p = button == 0 ? primary() : nullptr;
  return p && lifted(p->phase);
}

bool Input::isPointerOverUi(std::int64_t fingerIdOrMouse) const {
  if (!uiHitTest_) return false;
  if (fingerIdOrMouse == kMousePointer) return uiHitTest_(mousePosition_);
  // Searches this frame's touches, so a finger is tested at its reported position, even in the
  // frame it ends.
  for (const Touch& t : touches_)
    if (t.fingerId == fingerIdOrMouse) return uiHitTest_(t.position);
  return false;
}

}  // namespace playtown
