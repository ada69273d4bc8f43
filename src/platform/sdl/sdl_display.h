#pragma once
// A DisplayBackend on an SDL renderer: a window's, or a software renderer drawing into a
// surface in memory when headless.
#include <SDL.h>

#include <memory>

#include "platform/graphics.h"
#include "platform/sdl/sdl_graphics.h"

namespace playtown {

class SdlDisplay final : public DisplayBackend {
 public:
  // Takes all three. A window display holds one reference on SDL's video subsystem and gives it
  // back when destroyed; a headless one has no window and draws into `surface`.
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  Graphics& graphics() override { return *graphics_; }
  int width() const override;
  int height() const override;
  bool headless() const override { return window_ == nullptr; }
  void present() override;
  bool saveScreenshot(const std::filesystem::path& png, std::string* error) override;
  PixelBuffer readPixels() override;
  void toggleFullscreen() override;
  void setScreenSaverEnabled(bool enabled) override;
  bool fullscreen() const override;
  std::vector<WindowEvent> pollEvents() override;

 private:
  bool read(PixelBuffer& out, std::string* error);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::unique_ptr<SdlGraphics> graphics_;
};

}  // namespace playtown
