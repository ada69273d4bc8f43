#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace playtown {

Rect UiLayout::screenBounds() const {
  const Vec2 corners[] = {{local.x, local.y},
                          {local.x + local.w, local.y},
                          {local.x, local.y + local.h},
                          {local.x + local.w, local.y + local.h}};
  Vec2 lo = toScreen.apply(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = toScreen.apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiLayout::contains(Vec2 screen) const {
  if (toScreen.a * toScreen.d - toScreen.b * toScreen.c == 0) return false;  // scaled to nothing
  return local.w > 0 && local.h > 0 && local.contains(toLocal(screen));
}

Vec2 UiLayout::scale() const {
  return {std::hypot(toScreen.a, toScreen.b), std::hypot(toScreen.c, toScreen.d)};
}

// From the y axis, which a mirrored x leaves alone: a mirror is then a flip of x after the turn.
float UiLayout::rotationDegrees() const { return std::atan2(-toScreen.c, toScreen.d) * kRadToDeg; }

}  // namespace playtown
