// playtown-spritesheet <out.png> <scale> <sprite.svg|png>...: draws the sprites side by side at
// `scale` times their natural size on a light checkerboard, with a magenta cross on each pivot
// (from the sprite's .meta.json), so the art can be looked at the size the game draws it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// Loads each sprite into a Sheet, places the sheets in rows, then paints them over a checkerboard
// and saves one PNG. Layout runs in full before any drawing, because the output surface needs the
// final width and height. Positions live in a separate list that shares its index with the sheets,
// so both must keep the same order. Each sheet's surface is freed right after it is drawn.
struct Sheet {
  SDL_Surface* image;
  float pivotX = 0.5f, pivotY = 0.5f;  // from the lower-left corner
};

// Searches the text for the pivot pair instead of parsing the JSON. A missing file reads as empty
// text, so nothing matches and the pivot stays at the centre.
void readPivot(const std::string& file, Sheet& sheet) {
  std::ifstream in(file + ".meta.json");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"("pivot"\s*:\s*\[\s*([-0-9.eE]+)\s*,\s*([-0-9.eE]+)\s*\])"))) {
    sheet.pivotX = std::stof(m[1]);
    sheet.pivotY = std::stof(m[2]);
  }
}

// An SVG is loaded once to learn its natural width, then rendered again at the scaled width, so it
// is redrawn rather than stretched. Other formats ignore the scale. The caller owns the returned
// surface; null means loading failed.
SDL_Surface* rasterise(const std::string& file, float scale) {
  SDL_Surface* natural = IMG_Load(file.c_str());
  if (!natural || file.size() < 4 || file.compare(file.size() - 4, 4, ".svg") != 0 || scale == 1)
    return natural;
  int width = std::max(1, static_cast<int>(natural->w * scale));
  SDL_FreeSurface(natural);
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  return source ? IMG_LoadSizedSVG_RW(source, width, 0) : nullptr;
}

void fill(SDL_Surface* target, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(target, &rect, SDL_MapRGB(target->format, r, g, b));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: playtown-spritesheet <out.png> <scale> <sprite>...\n");
    return 2;
  }
  float scale = std::stof(argv[2]);
  // Written as a negation so that NaN is rejected too.
  if (!(scale > 0)) {
    std::fprintf(stderr, "playtown-spritesheet: the scale must be positive\n");
    return 2;
  }
  constexpr int kGap = 16, kRowWidth = 2400;
  std::vector<Sheet> sheets;
  for (int i = 3; i < argc; ++i) {
    SDL_Surface* image = rasterise(argv[i], scale);
    if (!image) {
      std::fprintf(stderr, "playtown-spritesheet: %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
    Sheet sheet{SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0)};
    SDL_FreeSurface(image);
    readPivot(argv[i], sheet);
    sheets.push_back(sheet);
  }
  // Rows left to right, wrapping at kRowWidth.
  std::vector<SDL_Point> at;
  int x = kGap, y = kGap, rowHeight = 0, width = 0;
  for (const Sheet& s : sheets) {
    // The first test keeps a sprite wider than the row from leaving an empty row above it. With
    // 1000-pixel sprites, x goes 16, 1032, 2048, and the third wraps since 3048 exceeds 2400.
    if (x > kGap && x + s.image->w > kRowWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    at.push_back({x, y});
    x += s.image->w + kGap;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, s.image->h);
  }
  int height = y + rowHeight + kGap;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int cy = 0; cy < height; cy += 16)
    for (int cx = 0; cx < width; cx += 16) {
      Uint8 c = ((cx / 16 + cy / 16) & 1) ? 236 : 214;
      fill(out, cx, cy, 16, 16, c, c, c);
    }
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    SDL_Surface* image = sheets[i].image;
    SDL_Rect place{at[i].x, at[i].y, image->w, image->h};
    SDL_BlitSurface(image, nullptr, out, &place);
    int px = at[i].x + static_cast<int>(sheets[i].pivotX * image->w);
    // Pivots count up from the bottom but surface rows count down, hence the flip: 0.25 on a
    // 100-pixel image lands 75 rows down.
    int py = at[i].y + static_cast<int>((1 - sheets[i].pivotY) * image->h);
    fill(out, px - 6, py - 1, 13, 3, 255, 0, 255);
    fill(out, px - 1, py - 6, 3, 13, 255, 0, 255);
    SDL_FreeSurface(image);
  }
  int saved = IMG_SavePNG(out, argv[1]);
  SDL_FreeSurface(out);
  if (saved != 0) {
    std::fprintf(stderr, "playtown-spritesheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  std::printf("%s  %d x %d  %zu sprites\n", argv[1], width, height, sheets.size());
  return 0;
}
