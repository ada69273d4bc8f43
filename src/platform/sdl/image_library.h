#pragma once
// The images one renderer draws. A bitmap is decoded once into a texture; an SVG keeps its
// text and is rasterised at the size it is drawn, rounded up to a step so a sprite that grows
// stays sharp without being rasterised again every frame.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics.h"

namespace playtown {

class ImageLibrary {
 public:
  static constexpr int kMaxRasterSide = 4096;
  // SVG rasterisations beyond this many bytes evict the least recently drawn ones.
  static constexpr std::size_t kRasterBudgetBytes = std::size_t{256} << 20;

  explicit ImageLibrary(SDL_Renderer* renderer);
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  ImageHandle load(const std::filesystem::path& file, std::string* error);
  ImageInfo info(ImageHandle image) const;
  Vec2 size(ImageHandle image) const;
  // What to draw an image with: its texture and the fraction of the texture, from the top-left,
  // that the image covers. An SVG rasterised at a size that is not whole pixels fills its last
  // row or column only in part; drawing that partial edge would let the background show through
  // along a sprite's edge.
  //
  // A rasterised SVG has one transparent pixel around it (`origin` is where the image begins,
  // as a fraction of the texture): a smoothed, turned draw that takes that pixel in fades the
  // sprite's edge into what is behind it instead of cutting it off in steps.
  struct Drawable {
    SDL_Texture* texture = nullptr;
    Vec2 extent{1, 1};
    Vec2 origin{0, 0};
    // The transparent margin each side, in texels: 1 for a rasterised SVG, 0 for a bitmap.
    int margin = 0;
  };
  // The texture to draw the image with at `scale` times its natural size; no texture for an image
  // that failed, which is logged the first time it is drawn.
  Drawable texture(ImageHandle image, float scale);

  // The longest side an SVG is rasterised at to be drawn with the given longest side: steps of
  // multiples of 16 pixels, each at least 12.5% above the one before, up to maxSide.
  static int rasterStep(float longSide, int maxSide);

 private:
  struct Raster {
    int longSide = 0;
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;
    Vec2 extent{1, 1};
    Vec2 origin{0, 0};
    std::uint64_t lastUse = 0;
  };
  struct Image {
    std::filesystem::path path;
    bool loaded = false;
    std::string error;
    bool failureLogged = false;
    Vec2 size;
    bool scalable = false;
    std::string svgText;
    SDL_Texture* bitmap = nullptr;
    std::vector<Raster> rasters;
  };

  const Image* find(ImageHandle image) const;
  Drawable rasterise(Image& image, int longSide);
  void fail(Image& image, std::string reason);
  void evictRastersOverBudget(const SDL_Texture* keep);

  SDL_Renderer* renderer_;
  int maxRasterSide_ = kMaxRasterSide;
  std::vector<Image> images_;  // handle id - 1
  std::unordered_map<std::string, ImageHandle> byPath_;
  std::uint64_t useClock_ = 0;
  std::size_t rasterBytes_ = 0;
};

}  // namespace playtown
