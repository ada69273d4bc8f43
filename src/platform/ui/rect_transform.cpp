/*
 * Resolves a UI object's rectangle by recursion: uiLayoutOf climbs until it meets a canvas or an
 * object with no parent, then each RectTransform passed on the way is placed by layoutIn in the
 * layout returned from above it. No result is kept, so each call walks the chain again and sees
 * current anchors and scales.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace playtown {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("pivot", &RectTransform::pivot);
}

UiLayout RectTransform::layoutIn(const UiLayout& parent) const {
  const Rect& p = parent.local;
  const Vec2 span{(anchorMax.x - anchorMin.x) * p.w, (anchorMax.y - anchorMin.y) * p.h};
  const Vec2 size = span + sizeDelta;
  // For a parent 800 wide at x 0, anchors 0.25 and 0.75 and pivot 0.5, span is 400 and this x is
  // 200 + 200 = 400; a sizeDelta of -20 then makes the rectangle 380 wide, from -190 to 190 about
  // its pivot.
  const Vec2 anchorPoint{p.x + anchorMin.x * p.w + span.x * pivot.x,
                         p.y + anchorMin.y * p.h + span.y * pivot.y};
  const Vec3 scale = object().localScale();
  UiLayout out;
  out.toScreen = parent.toScreen * Affine2::trs(anchorPoint + anchoredPosition, object().localEulerAngles().z,
                                                {scale.x, scale.y});
  out.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return out;
}

UiLayout RectTransform::layout() const { return uiLayoutOf(object(), uiScreenSize(scene())); }

UiLayout uiLayoutOf(const SceneObject& object, Vec2 screenSize) {
  // Tested before the RectTransform, so an object holding both uses the canvas's layout and the
  // climb ends there.
  if (const Canvas* canvas = object.getComponent<Canvas>()) return canvas->rootLayout(screenSize);
  UiLayout parent;
  if (object.parent())
    parent = uiLayoutOf(*object.parent(), screenSize);
  else
    parent.local = {0, 0, screenSize.x, screenSize.y};
  if (const auto* rect = object.getComponent<RectTransform>()) return rect->layoutIn(parent);
  return parent;
}

}  // namespace playtown

using playtown::RectTransform;
PLAYTOWN_REGISTER_COMPONENT(RectTransform)
