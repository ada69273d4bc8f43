/*
 * Makes an offscreen display on the backend and, on request, has the runtime's SceneRenderer draw
 * the current scene into it, saves the picture and then presents the frame.
 */
#include "platform/script/offscreen_view.h"

#include "platform/backend.h"
#include "platform/render/scene_renderer.h"
#include "platform/runtime.h"

namespace playtown {

std::unique_ptr<OffscreenView> OffscreenView::create(Backend& backend, int width, int height,
                                                     std::string* error) {
  auto display = backend.openOffscreen(width, height, error);
  if (!display) return nullptr;
  // std::make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<OffscreenView>(new OffscreenView(std::move(display)));
}

bool OffscreenView::saveScreenshot(Runtime& runtime, const std::filesystem::path& png, std::string* error) {
  SceneRenderer* renderer = runtime.system<SceneRenderer>();
  // Addresses are compared because a renderer bound to another Graphics would leave this view's
  // picture undrawn.
  if (!renderer || &renderer->graphics() != &graphics()) {
    if (error) *error = "screenshot '" + png.string() + "': the runtime does not draw into this view";
    return false;
  }
  std::error_code ec;
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
  graphics().resetViewport();
  renderer->render(runtime.scene());
  bool saved = display_->saveScreenshot(png, error);
  display_->present();
  return saved;
}

}  // namespace playtown
