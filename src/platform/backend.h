#pragma once
// What a platform gives the hosts: a window or an offscreen frame to draw into, a sound device
// and the player's data folder. The desktop's backend is SDL's (platform/sdl); the runtime and
// the game reach a backend only through this and the Graphics and AudioDevice it hands out, so
// the game runs the same in a window, headless in a test, and on another platform.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio_device.h"
#include "platform/graphics.h"

namespace playtown {

struct WindowOptions {
  int width = 1280, height = 720;  // in window points; below 1 is taken as 1
  std::string title = "Playtown";
  bool resizable = true;
  bool fullscreen = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // A window to play in. Without a display: nullptr and an error that says so and suggests
  // --headless.
  virtual std::unique_ptr<DisplayBackend> openWindow(const WindowOptions& options, std::string* error) = 0;
  // An offscreen frame of width x height pixels; needs no display. nullptr for a size it cannot
  // make.
  virtual std::unique_ptr<DisplayBackend> openOffscreen(int width, int height, std::string* error) = 0;
  // The sound device; nullptr with the reason when none opens, so the caller can record sounds
  // instead.
  virtual std::unique_ptr<AudioDevice> openSound(std::string* error) = 0;
  // The player's own folder for the game's files (created if missing).
  virtual std::filesystem::path userDataDirectory() = 0;
  // One short rumble of the device's vibration motor, true when it played; nullptr when the
  // device has none, and vibration stays a log line.
  virtual std::function<bool()> openRumble() { return nullptr; }
};

}  // namespace playtown
