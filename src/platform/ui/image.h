#pragma once
// A picture filling its RectTransform's rectangle, tinted by its colour (and by the Button on
// its object, which shows pressed and disabled states this way). Without a sprite it is a plain
// rectangle of its colour (drawn upright). A sprite with nine-slice borders keeps its corners
// and stretches its middle.
//
// fillAmount (0..1) shows the left part of the image: a plain sprite is cut, a sliced one
// shrinks its width so its ends stay whole (a progress bar).
#include <memory>

#include "platform/assets.h"
#include "platform/ui/graphic.h"

namespace playtown {

class Image : public Graphic {
 public:
  static void describe(TypeBuilder<Image>& t);

  std::shared_ptr<const Sprite> sprite;
  float fillAmount = 1;
  // Fits the sprite inside the rectangle, centred, at its own aspect ratio.
  bool preserveAspect = false;

  // The rectangle becomes the sprite's own size (operation SetNativeSize): its pixels at 100
  // pixels per unit, scaled by the sprite's pixelsPerUnit otherwise. Its anchors close on
  // anchorMin, so it no longer stretches with its parent.
  void setNativeSize();
  // Its colour tinted by the state of a Button on the same object.
  Color drawnColor() const;

  void drawUi(RenderContext& context, const UiLayout& layout) override;
};

}  // namespace playtown
