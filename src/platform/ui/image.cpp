/*
 * Draws a UI picture or a plain coloured rectangle. drawUi() takes its tint from drawnColor(),
 * fits the rectangle to the sprite's aspect if asked, and cuts it to the fill amount. It then
 * takes one of three paths: a flat fill without a sprite, a nine-slice draw, or a cropped draw.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

constexpr Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The largest rectangle of the sprite's aspect inside r, centred.
Rect fitted(Rect r, Vec2 pixelSize) {
  if (pixelSize.x <= 0 || pixelSize.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  const float aspect = pixelSize.x / pixelSize.y;
  // The tighter side decides: a 200 x 100 sprite in a 100 x 100 rectangle becomes 100 x 50, moved
  // up by 25 to centre it.
  Vec2 size = r.w / r.h > aspect ? Vec2{r.h * aspect, r.h} : Vec2{r.w, r.w / aspect};
  return {r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2, size.x, size.y};
}

bool sliced(const Sprite& s) {
  return s.border.left > 0 || s.border.right > 0 || s.border.top > 0 || s.border.bottom > 0;
}

// Reference pixels per sprite pixel: a sprite made at 100 pixels per unit shows at its size.
constexpr float kReferencePixelsPerUnit = 100;

}  // namespace

void Image::describe(TypeBuilder<Image>& t) {
  describeGraphic(t);
  t.field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect)
      .operation("SetNativeSize", &Image::setNativeSize);
}

void Image::setNativeSize() {
  auto* rect = object().getComponent<RectTransform>();
  if (!rect || !sprite) return;
  const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : kReferencePixelsPerUnit;
  // A sprite 200 pixels wide at 50 pixels per unit becomes 400 reference pixels wide.
  rect->sizeDelta = sprite->pixelSize * (kReferencePixelsPerUnit / ppu);
  // With the anchors together, sizeDelta alone is the size; apart, the parent's size would add to
  // it.
  rect->anchorMax = rect->anchorMin;
}

Color Image::drawnColor() const {
  const Button* button = object().getComponent<Button>();
  return button && button->isActiveAndEnabled() ? multiply(color, button->currentTint()) : color;
}

void Image::drawUi(RenderContext& context, const UiLayout& layout) {
  const Color tint = drawnColor();
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (tint.a <= 0 || fill <= 0) return;
  Rect r = sprite && preserveAspect ? fitted(layout.local, sprite->pixelSize) : layout.local;
  // Done after fitting, so the fill is a share of the visible picture; r.x stays, so the left edge
  // holds still.
  r.w *= fill;
  if (!sprite) {
    const Rect b = UiLayout{layout.toScreen, r}.screenBounds();
    // Screen y grows upward, so the top edge is b.y + b.h.
    const Vec2 topLeft = context.screenToPixel({b.x, b.y + b.h});
    context.graphics.fillRect({topLeft.x, topLeft.y, b.w, b.h}, tint);
    return;
  }
  const Vec2 scale = layout.scale();
  ImageDraw d;
  d.center = context.screenToPixel(layout.screenPoint(r.center()));
  d.size = {r.w * scale.x, r.h * scale.y};
  d.rotationDegrees = layout.rotationDegrees();
  d.flipX = layout.mirrored();
  d.tint = tint;
  if (sliced(*sprite)) {
    d.border = {sprite->border.left, sprite->border.right, sprite->border.top, sprite->border.bottom};
    // Screen pixels per sprite pixel: a layout scale of 1.5 with a sprite at 50 pixels per unit
    // gives 3.
    d.borderScale = scale.y * kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  } else {
    // Crops the source by the same share as the width, so a fill of 0.25 shows the left quarter
    // unsqueezed.
    d.sourceUv = {0, 0, fill, 1};
  }
  context.graphics.drawImage(context.image(*sprite), d);
}

}  // namespace playtown

using playtown::Image;
PLAYTOWN_REGISTER_COMPONENT(Image)
