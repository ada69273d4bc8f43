/*
 * Runs an SDL renderer's output, either in a window or in a memory surface. Screenshots and pixel
 * reads share read, which copies the whole output as RGBA bytes. Window-only work, such as
 * fullscreen and events, does nothing when window_ is null.
 */
#include "platform/sdl/sdl_display.h"

#include <SDL_image.h>

#include "platform/log.h"
#include "platform/sdl/sdl_events.h"

namespace playtown {

SdlDisplay::SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
    : window_(window),
      renderer_(renderer),
      surface_(surface),
      graphics_(std::make_unique<SdlGraphics>(renderer)) {}

// The renderer goes before the surface or window it draws to.
SdlDisplay::~SdlDisplay() {
  graphics_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

int SdlDisplay::width() const {
  int w = 0;
  SDL_GetRendererOutputSize(renderer_, &w, nullptr);
  return w;
}

int SdlDisplay::height() const {
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, nullptr, &h);
  return h;
}

void SdlDisplay::present() { SDL_RenderPresent(renderer_); }

bool SdlDisplay::read(PixelBuffer& out, std::string* error) {
  int w = width(), h = height();
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  // SDL reads within the viewport; a screenshot is of the whole output, letterbox included.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderSetViewport(renderer_, nullptr);
  int status = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
  // Put back before the status is checked, so a failed read does not disturb later drawing.
  SDL_RenderSetViewport(renderer_, &viewport);
  if (status != 0) {
    if (error) *error = std::string("the frame could not be read: ") + SDL_GetError();
    // Clears the size along with the pixels, so readPixels returns an empty buffer on failure.
    out = {};
    return false;
  }
  return true;
}

PixelBuffer SdlDisplay::readPixels() {
  PixelBuffer out;
  std::string error;
  if (!read(out, &error)) logError(error);
  return out;
}

bool SdlDisplay::saveScreenshot(const std::filesystem::path& png, std::string* error) {
  PixelBuffer pixels;
  std::string why;
  bool saved = read(pixels, &why);
  if (saved) {
    // Forces every alpha byte (3, 7, 11...) to opaque; otherwise alpha left in the frame by
    // blending would make the PNG see-through.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    // The surface borrows the bytes of pixels without copying, so pixels must outlive it; freeing
    // the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height,
                                                              32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    saved = surface && IMG_SavePNG(surface, png.string().c_str()) == 0;
    if (!saved) why = surface ? IMG_GetError() : SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
  }
  if (!saved && error) *error = "screenshot '" + png.string() + "' could not be saved: " + why;
  return saved;
}

void SdlDisplay::setScreenSaverEnabled(bool enabled) {
  if (enabled)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void SdlDisplay::toggleFullscreen() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    logWarning(std::string("fullscreen could not be toggled: ") + SDL_GetError());
  }
}

bool SdlDisplay::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test also recognises the mode
  // toggleFullscreen sets.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

std::vector<WindowEvent> SdlDisplay::pollEvents() {
  std::vector<WindowEvent> events;
  if (!window_) return events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Measured again for each event, as the window may change size while the queue drains. A
    // window 800 points wide with 1600 pixels of output gives 2 pixels per point. If either window
    // size is zero, the scale keeps its default factors.
    EventScale scale;
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    SDL_GetRendererOutputSize(renderer_, &scale.outputWidth, &scale.outputHeight);
    if (points > 0 && pointsHigh > 0) {
      scale.pixelsPerPointX = static_cast<float>(scale.outputWidth) / static_cast<float>(points);
      scale.pixelsPerPointY = static_cast<float>(scale.outputHeight) / static_cast<float>(pointsHigh);
    }
    if (std::optional<WindowEvent> translated = translateEvent(event, scale))
      events.push_back(std::move(*translated));
  }
  return events;
}

}  // namespace playtown
