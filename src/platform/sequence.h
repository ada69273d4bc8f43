#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Door::openSlowly() {
//     co_await waitSeconds(0.8f);      // game time: stops while the time scale is 0
//     co_await waitRealSeconds(0.3f);  // real time: runs on while the game is paused
//     co_await nextFrame();
//   }
//   startSequence(openSlowly());
//
// The scene resumes sequences once per frame, after the components' update. A sequence ends
// when it returns, when its component is destroyed or its object deactivated, or when stopped.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace playtown {

using SequenceId = std::uint64_t;

enum class WaitKind { None, GameTime, RealTime, NextFrame, Child };

class Sequence {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitUntil = 0;   // game or real time, by waitKind
    double waitLength = 0;  // requested length, turned into waitUntil by the scheduler
    std::coroutine_handle<promise_type> child;
    bool finished = false;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting another sequence runs it to its end before the awaiting one goes on.
  bool await_ready() const noexcept { return !handle_; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    auto& p = awaiting.promise();
    p.waitKind = WaitKind::Child;
    p.child = release();
  }
  void await_resume() const noexcept {}

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  double length;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitLength = length;
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) { return {WaitKind::GameTime, seconds}; }
inline WaitAwaiter waitRealSeconds(double seconds) { return {WaitKind::RealTime, seconds}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace playtown
