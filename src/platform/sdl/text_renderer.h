#pragma once
// Text through SDL_ttf in the game's rounded font. Each text is rendered once in white at the
// point size nearest its line height and kept in a small LRU of textures; colour and fades are
// vertex colours, so a static or fading label costs no rendering per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics.h"

namespace playtown {

class TextRenderer {
 public:
  static constexpr std::size_t kCachedTexts = 128;
  static constexpr std::size_t kOpenSizes = 8;
  static constexpr int kMaxPointSize = 512;  // larger text is this one scaled up

  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  struct Block {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
    Vec2 size;                       // on screen
  };
  Block render(std::string_view utf8, float pixelHeight, TextDraw::Align align);
  Vec2 measure(std::string_view utf8, float pixelHeight);

  // Where the font came from; empty when no font could be opened.
  const std::string& fontPath() const { return fontPath_; }

 private:
  struct Sized {
    TTF_Font* font = nullptr;
    int pointSize = 0;
    float scale = 1;  // screen pixels per rendered pixel
  };
  struct OpenFont {
    int pointSize;
    TTF_Font* font;
    std::uint64_t lastUse;
  };
  struct Cached {
    std::string key;
    SDL_Texture* texture;
    Vec2 renderedSize;
  };

  Sized sized(float pixelHeight);
  TTF_Font* fontAt(int pointSize);
  void logOnce(const std::string& message);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  std::string fontPath_;
  float heightPerPoint_ = 1;  // line height of the font per point of size
  std::vector<OpenFont> fonts_;
  std::uint64_t useClock_ = 0;
  std::list<Cached> recent_;  // most recently used first
  std::unordered_map<std::string, std::list<Cached>::iterator> byKey_;
  bool failureLogged_ = false;
};

}  // namespace playtown
