#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sorting_layers.h"
#include "platform/render/texture_offset.h"

namespace playtown {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .field("sortingOrder", &SpriteRenderer::sortingOrder_)
      .field("drawMode", &SpriteRenderer::drawMode)
      .field("size", &SpriteRenderer::size);
}

int SpriteRenderer::sortingLayerIndex() const { return resolveSortingLayer(sortingLayerName); }

Vec2 SpriteRenderer::localSize() const {
  if (!sprite) return {};
  // A side set to 0 while the other is set draws nothing on that side (an empty glass's liquid
  // is 0 high); only a size that is not set at all stands for the sprite's own.
  if (drawMode == SpriteDrawMode::Sliced && (size.x > 0 || size.y > 0))
    return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  return sprite->worldSize();
}

SpriteQuad SpriteRenderer::worldQuad() const {
  const SceneObject& o = object();
  Vec3 scale = o.lossyScale();
  float sx = flipX ? -scale.x : scale.x, sy = flipY ? -scale.y : scale.y;
  Vec2 base = localSize();
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The rectangle's centre relative to the pivot, mirrored by flips and negative scales.
  Vec2 offset{(0.5f - pivot.x) * base.x * sx, (0.5f - pivot.y) * base.y * sy};
  SpriteQuad q;
  q.rotationDegrees = o.eulerAngles().z;
  float r = q.rotationDegrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  q.center = o.position().xy() + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
  q.size = {std::abs(base.x * sx), std::abs(base.y * sy)};
  q.mirrorX = sx < 0;
  q.mirrorY = sy < 0;
  return q;
}

Vec2 SpriteRenderer::worldSize() const { return worldQuad().size; }

Rect SpriteRenderer::bounds() const {
  SpriteQuad q = worldQuad();
  float r = q.rotationDegrees * kDegToRad, c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
  float ex = (c * q.size.x + s * q.size.y) / 2, ey = (s * q.size.x + c * q.size.y) / 2;
  return {q.center.x - ex, q.center.y - ey, 2 * ex, 2 * ey};
}

void SpriteRenderer::draw(RenderContext& context) {
  if (!sprite) return;
  SpriteQuad q = worldQuad();
  if (q.size.x <= 0 || q.size.y <= 0) return;
  ImageDraw d;
  d.center = context.worldToPixel(q.center);
  d.size = q.size * context.pixelsPerUnit;
  d.rotationDegrees = q.rotationDegrees;
  d.flipX = q.mirrorX;
  d.flipY = q.mirrorY;
  d.tint = color;
  if (auto* scroll = object().getComponent<TextureOffset>(); scroll && scroll->enabled())
    d.sourceUv = scroll->sourceUv();
  if (drawMode == SpriteDrawMode::Sliced) {
    const Sprite::Border& b = sprite->border;
    d.border = {b.left, b.right, b.top, b.bottom};
    // Corners keep their world size (border pixels over the sprite's pixels per unit), scaled
    // by the smaller scale so they never outgrow a squashed sprite.
    Vec3 scale = object().lossyScale();
    float minScale = std::min(std::abs(scale.x), std::abs(scale.y));
    d.borderScale = context.pixelsPerUnit / sprite->pixelsPerUnit * minScale;
  }
  context.graphics.drawImage(context.image(*sprite), d);
}

}  // namespace playtown

using playtown::SpriteRenderer;
PLAYTOWN_REGISTER_COMPONENT(SpriteRenderer)
