/*
 * Judges how a prop and a piece of furniture overlap on the screen. Both tests take the box around
 * the prop's shown sprites and the furniture's own sprite, then measure the common stretch along
 * an axis. If either picture is missing, the answer is false or 0.
 */
#include "core/furniture_depth.h"

#include <algorithm>

#include "core/draw_order.h"
#include "platform/render/sprite_renderer.h"

namespace playtown {

namespace {

std::optional<Rect> ownPicture(const SceneObject& furniture) {
  const auto* sprite = furniture.getComponent<SpriteRenderer>();
  if (!sprite || !sprite->sprite) return std::nullopt;
  return sprite->bounds();
}

float overlap(float a0, float a1, float b0, float b1) {
  // Ranges that do not meet give 0, not a negative length: otherwise gaps of -1 across and -2 up
  // would multiply into a covered area of 2.
  return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

std::optional<Rect> drawnArea(const SceneObject& o) {
  std::optional<Rect> area;
  forEachInHierarchy<SpriteRenderer>(o, false, [&](SpriteRenderer& s) {
    if (!s.enabled() || !s.sprite) return;
    const Rect r = s.bounds();
    if (!area) {
      area = r;
      return;
    }
    const float x0 = std::min(area->x, r.x), y0 = std::min(area->y, r.y);
    const float x1 = std::max(area->x + area->w, r.x + r.w), y1 = std::max(area->y + area->h, r.y + r.h);
    // The box also spans the empty space between sprites: x ranges 0 to 1 and 3 to 4 give a width
    // of 4.
    area = Rect{x0, y0, x1 - x0, y1 - y0};
  });
  return area;
}

bool standsBehind(const SceneObject& prop, const SceneObject& furniture) {
  const std::optional<Rect> piece = ownPicture(furniture);
  const std::optional<Rect> picture = drawnArea(prop);
  if (!piece || !picture) return false;
  const float feet = prop.position().y;
  // Both limits are strict: with the furniture's feet at 1 and its picture's top at 3, a prop at 2
  // passes, one at 1 or 3 does not.
  if (feet <= furniture.position().y || feet >= piece->y + piece->h) return false;
  return overlap(picture->x, picture->x + picture->w, piece->x, piece->x + piece->w) > 0.0f;
}

float coveredShare(const SceneObject& prop, const SceneObject& furniture) {
  const std::optional<Rect> piece = ownPicture(furniture);
  const std::optional<Rect> picture = drawnArea(prop);
  if (!piece || !picture || picture->w <= 0.0f || picture->h <= 0.0f) return 0.0f;
  const float across = overlap(picture->x, picture->x + picture->w, piece->x, piece->x + piece->w);
  const float up = overlap(picture->y, picture->y + picture->h, piece->y, piece->y + piece->h);
  return across * up / (picture->w * picture->h);
}

}  // namespace playtown
