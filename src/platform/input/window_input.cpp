/*
 * Sends one window event, chosen by its kind, to the matching pointer call on Input, after a
 * single flip of y.
 */
#include "platform/input/window_input.h"

namespace playtown {

bool feedPointerEvent(Input& input, const WindowEvent& event, float screenHeight) {
  using Kind = WindowEvent::Kind;
  // With screenHeight 720, an event at y 100 becomes 620, so screenHeight must be in the units of
  // event.y.
  const Vec2 screen{event.x, screenHeight - event.y};
  switch (event.kind) {
    case Kind::MouseDown:
    case Kind::MouseUp:
      // Covers releases too, so letting go of another button cannot end a primary press.
      if (event.button != 1) return false;
      if (event.kind == Kind::MouseDown)
        input.pointerDown(kMousePointer, screen);
      else
        input.pointerUp(kMousePointer, screen);
      return true;
    case Kind::MouseMove:
      input.pointerMove(kMousePointer, screen);
      return true;
    case Kind::FingerDown:
      input.pointerDown(event.fingerId, screen);
      return true;
    case Kind::FingerMove:
      input.pointerMove(event.fingerId, screen);
      return true;
    case Kind::FingerUp:
      input.pointerUp(event.fingerId, screen);
      return true;
    default:
      return false;
  }
}

}  // namespace playtown
