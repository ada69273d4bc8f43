#pragma once
// The headless run's picture: an offscreen frame of the runtime's screen size that is drawn only
// when a screenshot is taken, so a run that takes none pays for no drawing. The runtime's
// SceneRenderer must draw into this view's graphics; it also gives the state dump its draw order.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics.h"

namespace playtown {

class Backend;
class Runtime;

class OffscreenView {
 public:
  // The backend's offscreen frame; nullptr with the reason for a size it cannot make.
  static std::unique_ptr<OffscreenView> create(Backend& backend, int width, int height, std::string* error);

  Graphics& graphics() { return display_->graphics(); }
  DisplayBackend& display() { return *display_; }

  // Draws the scene as it is now with the runtime's SceneRenderer and saves it as an opaque PNG;
  // missing parent folders are created.
  bool saveScreenshot(Runtime& runtime, const std::filesystem::path& png, std::string* error);

 private:
  explicit OffscreenView(std::unique_ptr<DisplayBackend> display) : display_(std::move(display)) {}
  std::unique_ptr<DisplayBackend> display_;
};

}  // namespace playtown
