#pragma once
// Touch and mouse input, per frame, as the game reads it. The window (or a script) feeds raw
// pointer events; at the start of each frame they become this frame's touches with phases.
// Screen points are pixels, origin bottom-left, y up.
//
// The desktop mouse drives the touch path too: a held primary button is a touch with finger id
// 0. A real finger also drives the mouse state, so code written for either works with both.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/system.h"

namespace playtown {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

constexpr std::int64_t kMousePointer = -1;

class Input : public System {
 public:
  // Raw events, queued until the next frame begins.
  void pointerDown(std::int64_t pointer, Vec2 screen);
  void pointerMove(std::int64_t pointer, Vec2 screen);
  void pointerUp(std::int64_t pointer, Vec2 screen);
  void pointerCancel(std::int64_t pointer);

  // This frame's touches: with multi-touch off, only the first finger down is reported.
  int touchCount() const;
  Touch getTouch(int index) const;
  bool multiTouchEnabled() const;
  void setMultiTouchEnabled(bool enabled);

  // The primary mouse button (0): went down this frame, is held, went up this frame.
  bool getMouseButtonDown(int button) const;
  bool getMouseButton(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const;

  // Is this finger (or the mouse, kMousePointer) over a user-interface element that takes hits?
  // The UI system installs the test.
  bool isPointerOverUi(std::int64_t pointer) const;
  void setUiHitTest(std::function<bool(Vec2 screen)> test);

  void beforeFrame(Scene& scene) override;

 private:
  struct Impl;
  // Implementation details live in input.cpp.
};

}  // namespace playtown
