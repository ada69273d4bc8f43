#pragma once
// The rectangle of a UI object inside its parent's (a canvas's is the whole screen), in
// reference pixels, as a layout tool shows it: the anchors are fractions of the parent's
// rectangle, equal anchors pin a point and different ones stretch with the parent;
// anchoredPosition moves the pivot from its anchor point; sizeDelta is the size beyond what the
// anchors span; the pivot (0..1 of this rectangle) is the point that sits at the anchored
// position, and the one the object's local scale and z rotation turn about (how a popup scales
// in). The object's local position is not used by UI. A parent object without a RectTransform
// passes its parent's rectangle through.
#include "platform/type_registry.h"
#include "platform/ui/ui_layout.h"

namespace playtown {

class RectTransform : public Component {
 public:
  static void describe(TypeBuilder<RectTransform>& t);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // This rectangle placed in its parent's layout.
  UiLayout layoutIn(const UiLayout& parent) const;
  // Through the parents up to the canvas, on the runtime's screen.
  UiLayout layout() const;
  // On screen (pixels, origin bottom-left): the bounds, turned and scaled.
  Rect screenRect() const { return layout().screenBounds(); }
  bool containsScreenPoint(Vec2 screen) const { return layout().contains(screen); }
};

// The layout of any object in a UI tree at a screen size: a canvas's root, a RectTransform's
// rectangle, or the parent's for an object with neither. Outside any canvas the top is the whole
// screen at one pixel per reference pixel.
UiLayout uiLayoutOf(const SceneObject& object, Vec2 screenSize);

}  // namespace playtown
