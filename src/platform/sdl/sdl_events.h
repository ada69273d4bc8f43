#pragma once
// SDL's events as the game's WindowEvents, in output pixels.
#include <SDL.h>

#include <optional>

#include "platform/window_events.h"

namespace playtown {

// The window's geometry when the event is read: mouse positions come in window points, finger
// positions in 0..1 of the window.
struct EventScale {
  float pixelsPerPointX = 1, pixelsPerPointY = 1;
  int outputWidth = 0, outputHeight = 0;
};

// Empty for events the game does not use, key repeats, and the copies SDL synthesises between
// mouse and touch (so one touch is never seen twice).
std::optional<WindowEvent> translateEvent(const SDL_Event& event, const EventScale& scale);

}  // namespace playtown
