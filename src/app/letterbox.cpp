/*
 * Fits a rectangle of fixed aspect into the output, and shifts pointer events by that rectangle's
 * corner so that they are measured from it.
 */
#include "app/letterbox.h"

#include <algorithm>
#include <cmath>

namespace playtown {

Rect letterboxViewport(int outputWidth, int outputHeight, float aspect) {
  if (outputWidth <= 0 || outputHeight <= 0 || !(aspect > 0)) return {};
  const auto w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  // Too wide, so the bars go left and right: 1000x500 at 16:9 gives a width of round(888.9) = 889
  // and x = floor(55.5) = 55.
  if (w > h * aspect) {
    float width = std::min(w, std::round(h * aspect));
    return {std::floor((w - width) / 2), 0, width, h};
  }
  float height = std::min(h, std::round(w / aspect));
  return {0, std::floor((h - height) / 2), w, height};
}

std::optional<WindowEvent> intoViewport(const WindowEvent& event, Rect viewport) {
  using Kind = WindowEvent::Kind;
  const bool pointer = event.kind == Kind::MouseDown || event.kind == Kind::MouseUp ||
                       event.kind == Kind::MouseMove || event.kind == Kind::FingerDown ||
                       event.kind == Kind::FingerUp || event.kind == Kind::FingerMove;
  if (!pointer) return event;
  WindowEvent moved = event;
  moved.x = event.x - viewport.x;
  moved.y = event.y - viewport.y;
  // The right and bottom edges are outside for a press, yet a clamped move or release may land
  // exactly on viewport.w or viewport.h.
  const bool inside = moved.x >= 0 && moved.x < viewport.w && moved.y >= 0 && moved.y < viewport.h;
  if ((event.kind == Kind::MouseDown || event.kind == Kind::FingerDown) && !inside) return std::nullopt;
  moved.x = std::clamp(moved.x, 0.0f, viewport.w);
  moved.y = std::clamp(moved.y, 0.0f, viewport.h);
  return moved;
}

}  // namespace playtown
