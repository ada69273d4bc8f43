#pragma once
// Touch and mouse input, per frame, as the game reads it. The window (or a script) feeds raw
// pointer events; at the start of each frame (beforeFrame: add the Input as the runtime's first
// system) they become this frame's touches with phases. Screen points are pixels, origin
// bottom-left, y up.
//
// Events are queued, never merged across phases: a pointer changes phase at most once a frame,
// so a press whose down and up arrive before one frame is Began in that frame and Ended in the
// next, and an up that follows moves of the same frame ends the touch one frame later. Moves of
// one frame coalesce into one Moved.
//
// The desktop mouse drives the touch path too: the held primary button (pointer kMousePointer)
// is a touch with finger id 0 (the lowest free id when a finger already holds 0). A real finger
// also drives the mouse state: the primary pointer (the first one down while none is) is mouse
// button 0 until it lifts, and mousePosition follows it. So code written for either works with
// both. Only button 0 exists; other buttons read as never pressed.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/system.h"

namespace playtown {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // small and stable from Began to Ended; freed the frame after
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame; zero on Began
  TouchPhase phase = TouchPhase::Began;
  std::int64_t pointer = 0;  // the raw pointer id it comes from (kMousePointer for the mouse)
};

constexpr std::int64_t kMousePointer = -1;

class Input : public System {
 public:
  // Raw events, queued until the next frame begins. Pointer ids are the window's finger ids
  // (any value but kMousePointer), or kMousePointer for the primary mouse button; a move of the
  // mouse with the button up is a hover, which only moves mousePosition.
  void pointerDown(std::int64_t pointer, Vec2 screen);
  void pointerMove(std::int64_t pointer, Vec2 screen);
  void pointerUp(std::int64_t pointer, Vec2 screen);
  void pointerCancel(std::int64_t pointer);

  // This frame's touches, in the order they began. With multi-touch off (it is on by default),
  // only the first finger down is reported; a finger that goes down while it is held is ignored
  // until that finger itself lifts, even if the first lifts before it.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch getTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  // The primary mouse button (0): went down this frame, is held, went up (or was cancelled)
  // this frame.
  bool getMouseButtonDown(int button) const;
  bool getMouseButton(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }

  // Is this finger (a touch's fingerId) or the mouse (kMousePointer: mousePosition) over a
  // user-interface element that takes hits? A finger is known in the frames it is reported in,
  // the one it ends in included; an unknown finger is over nothing. The UI system installs the
  // test; without one nothing is over UI.
  bool isPointerOverUi(std::int64_t fingerIdOrMouse) const;
  bool isPointerOverUi(const Touch& touch) const { return isPointerOverUi(touch.fingerId); }
  void setUiHitTest(std::function<bool(Vec2 screen)> test) { uiHitTest_ = std::move(test); }

  void beforeFrame(Scene& scene) override;

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind;
    std::int64_t pointer;
    Vec2 position;
  };
  enum class Outcome { Applied, Deferred, Dropped };
  struct Pointer {
    std::int64_t id = 0;
    int fingerId = 0;
    bool ignored = false;  // held while multi-touch was off and another finger was down
    Vec2 position;
    Vec2 framePosition;               // where it was when this frame began
    std::optional<TouchPhase> phase;  // set when it changed this frame
  };

  void queue(Event event) { queue_.push_back(event); }
  Outcome apply(const Event& event);
  Outcome down(std::int64_t id, Vec2 position);
  Pointer* find(std::int64_t id);
  const Pointer* find(std::int64_t id) const;
  int freeFingerId() const;
  const Pointer* primary() const;

  std::vector<Event> queue_;
  std::vector<Pointer> pointers_;  // down now, or lifted this frame; in the order they began
  std::vector<Touch> touches_;
  std::optional<std::int64_t> primary_;
  Vec2 mousePosition_;
  bool multiTouch_ = true;
  std::function<bool(Vec2)> uiHitTest_;
};

}  // namespace playtown
