#pragma once
// Asset kinds the runtime knows by itself. An asset is named by its file below its folder in
// assets/ ("bedroom/bed.svg" is assets/sprites/bedroom/bed.svg) and loaded once.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/math.h"

namespace playtown {

// A sprite image: SVG (rasterised at the size it is drawn) or PNG. Its natural pixel size over
// pixelsPerUnit gives its size in world units. An optional "<file>.meta.json" beside the image
// sets pixelsPerUnit, pivot and the nine-slice border.
struct Sprite {
  struct Border {
    float left = 0, right = 0, top = 0, bottom = 0;  // source pixels
    bool operator==(const Border&) const = default;
  };
  std::string name;
  std::filesystem::path file;
  Vec2 pixelSize;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower-left corner
  Border border;
  Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

struct AudioClip {
  std::string name;
  std::filesystem::path file;
  double length = 0;  // seconds; 0 when the file's length is not known
};

class AssetLibrary {
 public:
  using Loader = std::function<std::shared_ptr<const void>(const std::filesystem::path& file,
                                                           const std::string& name, std::string* error)>;
  // Asset kinds register once, at start-up, with the folder below assets/ they live in.
  static bool registerKind(std::type_index kind, std::string folder, Loader loader);

  explicit AssetLibrary(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  std::shared_ptr<const void> load(std::type_index kind, const std::string& name, std::string* error);
  template <class A>
  std::shared_ptr<const A> get(const std::string& name, std::string* error = nullptr) {
    return std::static_pointer_cast<const A>(load(typeid(A), name, error));
  }
  // assets/<folder of kind>/<name>; empty when the kind is unknown or the name leaves the folder.
  std::filesystem::path fileOf(std::type_index kind, const std::string& name) const;
  static bool isValidName(const std::string& name);

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<const void>> cache_;
};

// The natural size in pixels of an SVG (width/height, else viewBox) or PNG (header) file.
bool readImageSize(const std::filesystem::path& file, Vec2& size, std::string* error);
// The length in seconds of a PCM WAV file; false when the file is not one.
bool readWavLength(const std::filesystem::path& file, double& seconds, std::string* error);

}  // namespace playtown
