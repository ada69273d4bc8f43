#pragma once
// A scrolling material: shifts the image of the SpriteRenderer on the same object by `offset`
// image fractions (x to the right, y up). The image repeats, so a background script can add to
// the offset every frame and the picture wraps around forever.
#include "platform/type_registry.h"

namespace playtown {

class TextureOffset : public Component {
 public:
  static void describe(TypeBuilder<TextureOffset>& t);

  Vec2 offset;

  // The object's texture offset, added when it has none, so a scrolling script works on any
  // sprite.
  static TextureOffset& on(SceneObject& object);

  // The part of the image to show, in the Graphics' image fractions (v down).
  Rect sourceUv() const { return {offset.x, -offset.y, 1, 1}; }
};

}  // namespace playtown
