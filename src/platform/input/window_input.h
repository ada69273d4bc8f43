#pragma once
// What the window loop does with the window's pointer events: hands them to the Input, turned
// from output pixels (origin top-left, y down) into screen points (origin bottom-left, y up).
#include "platform/input/input.h"
#include "platform/window_events.h"

namespace playtown {

// The primary mouse button (1) and every mouse move go to kMousePointer; other mouse buttons
// are not used. Fingers keep their ids. False for an event that is not pointer input.
bool feedPointerEvent(Input& input, const WindowEvent& event, float screenHeight);

}  // namespace playtown
