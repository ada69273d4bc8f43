#include "app/window_host.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>

#include "app/host.h"
#include "app/letterbox.h"
#include "core/analytics_sender.h"
#include "flow/back_key.h"
#include "platform/backend.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/input/window_input.h"
#include "platform/log.h"
#include "platform/render/scene_renderer.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

// A frame longer than this (the window was dragged, the machine slept) counts as this long, so the
// game does not leap ahead.
constexpr float kLongestFrame = 0.1f;

std::unique_ptr<AudioDevice> openSound(Backend& backend) {
  std::string why;
  if (auto device = backend.openSound(&why)) return device;
  logWarning("no sound device (" + why + "); sounds are recorded, not played");
  return std::make_unique<RecordingAudioDevice>();
}

// The bars beside or above the letterboxed scene: the scene renderer clears the whole output with
// the camera's colour, so they are painted black afterwards.
void paintBars(Graphics& graphics, Rect viewport, int width, int height) {
  const Color black{0, 0, 0, 1};
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  graphics.resetViewport();
  if (viewport.x > 0) {
    graphics.fillRect({0, 0, viewport.x, h}, black);
    graphics.fillRect({viewport.x + viewport.w, 0, w - viewport.x - viewport.w, h}, black);
  }
  if (viewport.y > 0) {
    graphics.fillRect({0, 0, w, viewport.y}, black);
    graphics.fillRect({0, viewport.y + viewport.h, w, h - viewport.y - viewport.h}, black);
  }
}

class WindowLoop {
 public:
  WindowLoop(Runtime& runtime, DisplayBackend& display, Input& input, SceneRenderer& renderer)
      : runtime_(runtime), display_(display), input_(input), renderer_(renderer) {}

  void run() {
    auto last = std::chrono::steady_clock::now();
    while (true) {
      const Rect viewport = letterboxViewport(display_.width(), display_.height());
      if (!handleEvents(viewport)) return;
      runtime_.setScreenSize({viewport.w, viewport.h});
      const auto now = std::chrono::steady_clock::now();
      const float seconds = std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
      last = now;
      runtime_.tick(seconds);
      if (runtime_.device().quitRequested()) {
        runtime_.appLeaving().raise();
        return;
      }
      keepScreenAwake();
      draw(viewport);
    }
  }

 private:
  // False when the window closed.
  bool handleEvents(Rect viewport) {
    for (const WindowEvent& event : display_.pollEvents()) {
      switch (event.kind) {
        case WindowEvent::Kind::Quit:
          runtime_.appLeaving().raise();
          return false;
        case WindowEvent::Kind::WillEnterBackground:
          runtime_.appLeaving().raise();
          break;
        case WindowEvent::Kind::KeyDown:
          if (event.key == "F11") display_.toggleFullscreen();
          // Esc on the desktop, the back key on a phone: the scene's way back.
          if (event.key == "Escape" || event.key == "AC Back") pressBackKey(runtime_);
          break;
        case WindowEvent::Kind::Resized:
          break;  // the next frame lays itself out anew
        default:
          if (auto inside = intoViewport(event, viewport)) feedPointerEvent(input_, *inside, viewport.h);
          break;
      }
    }
    return true;
  }

  // The game asks through the device services (the menu does as it starts); the window passes
  // it on to the system's screensaver switch when it changes.
  void keepScreenAwake() {
    const bool awake = runtime_.device().keepScreenAwake();
    if (screenKeptAwake_ == awake) return;
    screenKeptAwake_ = awake;
    display_.setScreenSaverEnabled(!awake);
  }

  void draw(Rect viewport) {
    Graphics& graphics = display_.graphics();
    graphics.setViewport(viewport);
    renderer_.render(runtime_.scene());
    paintBars(graphics, viewport, display_.width(), display_.height());
    display_.present();
  }

  Runtime& runtime_;
  DisplayBackend& display_;
  Input& input_;
  SceneRenderer& renderer_;
  std::optional<bool> screenKeptAwake_;
};

}  // namespace

int runWindow(const CommandLine& commandLine, Backend& backend, std::ostream& err) {
  WindowOptions windowOptions;
  windowOptions.width = commandLine.width;
  windowOptions.height = commandLine.height;
  std::string why;
  std::unique_ptr<DisplayBackend> display = backend.openWindow(windowOptions, &why);
  if (!display) {
    err << "playtown: no display is available: " << why;
    if (why.find("--headless") == std::string::npos) err << "; run with --headless to play without a window";
    err << '\n';
    return 1;
  }

  Runtime runtime(runtimeOptions(commandLine, &backend));
  runtime.device().setRumble(backend.openRumble());
  AnalyticsSender::Attachment analytics(runtime);
  const Rect first = letterboxViewport(display->width(), display->height());
  runtime.setScreenSize({first.w, first.h});
  HostSystems systems = addHostSystems(runtime, openSound(backend), &display->graphics());
  chooseAds(runtime, commandLine, true);
  if (!loadStartScene(runtime, commandLine.scene, err)) return 1;

  WindowLoop(runtime, *display, systems.input, *systems.renderer).run();
  runtime.analytics().flush();
  return 0;
}

}  // namespace playtown
