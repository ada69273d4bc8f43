#pragma once
// Graphics on an SDL renderer. Lines, text and turned, sliced or repeating images are
// SDL_RenderGeometry triangles, which the software renderer draws too, so headless frames match
// windowed ones; upright images are plain scaled copies, which show the same pixels faster.
#include <SDL.h>

#include "platform/graphics.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/mesh.h"
#include "platform/sdl/text_renderer.h"

namespace playtown {

class SdlGraphics final : public Graphics {
 public:
  explicit SdlGraphics(SDL_Renderer* renderer);

  ImageHandle loadImage(const std::filesystem::path& file, std::string* error) override;
  ImageInfo imageInfo(ImageHandle image) const override;
  Vec2 imageSize(ImageHandle image) const override;
  void drawImage(ImageHandle image, const ImageDraw& draw) override;
  void drawPolyline(std::span<const Vec2> points, float width, Color start, Color end) override;
  void fillRect(Rect pixels, Color color) override;
  void clear(Color color) override;
  void drawText(std::string_view utf8, const TextDraw& draw) override;
  Vec2 measureText(std::string_view utf8, float pixelHeight) override;
  void setViewport(Rect pixels) override;
  void resetViewport() override;
  Rect viewport() const override;

 private:
  void renderMesh(SDL_Texture* texture);
  void copy(const ImageLibrary::Drawable& drawable, const ImageDraw& draw);
  void copyTurned(const ImageLibrary::Drawable& drawable, const ImageDraw& draw);

  SDL_Renderer* renderer_;
  ImageLibrary images_;
  TextRenderer text_;
  Mesh mesh_;  // reused so drawing allocates nothing once warm
  bool geometryFailureLogged_ = false;
};

}  // namespace playtown
