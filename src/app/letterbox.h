#pragma once
// The window host keeps the scene's 16:9 shape in a window of any shape: the scene is drawn in the
// largest rectangle of that aspect centred in the window's output, with bars on the other sides,
// and the window's pointer events are moved into that rectangle before the Input sees them. Kept
// apart from the window loop so the arithmetic is tested without a display.
#include <optional>

#include "platform/math.h"
#include "platform/window_events.h"

namespace playtown {

constexpr float kSceneAspect = 16.0f / 9.0f;

// In output pixels with (x, y) the top-left corner, as Graphics::setViewport takes it; whole
// pixels, never larger than the output. An empty output gives an empty rectangle.
Rect letterboxViewport(int outputWidth, int outputHeight, float aspect = kSceneAspect);

// A pointer event in the viewport's own pixels (origin its top-left, y down). A press on a bar is
// dropped (nullopt); moves and releases beyond the viewport are held at its edge, as a finger stops
// at the edge of a phone's screen. Other events pass unchanged.
std::optional<WindowEvent> intoViewport(const WindowEvent& event, Rect viewport);

}  // namespace playtown
