/*
 * Finds, loads and caches assets by kind and name. A table maps each kind to a folder and a
 * loader; load() tries the cache, then checks the name and the file, then runs the loader and
 * stores what it made. The sprite and sound loaders registered here keep the path and read only
 * measurements, the image size or WAV length, plus a sprite's optional settings. A failed load
 * returns null with a text and is not cached, so a later call tries again.
 */
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/assets.h"
#include "platform/json_value.h"

namespace playtown {

namespace {

struct KindEntry {
  std::string folder;
  AssetLibrary::Loader loader;
};

// A local static is built on first use, so kinds registered by static initialisers in other source
// files find the table ready whatever the initialisation order.
std::map<std::type_index, KindEntry>& kinds() {
  static std::map<std::type_index, KindEntry> table;
  return table;
}

// Binary mode keeps byte offsets exact for the PNG and WAV readers. A file that cannot be opened
// yields an empty string, which their format checks then refuse.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing settings file counts as success and leaves the sprite's defaults; a key that is absent
// keeps its default too.
bool readSpriteMeta(const std::filesystem::path& file, Sprite& sprite, std::string* error) {
  auto meta = file;
  meta += ".meta.json";
  if (!std::filesystem::exists(meta)) return true;
  std::string why;
  if (std::filesystem::is_directory(meta)) why = "a folder, not a file";
  const std::string text = why.empty() ? readFile(meta) : "";
  if (!why.empty() || !checkJsonDepth(text, &why)) {
    if (error) *error = meta.string() + ": " + why;
    return false;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = meta.string() + ": not a JSON object";
    return false;
  }
  // Values of the wrong type throw here. A pivot of [0.5] does as well: indexing the missing
  // second element adds a null, which does not convert to float.
  try {
    if (j.contains("pixelsPerUnit")) sprite.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    if (j.contains("pivot")) sprite.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
    if (j.contains("border")) {
      auto& b = j["border"];  // [left, right, top, bottom]
      sprite.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = meta.string() + ": " + e.what();
    return false;
  }
  // Sprite::worldSize() divides by this value, so zero and below are refused.
  if (!(sprite.pixelsPerUnit > 0)) {
    if (error) *error = meta.string() + ": pixelsPerUnit must be positive";
    return false;
  }
  return true;
}

// Each type given here must be the one its loader makes, because AssetLibrary::get() casts the
// untyped pointer back without a check.
const bool kBuiltInKinds = [] {
  AssetLibrary::registerKind(typeid(Sprite), "sprites",
                             [](const std::filesystem::path& file, const std::string& name,
                                std::string* error) -> std::shared_ptr<const void> {
                               auto s = std::make_shared<Sprite>();
                               s->name = name;
                               s->file = file;
                               if (!readImageSize(file, s->pixelSize, error)) return nullptr;
                               if (!readSpriteMeta(file, *s, error)) return nullptr;
                               return s;
                             });
  AssetLibrary::registerKind(typeid(AudioClip), "sounds",
                             [](const std::filesystem::path& file, const std::string& name,
                                std::string* error) -> std::shared_ptr<const void> {
                               auto c = std::make_shared<AudioClip>();
                               c->name = name;
                               c->file = file;
                               // Only files ending in .wav are measured; other sounds keep length
                               // 0, meaning unknown.
                               if (file.extension() == ".wav" && !readWavLength(file, c->length, error))
                                 return nullptr;
                               return c;
                             });
  return true;
}();

// Text without a leading number, such as "auto", makes stof throw; the 0 then sends
// readImageSize() on to the viewBox.
float parseLength(const std::string& text) {
  // "512", "512px", "512.5" — other units are not used by our art.
  try {
    return std::stof(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool AssetLibrary::registerKind(std::type_index kind, std::string folder, Loader loader) {
  (void)kBuiltInKinds;
  kinds()[kind] = {std::move(folder), std::move(loader)};
  return true;
}

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

// Dots are compared as whole path parts: "../bed.svg" is refused while "bed..old.svg" passes.
bool AssetLibrary::isValidName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos || name[0] == '/' ||
      name.find('\\') != std::string::npos)
    return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == ".." || part == ".") return false;
  return true;
}

std::filesystem::path AssetLibrary::fileOf(std::type_index kind, const std::string& name) const {
  auto it = kinds().find(kind);
  if (it == kinds().end() || !isValidName(name)) return {};
  return root_ / it->second.folder / name;
}

std::shared_ptr<const void> AssetLibrary::load(std::type_index kind, const std::string& name,
                                               std::string* error) {
  auto it = kinds().find(kind);
  if (it == kinds().end()) {
    if (error) *error = "no loader for this kind of asset";
    return nullptr;
  }
  // The folder is part of the key, as in "sprites/bedroom/bed.svg", so equal names of different
  // kinds stay apart. Two kinds must not share a folder, or one could be handed the other's
  // object. The lookup can precede the name check because an entry is added only after that check
  // has passed.
  std::string key = it->second.folder + "/" + name;
  if (auto c = cache_.find(key); c != cache_.end()) return c->second;
  if (!isValidName(name)) {
    if (error)
      *error = "asset name \"" + name + "\" must be a relative path inside assets/" + it->second.folder;
    return nullptr;
  }
  auto file = root_ / it->second.folder / name;
  if (!std::filesystem::is_regular_file(file)) {
    if (error)
      *error = std::filesystem::is_directory(file) ? file.string() + ": a folder, not a file"
                                                   : "missing asset " + file.string();
    return nullptr;
  }
  std::string why;
  auto asset = it->second.loader(file, name, &why);
  if (!asset) {
    if (error) *error = "cannot load " + file.string() + (why.empty() ? "" : ": " + why);
    return nullptr;
  }
  cache_[key] = asset;
  return asset;
}

bool readImageSize(const std::filesystem::path& file, Vec2& size, std::string* error) {
  std::string data = readFile(file);
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (file.extension() == ".png") {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() < 24 || std::memcmp(data.data(), kSignature, 8) != 0) return fail("not a PNG file");
    auto be32 = [&](std::size_t at) {
      return (std::uint32_t(std::uint8_t(data[at])) << 24) |
             (std::uint32_t(std::uint8_t(data[at + 1])) << 16) |
             (std::uint32_t(std::uint8_t(data[at + 2])) << 8) | std::uint32_t(std::uint8_t(data[at + 3]));
    };
    // Width and height are big-endian at bytes 16 and 20, after the signature and the first
    // chunk's length and type, hence the minimum of 24 bytes. Bytes 0, 0, 2, 0 read as 512.
    size = {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    return size.x > 0 && size.y > 0 ? true : fail("PNG with no pixels");
  }
  if (file.extension() == ".svg") {
    std::smatch tag;
    // Sizes are searched in the opening tag alone, so the width of a nested shape is not taken.
    if (!std::regex_search(data, tag, std::regex("<svg\\b[^>]*>"))) return fail("no <svg> element");
    std::string head = tag.str();
    std::smatch m;
    float w = 0, h = 0;
    if (std::regex_search(head, m, std::regex("\\bwidth\\s*=\\s*[\"']([^\"']+)[\"']"))) w = parseLength(m[1]);
    if (std::regex_search(head, m, std::regex("\\bheight\\s*=\\s*[\"']([^\"']+)[\"']")))
      h = parseLength(m[1]);
    // If either size is missing, both come from the viewBox: width 100 without a height and a
    // viewBox of "0 0 64 32" give 64 by 32.
    if ((w <= 0 || h <= 0) && std::regex_search(head, m, std::regex("viewBox\\s*=\\s*[\"']([^\"']+)[\"']"))) {
      std::istringstream box(m[1]);
      float x0, y0;
      box >> x0 >> y0 >> w >> h;
    }
    if (!(w > 0 && h > 0)) return fail("the <svg> element has no width and height or viewBox");
    size = {w, h};
    return true;
  }
  return fail("sprites are .svg or .png files");
}

bool readWavLength(const std::filesystem::path& file, double& seconds, std::string* error) {
  std::string d = readFile(file);
  auto le32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(d[at])) | (std::uint32_t(std::uint8_t(d[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(d[at + 2])) << 16) | (std::uint32_t(std::uint8_t(d[at + 3])) << 24);
  };
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) {
    if (error) *error = "not a WAV file";
    return false;
  }
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    std::string id = d.substr(at, 4);
    std::uint32_t len = le32(at + 4);
    if (id == "fmt " && at + 16 <= d.size()) byteRate = le32(at + 16);
    if (id == "data") {
      // The byte rate has to be known before the data chunk, since it is the divisor below.
      if (byteRate == 0) break;
      // A declared length beyond the end of the file is cut to the bytes present: 88200 declared,
      // 44100 there and 44100 bytes per second give 1 second.
      std::uint64_t available = std::min<std::uint64_t>(len, d.size() - (at + 8));
      seconds = static_cast<double>(available) / byteRate;
      return true;
    }
    // Chunks are padded to an even size: 5 bytes of data move on by 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  if (error) *error = "WAV file without a format and data chunk";
  return false;
}

}  // namespace playtown
