/*
 * Draws strings into textures and measures them, both in screen pixels. A wanted line height is
 * turned into a whole point size plus a small correcting scale, and render and measure share that
 * step, so their results use the same scale. Open fonts and finished textures are each kept in a
 * bounded store that drops the least recently used entry. All of it depends on the constructor
 * finding a font: without one, both calls return empty results.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/log.h"

namespace playtown {
namespace {

// Font heights are whole pixels, so measuring at a large size keeps the height per point accurate
// to about a hundredth.
constexpr int kReferencePointSize = 100;

std::vector<std::string> fontCandidates() {
  std::vector<std::string> paths{"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  if (const char* chosen = std::getenv("PLAYTOWN_FONT"); chosen && *chosen) paths.emplace_back(chosen);
  return paths;
}

// Empty lines are kept: "a\n\nb" gives three entries, and the result has at least one.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    lines.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

int wrappedAlign(TextDraw::Align align) {
  switch (align) {
    case TextDraw::Align::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextDraw::Align::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextDraw::Align::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// The first candidate that opens is used. If none does, fontPath_ stays empty, which is what
// sized() checks.
TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    logError(std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  std::string tried;
  for (const std::string& path : fontCandidates()) {
    if (TTF_Font* font = TTF_OpenFont(path.c_str(), kReferencePointSize)) {
      fontPath_ = path;
      heightPerPoint_ = static_cast<float>(std::max(1, TTF_FontHeight(font))) / kReferencePointSize;
      // Use time 0 is older than any that fontAt hands out, so this font is the first to be closed
      // unless it is asked for again.
      fonts_.push_back({kReferencePointSize, font, 0});
      return;
    }
    tried += (tried.empty() ? "" : ", ") + path;
  }
  logError("text cannot be drawn: no font could be opened (tried " + tried +
           "); install fonts-comic-neue or set PLAYTOWN_FONT to a font file");
}

// Fonts must be closed before TTF_Quit, and the renderer must still exist here, since destroying
// it frees its textures too.
TextRenderer::~TextRenderer() {
  for (Cached& c : recent_) SDL_DestroyTexture(c.texture);
  for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

// The returned font belongs to the pool and may be closed by a later call for another size, so
// callers must not keep it.
TTF_Font* TextRenderer::fontAt(int pointSize) {
  ++useClock_;
  for (OpenFont& f : fonts_) {
    if (f.pointSize == pointSize) {
      f.lastUse = useClock_;
      return f.font;
    }
  }
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pointSize);
  if (!font) {
    logOnce("text cannot be drawn: " + fontPath_ + " did not open at size " + std::to_string(pointSize) +
            ": " + TTF_GetError());
    return nullptr;
  }
  // The new font is already open but not yet listed, so it cannot be picked as the oldest, and a
  // failed open closes nothing.
  if (fonts_.size() >= kOpenSizes) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const OpenFont& a, const OpenFont& b) {
      return a.lastUse < b.lastUse;
    });
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
  }
  fonts_.push_back({pointSize, font, useClock_});
  return font;
}

// At 1.25 pixels per point, a height of 51 gives 40.8, so 41 points; if that font is 52 high, the
// scale is 51/52. The negated comparison also turns away NaN.
TextRenderer::Sized TextRenderer::sized(float pixelHeight) {
  if (fontPath_.empty() || !(pixelHeight >= 1) || !std::isfinite(pixelHeight)) return {};
  int pointSize = std::clamp(static_cast<int>(std::lround(pixelHeight / heightPerPoint_)), 1, kMaxPointSize);
  TTF_Font* font = fontAt(pointSize);
  if (!font) return {};
  return {font, pointSize, pixelHeight / static_cast<float>(std::max(1, TTF_FontHeight(font)))};
}

// The first line counts its full height and each further one a line skip. Blank lines add height
// but no width, so text of newlines alone has a height here though render draws nothing for it.
Vec2 TextRenderer::measure(std::string_view utf8, float pixelHeight) {
  if (utf8.empty()) return {};
  Sized s = sized(pixelHeight);
  if (!s.font) return {};
  std::vector<std::string> lines = splitLines(utf8);
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(s.font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  int height = TTF_FontHeight(s.font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(s.font);
  return Vec2{static_cast<float>(widest), static_cast<float>(height)} * s.scale;
}

// The texture stays owned by the cache and is destroyed once enough other texts push it out, so
// use the block at once.
TextRenderer::Block TextRenderer::render(std::string_view utf8, float pixelHeight, TextDraw::Align align) {
  if (utf8.find_first_not_of('\n') == std::string_view::npos) return {};
  Sized s = sized(pixelHeight);
  if (!s.font) return {};

  // The key holds the point size, not the pixel height: heights that round to the same size share
  // a texture, and each applies its own scale.
  std::string key = std::to_string(s.pointSize) + ':' + std::to_string(wrappedAlign(align)) + ':';
  key.append(utf8);
  if (auto found = byKey_.find(key); found != byKey_.end()) {
    // Splicing moves the node without invalidating its iterator, so the entry in byKey_ stays
    // right.
    recent_.splice(recent_.begin(), recent_, found->second);
    return {found->second->texture, found->second->renderedSize * s.scale};
  }

  std::string text(utf8);
  // Alignment is a setting of the shared font, so it is set again before each rendering. The wrap
  // width of 0 below breaks lines at newlines only.
  TTF_SetFontWrappedAlign(s.font, wrappedAlign(align));
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(s.font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) {
    logOnce("text '" + text + "' could not be drawn: " + TTF_GetError());
    return {};
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Vec2 renderedSize{static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  if (!texture) {
    logOnce("text '" + text + "' could not be drawn: " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  if (recent_.size() >= kCachedTexts) {
    // The map entry goes before the node, because the node holds the key used to find it.
    SDL_DestroyTexture(recent_.back().texture);
    byKey_.erase(recent_.back().key);
    recent_.pop_back();
  }
  // The list takes a copy of the key first; the map then takes the original by move.
  recent_.push_front({key, texture, renderedSize});
  byKey_.emplace(std::move(key), recent_.begin());
  return {texture, renderedSize * s.scale};
}

// One flag covers every message, so a text that fails each frame does not flood the log, but later
// failures of other texts are silent as well.
void TextRenderer::logOnce(const std::string& message) {
  if (failureLogged_) return;
  failureLogged_ = true;
  logError(message);
}

}  // namespace playtown
