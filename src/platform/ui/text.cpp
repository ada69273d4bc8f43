/*
 * Draws a label by choosing the point of its rectangle that matches the alignment, then passing
 * the string to the graphics with its size and turn taken from the layout.
 */
#include "platform/ui/text.h"

namespace playtown {

void Text::describe(TypeBuilder<Text>& t) {
  describeGraphic(t);
  t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
}

Text::Text() {
  color = {0.2f, 0.2f, 0.2f, 1};
  raycastTarget = false;
}

void Text::drawUi(RenderContext& context, const UiLayout& layout) {
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  const Rect& r = layout.local;
  const float middle = r.y + r.h / 2;
  TextDraw d;
  switch (alignment) {
    case TextAlignment::Left:
      d.anchor = {r.x, middle};
      d.align = TextDraw::Align::Left;
      break;
    case TextAlignment::Center:
      d.anchor = {r.x + r.w / 2, middle};
      d.align = TextDraw::Align::Center;
      break;
    case TextAlignment::Right:
      d.anchor = {r.x + r.w, middle};
      d.align = TextDraw::Align::Right;
      break;
  }
  // Until here the anchor is in local units; it goes to screen space first, then to the context's
  // pixels.
  d.anchor = context.screenToPixel(layout.screenPoint(d.anchor));
  // The vertical scale alone sets the height: fontSize 32 at scale 1.5 gives 48.
  d.pixelHeight = fontSize * layout.scale().y;
  d.color = color;
  d.rotationDegrees = layout.rotationDegrees();
  context.graphics.drawText(text, d);
}

}  // namespace playtown

using playtown::Text;
PLAYTOWN_REGISTER_COMPONENT(Text)
