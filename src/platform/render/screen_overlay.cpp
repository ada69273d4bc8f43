/*
 * Covers the whole screen with a colour or picture, working in pixels rather than world units, so
 * no camera conversion is involved.
 */
#include "platform/render/screen_overlay.h"

namespace playtown {

void ScreenOverlay::describe(TypeBuilder<ScreenOverlay>& t) {
  t.field("color", &ScreenOverlay::color)
      .field("texture", &ScreenOverlay::texture)
      .field("depth", &ScreenOverlay::depth);
}

void ScreenOverlay::draw(RenderContext& context) const {
  Vec2 screen = context.screenSize;
  if (!texture) {
    context.graphics.fillRect({0, 0, screen.x, screen.y}, color);
    return;
  }
  // The image is placed by its centre: a 1280 by 720 screen gives centre (640, 360).
  ImageDraw d;
  d.center = screen / 2;
  d.size = screen;
  d.tint = color;
  context.graphics.drawImage(context.image(*texture), d);
}

}  // namespace playtown

using playtown::ScreenOverlay;
PLAYTOWN_REGISTER_COMPONENT(ScreenOverlay)
