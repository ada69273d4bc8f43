/*
 * Loads image files for one SDL renderer and hands out textures by handle. load() records an entry
 * for each new path, even when it fails, and images_ never shrinks, so a handle stays good for the
 * library's life. Bitmaps become textures at once, while SVG text waits until texture() asks for a
 * size. texture() then reuses a raster of the same step or has rasterise() make one, which may
 * evict older ones to stay within the memory budget.
 */
#include "platform/sdl/image_library.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log.h"
#include "platform/sdl/svg_size.h"

namespace playtown {
namespace {

bool isSvgPath(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // tolower() is undefined for negative values, so each character goes through unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

SDL_Texture* uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

constexpr int kMargin = 1;

// A copy of the rasterised image with a fully transparent pixel all round it.
SDL_Surface* withTransparentMargin(SDL_Surface* image) {
  SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, image->w + 2 * kMargin, image->h + 2 * kMargin, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  if (!framed) return nullptr;
  SDL_FillRect(framed, nullptr, SDL_MapRGBA(framed->format, 0, 0, 0, 0));
  // Copies colour and alpha unchanged. Blending onto the transparent black would multiply colour
  // by alpha, so red 255 at alpha 128 would become about 128 and be dimmed again when drawn.
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
  SDL_Rect inside{kMargin, kMargin, image->w, image->h};
  if (SDL_BlitSurface(image, nullptr, framed, &inside) != 0) {
    SDL_FreeSurface(framed);
    return nullptr;
  }
  return framed;
}

std::string quoted(const std::filesystem::path& file) {
  std::string text = "'";
  return text.append(file.string()).append("'");
}

}  // namespace

ImageLibrary::ImageLibrary(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    int limit = std::min(info.max_texture_width, info.max_texture_height);
    // A renderer that reports 0 names no limit, so the default stays.
    if (limit > 0) maxRasterSide_ = std::min(maxRasterSide_, limit);
  }
}

// Must run before the renderer is destroyed, because SDL frees a renderer's textures with it and
// these pointers would then be dead.
ImageLibrary::~ImageLibrary() {
  for (Image& image : images_) {
    if (image.bitmap) SDL_DestroyTexture(image.bitmap);
    for (Raster& r : image.rasters) SDL_DestroyTexture(r.texture);
  }
}

// Asked for 100, the step goes 16, 32, 48, 64, 80, 96, 112 and stops at 112. The growth of an
// eighth takes over from the fixed 16 at larger sizes: 144 is followed by 176. The final min() may
// return a maxSide that is not a multiple of 16.
int ImageLibrary::rasterStep(float longSide, int maxSide) {
  int step = 16;
  while (step < longSide && step < maxSide) {
    int grown = (step * 9 / 8 + 15) / 16 * 16;
    step = std::max(step + 16, grown);
  }
  return std::min(step, maxSide);
}

ImageHandle ImageLibrary::load(const std::filesystem::path& file, std::string* error) {
  // Normalised as text only, so "a/../b.png" and "b.png" share an entry, but a relative and an
  // absolute path to one file do not.
  std::string key = file.lexically_normal().string();
  if (auto found = byPath_.find(key); found != byPath_.end()) {
    const Image& known = images_[found->second.id - 1];
    // A failed file is not tried again; its recorded error is given to each later caller.
    if (!known.loaded && error) *error = known.error;
    return found->second;
  }

  Image image;
  image.path = file;
  auto failWith = [&](std::string reason) {
    image.error = "image " + quoted(file) + " could not be loaded: " + reason;
    if (error) *error = image.error;
  };
  if (file.empty()) {
    failWith("no file named");
  } else if (isSvgPath(file)) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      failWith(std::filesystem::exists(file) ? "it cannot be read" : "no such file");
    } else {
      image.svgText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // The natural size is needed before any drawing, so an SVG without one counts as failed here
      // rather than at its first draw.
      if (std::optional<Vec2> natural = svgNaturalSize(image.svgText)) {
        image.size = *natural;
        image.scalable = true;
        image.loaded = true;
      } else {
        image.svgText.clear();
        failWith("not an SVG image with a width and height or a viewBox");
      }
    }
  } else if (SDL_Surface* surface = IMG_Load(file.string().c_str())) {
    image.bitmap = uploadTexture(renderer_, surface);
    image.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (image.bitmap) {
      image.loaded = true;
    } else {
      failWith(std::string("no texture: ") + SDL_GetError());
    }
  } else {
    failWith(IMG_GetError());
  }

  images_.push_back(std::move(image));
  // Taken after the push, so ids start at 1 and the entry sits at id - 1.
  ImageHandle handle{static_cast<std::uint32_t>(images_.size())};
  byPath_.emplace(std::move(key), handle);
  return handle;
}

const ImageLibrary::Image* ImageLibrary::find(ImageHandle image) const {
  if (!image.valid() || image.id > images_.size()) return nullptr;
  return &images_[image.id - 1];
}

ImageInfo ImageLibrary::info(ImageHandle handle) const {
  const Image* image = find(handle);
  if (!image) return {};
  ImageInfo info{image->path, image->loaded, image->error, image->size, image->scalable, {}};
  if (image->bitmap) info.rasterSizes.push_back(image->size);
  for (const Raster& r : image->rasters) {
    info.rasterSizes.push_back({static_cast<float>(r.width), static_cast<float>(r.height)});
  }
  return info;
}

