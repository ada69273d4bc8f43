#pragma once
// Game colours (0..1 floats) to SDL's bytes. Out-of-range and NaN channels clamp instead of
// wrapping, so a tween that overshoots never flashes.
#include <SDL.h>

#include "platform/math.h"

namespace playtown {

inline Uint8 toColorByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

inline SDL_Color toSdlColor(Color c) {
  return {toColorByte(c.r), toColorByte(c.g), toColorByte(c.b), toColorByte(c.a)};
}

}  // namespace playtown
