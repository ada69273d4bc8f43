#include "platform/render/image_cache.h"
#include "platform/render/renderable.h"

namespace playtown {

ImageHandle RenderContext::image(const Sprite& sprite) const {
  // Graphics hands out one handle per path, so without a cache only the error report is lost.
  return images ? images->get(sprite) : graphics.loadImage(sprite.file, nullptr);
}

}  // namespace playtown
