/*
 * Creates the SDL-backed display, sound, data folder and rumble behind the Backend interface. Each
 * create function either returns a finished object or undoes what it had started, fills in the
 * error text and returns nullptr. SdlBackend only forwards to these free functions, which can also
 * be called directly. sdlBackend() hands out the single shared instance.
 */
#include "platform/sdl/backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/mixer_audio_device.h"
#include "platform/sdl/sdl_display.h"

namespace playtown {
namespace {

// A frame larger than this is a mistake, not a screen.
constexpr int kMaxHeadlessSide = 16384;

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string noDisplay(const std::string& why) {
  return "there is no display to open a window on (" + why + "); run with --headless to play without one";
}

// SDL falls back to drivers that show nothing when there is no display. Someone who names one
// in SDL_VIDEODRIVER (as the tests do) gets it; anyone else is told there is no display.
bool showsNothingUnasked(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // The hint may be a comma-separated list, so the driver is searched for within it: "x11,dummy"
  // counts as asking for "dummy".
  return !asked || std::string_view(asked).find(driver) == std::string_view::npos;
}

}  // namespace

std::unique_ptr<DisplayBackend> createWindowBackend(const WindowOptions& options, std::string* error) {
  // SDL counts subsystem starts, so each failure after this one needs its matching
  // SDL_QuitSubSystem. On success video stays started for the display.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    setError(error, noDisplay(SDL_GetError()));
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && showsNothingUnasked(driver)) {
    setError(error, noDisplay(std::string("only SDL's ") + driver + " video driver started"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // On a high-density screen the renderer's output can have more pixels than the window size asked
  // for.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Borderless at the desktop's own resolution; the monitor's video mode is not changed.
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), flags);
  if (!window) {
    // The message is taken before the cleanup calls, which could replace SDL's last error.
    setError(error, std::string("the window could not be opened: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    setError(error, std::string("the window has no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlDisplay>(window, renderer, nullptr);
}

std::unique_ptr<DisplayBackend> createHeadlessBackend(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxHeadlessSide || height > kMaxHeadlessSide) {
    setError(error, "a headless frame of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels cannot be made; each side must be 1 to " + std::to_string(kMaxHeadlessSide));
    return nullptr;
  }
  // No video subsystem is started: the software renderer draws into this block of memory, which is
  // why no display is needed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    setError(error, std::string("the headless frame could not be made: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  // The surface goes along with the renderer because SDL's software renderer draws into it without
  // owning it; it has to outlive the renderer.
  return std::make_unique<SdlDisplay>(nullptr, renderer, surface);
}

std::unique_ptr<AudioDevice> createMixerAudioDevice(std::string* error) {
  return MixerAudioDevice::open(error);
}

std::filesystem::path defaultDataDirectory() {
  if (char* pref = SDL_GetPrefPath("Playtown", "playtown")) {
    // SDL allocates the path, so it is copied and then released with SDL_free. It ends in a
    // separator, which the loop strips, though a bare "/" stays as it is.
    std::string path = pref;
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }
  // An empty HOME counts as none; otherwise the result would be a path relative to the working
  // directory.
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "Playtown" / "playtown";  // SDL's own layout
  }
  return "playtown-data";
}

namespace {

class SdlBackend final : public Backend {
 public:
  std::unique_ptr<DisplayBackend> openWindow(const WindowOptions& options, std::string* error) override {
    return createWindowBackend(options, error);
  }
  std::unique_ptr<DisplayBackend> openOffscreen(int width, int height, std::string* error) override {
    return createHeadlessBackend(width, height, error);
  }
  std::unique_ptr<AudioDevice> openSound(std::string* error) override {
    return createMixerAudioDevice(error);
  }
  std::filesystem::path userDataDirectory() override { return defaultDataDirectory(); }
  std::function<bool()> openRumble() override { return openHapticRumble(); }
};

}  // namespace

Backend& sdlBackend() {
  // Constructed at the first call and kept until the program exits.
  static SdlBackend backend;
  return backend;
}

}  // namespace playtown
