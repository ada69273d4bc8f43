/*
 * Tweens a sprite's size, reading the start from localSize() but writing each step to the size
 * field.
 */
#include "platform/render/render_tweens.h"

#include "platform/render/sprite_renderer.h"

namespace playtown {

TweenHandle tweenSize(SpriteRenderer& renderer, Vec2 to, float duration) {
  return tweenProperty(
      renderer, to, duration, [](SpriteRenderer& s) { return s.localSize(); },
      [](SpriteRenderer& s, Vec2 v) { s.size = v; });
}

}  // namespace playtown
