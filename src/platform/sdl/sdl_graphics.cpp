#include "platform/sdl/sdl_graphics.h"

#include <cmath>

#include "platform/log.h"
#include "platform/sdl/image_mesh.h"
#include "platform/sdl/polyline_mesh.h"
#include "platform/sdl/sdl_color.h"

namespace playtown {
namespace {

bool finite(Rect r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

float alignOffset(TextDraw::Align align, float width) {
  switch (align) {
    case TextDraw::Align::Left:
      return 0;
    case TextDraw::Align::Center:
      return -width / 2;
    case TextDraw::Align::Right:
      return -width;
  }
  return -width / 2;
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer), images_(renderer), text_(renderer) {}

ImageHandle SdlGraphics::loadImage(const std::filesystem::path& file, std::string* error) {
  return images_.load(file, error);
}

ImageInfo SdlGraphics::imageInfo(ImageHandle image) const { return images_.info(image); }

Vec2 SdlGraphics::imageSize(ImageHandle image) const { return images_.size(image); }

void SdlGraphics::drawImage(ImageHandle image, const ImageDraw& draw) {
  if (!isDrawable(draw)) return;
  Vec2 natural = images_.size(image);
  ImageLibrary::Drawable drawable = images_.texture(image, rasterScaleFor(draw, natural));
  if (!drawable.texture) return;
  if (isPlainCopy(draw)) {
    copy(drawable, draw);
    return;
  }
  if (isTurnedCopy(draw)) {
    copyTurned(drawable, draw);
    return;
  }
  mesh_.clear();
  appendImageMesh(draw, natural, mesh_);
  for (SDL_Vertex& v : mesh_.vertices) {
    v.tex_coord.x = drawable.origin.x + v.tex_coord.x * drawable.extent.x;
    v.tex_coord.y = drawable.origin.y + v.tex_coord.y * drawable.extent.y;
  }
  renderMesh(drawable.texture);
}

void SdlGraphics::copyTurned(const ImageLibrary::Drawable& drawable, const ImageDraw& draw) {
  // A turned sprite is copied turned, with the texture's smoothing: the software renderer then
  // filters it as it does an upright one, where triangles would pick the nearest texel and
  // leave steps along every slanted edge. Where the shown part reaches the image's edge the
  // copy takes the transparent margin in too, so the edge fades out instead of stopping short.
  SDL_Texture* texture = drawable.texture;
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
  const float w = static_cast<float>(textureW) * drawable.extent.x,
              h = static_cast<float>(textureH) * drawable.extent.y;
  const float x0 = static_cast<float>(textureW) * drawable.origin.x,
              y0 = static_cast<float>(textureH) * drawable.origin.y;
  const Rect& uv = draw.sourceUv;
  int left = static_cast<int>(std::lround(x0 + uv.x * w)), top = static_cast<int>(std::lround(y0 + uv.y * h));
  int right = static_cast<int>(std::lround(x0 + (uv.x + uv.w) * w)),
      bottom = static_cast<int>(std::lround(y0 + (uv.y + uv.h) * h));
  if (right <= left || bottom <= top) return;
  const float texelW = draw.size.x / static_cast<float>(right - left),
              texelH = draw.size.y / static_cast<float>(bottom - top);
  // Margins taken in, in texels, each side: left, right, top, bottom.
  const int m = drawable.margin;
  const int inL = uv.x <= 0 ? m : 0, inR = uv.x + uv.w >= 1 ? m : 0, inT = uv.y <= 0 ? m : 0,
            inB = uv.y + uv.h >= 1 ? m : 0;
  left -= inL, right += inR, top -= inT, bottom += inB;
  SDL_Rect source{left, top, right - left, bottom - top};
  // The quad grows by the margins; its centre moves by half their difference, turned with it.
  const float growX = static_cast<float>(inR - inL) * texelW * (draw.flipX ? -0.5f : 0.5f),
              growY = static_cast<float>(inB - inT) * texelH * (draw.flipY ? -0.5f : 0.5f);
  const float r = draw.rotationDegrees * kDegToRad;
  const Vec2 centre{draw.center.x + growX * std::cos(r) + growY * std::sin(r),
                    draw.center.y - growX * std::sin(r) + growY * std::cos(r)};
  const float fullW = draw.size.x + static_cast<float>(inL + inR) * texelW,
              fullH = draw.size.y + static_cast<float>(inT + inB) * texelH;
  SDL_FRect target{centre.x - fullW / 2, centre.y - fullH / 2, fullW, fullH};
  SDL_Color c = toSdlColor(draw.tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise on the screen; the game's degrees are counter-clockwise.
  SDL_RenderCopyExF(renderer_, texture, &source, &target, -static_cast<double>(draw.rotationDegrees), nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlGraphics::copy(const ImageLibrary::Drawable& drawable, const ImageDraw& draw) {
  // Most sprites stand upright: a scaled copy is several times faster than two triangles on the
  // software renderer, and draws the same pixels.
  SDL_Texture* texture = drawable.texture;
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
  float w = static_cast<float>(textureW) * drawable.extent.x,
        h = static_cast<float>(textureH) * drawable.extent.y;
  const Rect& uv = draw.sourceUv;
  const float x0 = static_cast<float>(textureW) * drawable.origin.x,
              y0 = static_cast<float>(textureH) * drawable.origin.y;
  SDL_Rect source{static_cast<int>(std::lround(x0 + uv.x * w)), static_cast<int>(std::lround(y0 + uv.y * h)),
                  static_cast<int>(std::lround(uv.w * w)), static_cast<int>(std::lround(uv.h * h))};
  if (source.w <= 0 || source.h <= 0) return;
  // Whole-pixel edges, as an upright image's triangles get (image_mesh.h): SDL's software copy
  // truncates the position and the size each on its own, which can leave a row undrawn.
  float left = snapToPixel(draw.center.x - draw.size.x / 2),
        top = snapToPixel(draw.center.y - draw.size.y / 2);
  SDL_FRect target{left, top, snapToPixel(draw.center.x + draw.size.x / 2) - left,
                   snapToPixel(draw.center.y + draw.size.y / 2) - top};
  if (target.w <= 0 || target.h <= 0) return;
  SDL_Color c = toSdlColor(draw.tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlGraphics::drawPolyline(std::span<const Vec2> points, float width, Color start, Color end) {
  mesh_.clear();
  appendPolylineMesh(points, width, start, end, mesh_);
  renderMesh(nullptr);
}

void SdlGraphics::fillRect(Rect pixels, Color color) {
  SDL_Color c = toSdlColor(color);
  if (!finite(pixels) || !(pixels.w > 0) || !(pixels.h > 0) || c.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect rect{pixels.x, pixels.y, pixels.w, pixels.h};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlGraphics::clear(Color color) {
  SDL_Color c = toSdlColor(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlGraphics::drawText(std::string_view utf8, const TextDraw& draw) {
  if (!std::isfinite(draw.anchor.x) || !std::isfinite(draw.anchor.y) ||
      !std::isfinite(draw.rotationDegrees) || toColorByte(draw.color.a) == 0) {
    return;
  }
  TextRenderer::Block block = text_.render(utf8, draw.pixelHeight, draw.align);
  if (!block.texture) return;
  // The block turns about the anchor, so its centre is rotated as the image quad is.
  float middle = alignOffset(draw.align, block.size.x) + block.size.x / 2;
  float r = draw.rotationDegrees * kDegToRad;
  ImageDraw quad;
  quad.center = draw.anchor + Vec2{middle * std::cos(r), -middle * std::sin(r)};
  quad.size = block.size;
  quad.rotationDegrees = draw.rotationDegrees;
  quad.tint = draw.color;
  mesh_.clear();
  appendImageMesh(quad, block.size, mesh_);
  renderMesh(block.texture);
}

Vec2 SdlGraphics::measureText(std::string_view utf8, float pixelHeight) {
  return text_.measure(utf8, pixelHeight);
}

void SdlGraphics::setViewport(Rect pixels) {
  if (!finite(pixels)) return;
  SDL_Rect rect{static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)),
                static_cast<int>(std::lround(pixels.w)), static_cast<int>(std::lround(pixels.h))};
  if (rect.w <= 0 || rect.h <= 0) return;
  SDL_RenderSetViewport(renderer_, &rect);
}

void SdlGraphics::resetViewport() { SDL_RenderSetViewport(renderer_, nullptr); }

Rect SdlGraphics::viewport() const {
  SDL_Rect rect;
  SDL_RenderGetViewport(renderer_, &rect);
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
          static_cast<float>(rect.h)};
}

void SdlGraphics::renderMesh(SDL_Texture* texture) {
  if (mesh_.empty()) return;
  if (SDL_RenderGeometry(renderer_, texture, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                         mesh_.indices.data(), static_cast<int>(mesh_.indices.size())) != 0 &&
      !geometryFailureLogged_) {
    geometryFailureLogged_ = true;
    logError(std::string("drawing failed: ") + SDL_GetError());
  }
}

}  // namespace playtown
