/*
 * Keeps one image handle per sprite file path, loading on first request.
 */
#include "platform/render/image_cache.h"

#include "platform/log.h"

namespace playtown {

ImageHandle ImageCache::get(const Sprite& sprite) {
  auto [it, inserted] = images_.try_emplace(sprite.file.native());
  if (inserted) {
    // The entry stays after a failed load, so later calls neither retry nor log again.
    std::string error;
    it->second = graphics_.loadImage(sprite.file, &error);
    if (!graphics_.imageInfo(it->second).loaded)
      logError("sprite \"" + sprite.name + "\" cannot be drawn: " + error);
  }
  return it->second;
}

}  // namespace playtown
