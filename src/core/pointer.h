#pragma once
// Where the pointer is: the first touch, or the mouse on the desktop.
#include "platform/math.h"

namespace playtown {

class Runtime;

// The pointer's screen point in pixels (z 0); `fallback` when the runtime has no input.
Vec3 pointerOnScreen(const Runtime& runtime, Vec2 fallback = {});

}  // namespace playtown
