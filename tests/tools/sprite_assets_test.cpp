// The shipped sprites: every SVG rasterises with SDL_image at its own size and shows
// something, uses only what the rasteriser draws, loads through the asset library with its
// meta file, and the character parts that swap for one another share one frame and pivot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/json_value.h"
#include "platform/sdl/svg_size.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(PLAYTOWN_SOURCE_DIR) / "assets";
// Has to stay below kAssets, because globals in one source file are initialised in the order they
// are defined.
const fs::path kSprites = kAssets / "sprites";

// A file that cannot be opened gives an empty string, so the callers' check on the parsed size is
// what reports it.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches all subfolders. The size check leaves out a file whose whole name is the suffix, such
// as ".svg".
std::vector<fs::path> filesEndingWith(const std::string& suffix) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(kSprites)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.size() > suffix.size() && name.ends_with(suffix))
      out.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // each run.
  std::sort(out.begin(), out.end());
  return out;
}

// The name the asset library takes: the path below the sprites folder with forward slashes on
// every platform, such as characters/face/eyes.svg.
std::string nameOf(const fs::path& file) { return fs::relative(file, kSprites).generic_string(); }

TEST(SpriteAssets, EverySvgRasterisesAtItsSizeAndShowsSomething) {
  auto svgs = filesEndingWith(".svg");
  // Without a lower bound, an empty folder would run the loop zero times and pass.
  ASSERT_GT(svgs.size(), 50u) << "the sprites folder is missing";
  for (const fs::path& file : svgs) {
    SCOPED_TRACE(nameOf(file));
    std::string text = readText(file);
    auto natural = svgNaturalSize(text);
    ASSERT_TRUE(natural) << "no width and height";
    // Elements the SVG rasteriser skips would leave holes in the art without any error.
    for (const char* unsupported :
         {"<text", "<use", "<pattern", "<clipPath", "<mask", "<filter", "<style", "<image"})
      EXPECT_EQ(text.find(unsupported), std::string::npos)
          << "uses " << unsupported << ", which is not drawn";

    SDL_Surface* surface = IMG_Load(file.string().c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    // Surfaces have whole pixels, so a natural width of 99.6 would have to come out as 100.
    EXPECT_EQ(surface->w, static_cast<int>(std::lround(natural->x)));
    EXPECT_EQ(surface->h, static_cast<int>(std::lround(natural->y)));
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which the
    // alpha lookup below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made its own copy, so the first surface is freed before the assertion, which
    // could leave the test early.
    SDL_FreeSurface(surface);
    ASSERT_NE(rgba, nullptr);
    std::size_t drawn = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Counts pixels that are not fully transparent. Rows are pitch bytes apart, which may be more
    // than four times the width: with a pitch of 256, the alpha of x 2, y 1 is at 256 + 8 + 3 =
    // 267.
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) drawn += pixels[y * rgba->pitch + x * 4 + 3] > 0;
    EXPECT_GE(drawn, 64u) << "almost nothing is drawn";
    SDL_FreeSurface(rgba);

    AssetLibrary library(kAssets);
    std::string error;
    EXPECT_NE(library.get<Sprite>(nameOf(file), &error), nullptr) << error;
  }
}

TEST(SpriteAssets, EveryMetaFileIsValidAndBelongsToAnImage) {
  auto metas = filesEndingWith(".meta.json");
  ASSERT_FALSE(metas.empty());
  const std::set<std::string> known{"pixelsPerUnit", "pivot", "border"};
  for (const fs::path& meta : metas) {
    SCOPED_TRACE(nameOf(meta));
    // Each stem() takes off one extension: head.svg.meta.json becomes head.svg.meta, then
    // head.svg.
    fs::path image = meta.parent_path() / meta.stem().stem();  // drop ".meta.json"
    ASSERT_TRUE(fs::is_regular_file(image)) << "no image beside the meta file";
    std::string error;
    auto json = readJsonFile(meta, &error);
    // Must stop the test here, since the loop and the lookups below need an object.
    ASSERT_TRUE(json && json->isObject()) << error;
    // A misspelt key would be ignored silently and the sprite drawn with the defaults.
    for (const auto& [key, value] : json->asObject()) {
      EXPECT_TRUE(known.count(key)) << "unknown key " << key;
    }

    auto size = svgNaturalSize(readText(image));
    ASSERT_TRUE(size);
    // The keys are optional, so each is checked only when it is present.
    if (const Value* ppu = json->find("pixelsPerUnit")) {
      EXPECT_TRUE(ppu->isNumber() && ppu->asNumber() > 0);
    }
    if (const Value* pivot = json->find("pivot")) {
      // The element count is asserted before the values are used; the pivot is a fraction of the
      // image, 0 to 1 on both axes.
      ASSERT_TRUE(pivot->isArray() && pivot->asArray().size() == 2);
      for (const Value& v : pivot->asArray()) {
        ASSERT_TRUE(v.isNumber());
        EXPECT_GE(v.asNumber(), 0.0);
        EXPECT_LE(v.asNumber(), 1.0);
      }
    }
    if (const Value* border = json->find("border")) {
      ASSERT_TRUE(border->isArray() && border->asArray().size() == 4);  // left, right, top, bottom
      const auto& b = border->asArray();
      for (const Value& v : b) ASSERT_TRUE(v.isNumber() && v.asNumber() >= 0);
      // The comparison is strict: on an image 64 wide, borders of 30 and 34 add up to 64 and fail,
      // as no column would remain between them.
      EXPECT_LT(b[0].asNumber() + b[1].asNumber(), size->x) << "left and right borders leave no middle";
      EXPECT_LT(b[2].asNumber() + b[3].asNumber(), size->y) << "top and bottom borders leave no middle";
    }
  }
}

