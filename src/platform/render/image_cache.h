#pragma once
// The images of sprite assets on one Graphics: each sprite file is loaded once, and a file that
// fails to load is reported once (its handle stays valid and draws nothing).
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/graphics.h"

namespace playtown {

class ImageCache {
 public:
  explicit ImageCache(Graphics& graphics) : graphics_(graphics) {}
  ImageHandle get(const Sprite& sprite);
  std::size_t size() const { return images_.size(); }

 private:
  Graphics& graphics_;
  std::unordered_map<std::string, ImageHandle> images_;
};

}  // namespace playtown
