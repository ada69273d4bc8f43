#pragma once
// Where a UI object sits on screen: its rectangle in its own space and the map from that space
// to screen pixels (origin bottom-left, y up). A canvas's space is reference pixels with the
// origin at the screen's lower-left; a widget's space has its pivot at the origin, so its own
// scale and rotation turn it about the pivot.
#include "platform/math.h"

namespace playtown {

struct UiLayout {
  Affine2 toScreen;
  Rect local;

  // The screen rectangle that holds the (possibly turned) rectangle.
  Rect screenBounds() const;
  bool contains(Vec2 screen) const;
  Vec2 toLocal(Vec2 screen) const { return toScreen.inverse().apply(screen); }
  Vec2 screenPoint(Vec2 local) const { return toScreen.apply(local); }
  // Screen pixels per local unit along the local x and y axes.
  Vec2 scale() const;
  float rotationDegrees() const;
  bool mirrored() const { return toScreen.a * toScreen.d - toScreen.b * toScreen.c < 0; }
};

}  // namespace playtown