Vec2 ImageLibrary::size(ImageHandle handle) const {
  const Image* image = find(handle);
  return image && image->loaded ? image->size : Vec2{};
}

// The texture returned can be destroyed by a later call that evicts it, so draw with it before
// asking for another.
ImageLibrary::Drawable ImageLibrary::texture(ImageHandle handle, float scale) {
  if (!find(handle)) return {};
  Image& image = images_[handle.id - 1];
  if (!image.loaded) {
    if (!image.failureLogged) {
      logError(image.error);
      image.failureLogged = true;
    }
    return {};
  }
  if (image.bitmap) return {image.bitmap};

  float natural = std::max(image.size.x, image.size.y);
  // A zero, negative or non-finite scale falls back to the natural size.
  float wanted = std::isfinite(scale) && scale > 0 ? natural * scale : natural;
  int longSide = rasterStep(wanted, maxRasterSide_);
  ++useClock_;
  for (Raster& r : image.rasters) {
    if (r.longSide == longSide) {
      r.lastUse = useClock_;
      return {r.texture, r.extent, r.origin, kMargin};
    }
  }
  return rasterise(image, longSide);
}

ImageLibrary::Drawable ImageLibrary::rasterise(Image& image, int longSide) {
  // Reads the SVG text in place without copying it; the loader leaves the stream open, so it is
  // closed below.
  SDL_RWops* source = SDL_RWFromConstMem(image.svgText.data(), static_cast<int>(image.svgText.size()));
  // Only the longer side is given; the 0 for the other tells SDL_image to derive it from the
  // aspect ratio.
  bool wide = image.size.x >= image.size.y;
  SDL_Surface* surface =
      source ? IMG_LoadSizedSVG_RW(source, wide ? longSide : 0, wide ? 0 : longSide) : nullptr;
  if (source) SDL_RWclose(source);
  if (!surface) {
    fail(image, std::string("it could not be rasterised: ") + IMG_GetError());
    return {};
  }
  // The long side is whole pixels; the short one is the natural aspect's share of it, and the
  // surface rounds it up. Only the fully covered rows and columns are drawn from.
  float side = static_cast<float>(longSide);
  Vec2 content =
      wide ? Vec2{side, side * image.size.y / image.size.x} : Vec2{side * image.size.x / image.size.y, side};
  SDL_Surface* framed = withTransparentMargin(surface);
  SDL_FreeSurface(surface);
  if (!framed) {
    fail(image, std::string("it could not be framed: ") + SDL_GetError());
    return {};
  }
  const int w = framed->w - 2 * kMargin, h = framed->h - 2 * kMargin;
  auto covered = [](float extent, int pixels, int texels) {
    // A 100 x 30 image at step 112 is 33.6 rows high on a 34-row surface, so 33 of the 36 framed
    // rows are drawn. The small addition keeps a whole number that came out a hair low from losing
    // a row, and the clamp keeps a very thin image at one.
    return std::clamp(std::floor(extent + 1e-3f), 1.0f, static_cast<float>(pixels)) /
           static_cast<float>(texels);
  };
  Raster raster{longSide,
                w,
                h,
                uploadTexture(renderer_, framed),
                {covered(content.x, w, framed->w), covered(content.y, h, framed->h)},
                {static_cast<float>(kMargin) / static_cast<float>(framed->w),
                 static_cast<float>(kMargin) / static_cast<float>(framed->h)},
                useClock_};
  SDL_FreeSurface(framed);
  if (!raster.texture) {
    fail(image, std::string("no texture: ") + SDL_GetError());
    return {};
  }
  image.rasters.push_back(raster);
  // Counts four bytes per pixel, margin included. Eviction must subtract by the same formula or
  // the total drifts.
  rasterBytes_ += static_cast<std::size_t>(raster.width + 2 * kMargin) * (raster.height + 2 * kMargin) * 4;
  evictRastersOverBudget(raster.texture);
  return {raster.texture, raster.extent, raster.origin, kMargin};
}

void ImageLibrary::fail(Image& image, std::string reason) {
  // Clearing loaded makes the failure permanent: size() turns to zero and later draws get no
  // texture.
  image.loaded = false;
  image.error = "image " + quoted(image.path) + " could not be drawn: " + reason;
  image.failureLogged = true;
  logError(image.error);
}

void ImageLibrary::evictRastersOverBudget(const SDL_Texture* keep) {
  while (rasterBytes_ > kRasterBudgetBytes) {
    Image* owner = nullptr;
    std::size_t index = 0;
    for (Image& image : images_) {
      for (std::size_t i = 0; i < image.rasters.size(); ++i) {
        const Raster& r = image.rasters[i];
        // The raster just made is about to be drawn, so it is spared even when it alone exceeds
        // the budget; the loop then ends for want of a victim.
        if (r.texture == keep) continue;
        // Smallest lastUse is the longest undrawn. A 4096 x 4096 raster takes 4098 x 4098 x 4 =
        // 67,174,416 bytes, so a fourth passes the 268,435,456 budget and evicts one.
        if (!owner || r.lastUse < owner->rasters[index].lastUse) {
          owner = &image;
          index = i;
        }
      }
    }
    if (!owner) return;
    Raster& victim = owner->rasters[index];
    rasterBytes_ -= static_cast<std::size_t>(victim.width + 2 * kMargin) * (victim.height + 2 * kMargin) * 4;
    SDL_DestroyTexture(victim.texture);
    owner->rasters.erase(owner->rasters.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

}  // namespace playtown
