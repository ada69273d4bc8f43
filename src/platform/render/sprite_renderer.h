#pragma once
// Draws a sprite at its object: the sprite's world size (pixel size over pixels per unit, or
// `size` when sliced) times the object's lossy scale, turned by its world z rotation, placed so
// the sprite's pivot sits on the object's world position. Flipping mirrors about the pivot.
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/render/renderable.h"
#include "platform/type_registry.h"

namespace playtown {

enum class SpriteDrawMode { Simple, Sliced };

// The drawn rectangle of a sprite in world units.
struct SpriteQuad {
  Vec2 center;
  Vec2 size;  // never negative; a negative scale shows as a flip
  float rotationDegrees = 0;
  bool mirrorX = false, mirrorY = false;  // by a negative scale or a flip
};

class SpriteRenderer : public Component, public Renderable {
 public:
  static void describe(TypeBuilder<SpriteRenderer>& t);

  std::shared_ptr<const Sprite> sprite;
  Color color;  // tint, alpha included
  bool flipX = false, flipY = false;
  std::string sortingLayerName = "Default";
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // Sliced: the drawn size in the object's units, before its scale. Neither side positive: the
  // sprite's own size; one side positive: a side of 0 or less is drawn 0 (nothing shows). Simple
  // ignores it.
  Vec2 size;

  // The layer drawn on: an unknown name draws as "Default" (and is warned about once).
  int sortingLayerIndex() const;
  int sortingLayer() const override { return sortingLayerIndex(); }
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Everything below reads only the sprite's metadata: it works headless, with no renderer.
  Vec2 localSize() const;  // the drawn size before the object's scale; {0, 0} without a sprite
  Vec2 worldSize() const;  // the drawn size in world units (scale applied, never negative)
  SpriteQuad worldQuad() const;
  // The world axis-aligned rectangle around the drawn sprite; an empty rectangle at the
  // object's position without a sprite.
  Rect bounds() const;

  void draw(RenderContext& context) override;

 private:
  int sortingOrder_ = 0;
};

}  // namespace playtown

template <>
struct playtown::EnumNames<playtown::SpriteDrawMode> {
  static constexpr std::array<std::string_view, 2> names = {"Simple", "Sliced"};
};
