#pragma once
// A full-screen colour drawn above everything, UI included: the fader. With a texture the
// texture is stretched over the whole screen and tinted by the colour; without one the colour
// fills the screen. Alpha 0 shows nothing. Several overlays draw by depth, lower on top (a
// fader at depth -1000 covers anything else drawn as an overlay), ties in hierarchy order.
//
// A fader that changes its opacity over time does so in its own update, once per frame, so a
// headless run that draws no frame fades the same as a window; tweenFade (render_tweens.h)
// fades it by a tween instead.
#include <memory>

#include "platform/assets.h"
#include "platform/render/renderable.h"
#include "platform/type_registry.h"

namespace playtown {

class ScreenOverlay : public Component {
 public:
  static void describe(TypeBuilder<ScreenOverlay>& t);

  Color color{0, 0, 0, 0};
  std::shared_ptr<const Sprite> texture;  // none: a plain fill of `color`
  int depth = 0;                          // lower draws on top

  void draw(RenderContext& context) const;
};

}  // namespace playtown