// The parts every character is built from; dresses or shirts come in two or more.
TEST(SpriteAssets, EveryCharacterHasItsPartsAndSwappedPartsShareAFrame) {
  const std::vector<std::string> parts{"head.svg",
                                       "hair.svg",
                                       "eyelids.svg",
                                       "torso.svg",
                                       "legs.svg",
                                       "arm_upper_left.svg",
                                       "arm_upper_right.svg",
                                       "arm_lower_left.svg",
                                       "arm_lower_right.svg",
                                       "hand_left.svg",
                                       "hand_right.svg"};
  AssetLibrary library(kAssets);
  // Returns size and pivot together, so one comparison covers both. A missing sprite is recorded
  // and gives a zero pair, which lets the remaining parts be checked; ASSERT_NE cannot be used in
  // a lambda that returns a value.
  auto frameOf = [&](const std::string& name) {
    auto sprite = library.get<Sprite>(name);
    EXPECT_NE(sprite, nullptr) << name;
    return sprite ? std::pair{sprite->pixelSize, sprite->pivot} : std::pair{Vec2{}, Vec2{}};
  };
  // The eyes set the frame that mouths, heads, hair and eyelids are all held to.
  auto headFrame = frameOf("characters/face/eyes.svg");
  int mouths = 0;
  for (const auto& entry : fs::directory_iterator(kSprites / "characters/face")) {
    std::string file = entry.path().filename().string();
    if (file.starts_with("mouth_") && file.ends_with(".svg")) {
      ++mouths;
      EXPECT_EQ(frameOf("characters/face/" + file), headFrame) << file << " would sit off the face";
    }
  }
  // Guards against a loop that matched no file and so compared nothing.
  EXPECT_GE(mouths, 3);

  int characters = 0;
  for (const auto& entry : fs::directory_iterator(kSprites / "characters")) {
    std::string who = entry.path().filename().string();
    // The face folder holds parts shared by the characters and is not a character itself.
    if (!entry.is_directory() || who == "face") continue;
    ++characters;
    SCOPED_TRACE(who);
    // Does not stop at the first gap, so one run lists all the missing parts.
    for (const std::string& part : parts) EXPECT_TRUE(fs::exists(entry.path() / part)) << "missing " << part;
    std::string dir = "characters/" + who + "/";
    // Only these three must match the eyes; the other body parts just have to exist.
    for (const char* faceFramed : {"head.svg", "hair.svg", "eyelids.svg"})
      EXPECT_EQ(frameOf(dir + faceFramed), headFrame) << faceFramed;
    std::vector<std::string> outfits;
    for (const auto& f : fs::directory_iterator(entry.path())) {
      std::string file = f.path().filename().string();
      if ((file.starts_with("dress_") || file.starts_with("shirt_")) && file.ends_with(".svg"))
        outfits.push_back(file);
    }
    // May fail without ending the test: with no outfits the loop below does not run, so front() is
    // not called on an empty list.
    EXPECT_GE(outfits.size(), 2u);
    // Any outfit can serve as the reference, so the unsorted directory order does not matter.
    for (const std::string& outfit : outfits)
      EXPECT_EQ(frameOf(dir + outfit), frameOf(dir + outfits.front())) << outfit << " would not line up";
  }
  EXPECT_GE(characters, 4);
}

}  // namespace
}  // namespace playtown
