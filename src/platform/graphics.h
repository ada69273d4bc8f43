#pragma once
// What the scene renderer draws with, and the display that owns it. Everything is in screen
// pixels of the current viewport: origin top-left, y down. A pixel Rect's (x, y) is its top-left
// corner (the corner with the smallest coordinates). Colours are 0..1 and multiply as tints.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/window_events.h"

namespace playtown {

// An image known to the Graphics that loaded it. Loading the same path again gives the same
// handle. A handle to an image that failed to load stays usable: drawing it draws nothing.
struct ImageHandle {
  std::uint32_t id = 0;
  constexpr bool valid() const { return id != 0; }
  constexpr bool operator==(const ImageHandle&) const = default;
};

struct ImageInfo {
  std::filesystem::path path;
  bool loaded = false;
  std::string error;              // why it did not load
  Vec2 size;                      // natural size in pixels; for SVG its width/height, else its viewBox
  bool scalable = false;          // SVG: rasterised at the size it is drawn, in steps
  std::vector<Vec2> rasterSizes;  // the rasterisations held now, in pixels
};

struct ImageDraw {
  Vec2 center;
  Vec2 size;                  // drawn size in pixels; zero, negative or NaN draws nothing
  float rotationDegrees = 0;  // counter-clockwise as the player sees it
  bool flipX = false, flipY = false;
  Color tint;  // multiplies the image, alpha included
  // The part of the image to show, in image fractions with (0, 0) at its top-left and v down.
  // Beyond 0..1 the image repeats (up to 64 times each way), which is how a background scrolls.
  Rect sourceUv = {0, 0, 1, 1};
  // Nine-slice borders in the image's natural pixels; all 0 stretches the whole image. The
  // corners keep their size on screen (border * borderScale pixels) and the middle stretches;
  // with borders, sourceUv is clamped to the image and does not repeat.
  struct Slice {
    float left = 0, right = 0, top = 0, bottom = 0;
  } border;
  float borderScale = 1;
};

struct TextDraw {
  enum class Align { Left, Center, Right };
  Vec2 anchor;             // the vertical middle of the text, at its left edge, centre or right edge
  float pixelHeight = 32;  // height of one line on screen
  Color color;
  Align align = Align::Center;
  float rotationDegrees = 0;  // counter-clockwise, about the anchor
};

class Graphics {
 public:
  virtual ~Graphics() = default;

  // PNG (and whatever else SDL_image reads) is decoded once; SVG is kept and rasterised when
  // drawn. On failure the error names the path and the reason, and the handle is still valid.
  virtual ImageHandle loadImage(const std::filesystem::path& file, std::string* error) = 0;
  virtual ImageInfo imageInfo(ImageHandle image) const = 0;
  // Natural size in pixels, {0, 0} for a failed or unknown image.
  virtual Vec2 imageSize(ImageHandle image) const = 0;

  virtual void drawImage(ImageHandle image, const ImageDraw& draw) = 0;
  // A line through the points, its colour running from start to end along its length.
  virtual void drawPolyline(std::span<const Vec2> points, float width, Color start, Color end) = 0;
  // Blended with what is below it, so a translucent colour fades the screen.
  virtual void fillRect(Rect pixels, Color color) = 0;
  // Clears the whole output, letterbox bars included, whatever the viewport.
  virtual void clear(Color color) = 0;

  // UTF-8; '\n' starts a new line. Empty text draws nothing.
  virtual void drawText(std::string_view utf8, const TextDraw& draw) = 0;
  // Width and height on screen of the text at that line height; {0, 0} for empty text.
  virtual Vec2 measureText(std::string_view utf8, float pixelHeight) = 0;

  // Drawing is clipped to the viewport and its top-left becomes (0, 0). A resized window
  // resets it to the whole output, so set it every frame. A viewport without area is ignored.
  virtual void setViewport(Rect pixels) = 0;
  virtual void resetViewport() = 0;
  virtual Rect viewport() const = 0;
};

// Rows top first, 4 bytes per pixel in the order R, G, B, A.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// A window or an offscreen target, with the Graphics that draws into it.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  virtual Graphics& graphics() = 0;
  // Output size in pixels (larger than the window's size in points on a high-density screen).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool headless() const = 0;
  virtual void present() = 0;
  // What has been drawn since the last present(); call before present(), as a window's back
  // buffer is undefined after it. The PNG is opaque.
  virtual bool saveScreenshot(const std::filesystem::path& png, std::string* error) = 0;
  virtual PixelBuffer readPixels() = 0;
  virtual void toggleFullscreen() = 0;
  virtual bool fullscreen() const = 0;
  // Events since the last call; a headless display has none.
  virtual std::vector<WindowEvent> pollEvents() = 0;
  // Whether the system may blank the screen or start its screensaver while the game runs; a
  // headless display has no screen to keep awake.
  virtual void setScreenSaverEnabled(bool /*enabled*/) {}
};

}  // namespace playtown
