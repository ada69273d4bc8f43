#pragma once
// A runtime on the fixture assets drawing into a headless frame of its screen size, and the
// colours of that frame read back by world or screen point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/sdl/backend.h"
#include "support/probes.h"

namespace playtown::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};

inline bool near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class RenderRun {
 public:
  explicit RenderRun(int width = 320, int height = 180, RuntimeOptions options = fixtureOptions())
      : runtime(std::move(options)) {
    runtime.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    std::string error;
    display_ = createHeadlessBackend(width, height, &error);
    EXPECT_NE(display_, nullptr) << error;
    renderer = &runtime.addSystem(std::make_unique<SceneRenderer>(display_->graphics()));
  }

  Scene& scene() { return runtime.scene(); }
  Graphics& graphics() { return display_->graphics(); }
  DisplayBackend& display() { return *display_; }

  // A camera at the origin, 1 world unit = 100 pixels on the default 320 x 180 frame.
  Camera& addCamera(float orthographicSize = 0.9f, Color background = {0, 0, 1, 1}) {
    SceneObject& eye = scene().createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setPosition({0, 0, -10});
    Camera& camera = eye.addComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    camera.backgroundColor = background;
    return camera;
  }

  SpriteRenderer& addSprite(const std::string& name, const std::string& sprite, Vec2 position,
                            SceneObject* parent = nullptr) {
    SceneObject& o = scene().createObject(name, parent);
    o.setPosition({position, 0});
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.sprite = runtime.assets().get<Sprite>(sprite);
    EXPECT_NE(r.sprite, nullptr) << sprite;
    return r;
  }

  // Draws the scene as it is now and reads the frame back.
  void render() {
    renderer->render(scene());
    pixels_ = display_->readPixels();
  }

  // The colour at a screen point (pixels, origin bottom-left, y up) of the last render.
  Rgb atScreen(Vec2 screen) const {
    int x = static_cast<int>(screen.x), y = pixels_.height - 1 - static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return {-1, -1, -1};
    const std::uint8_t* p = &pixels_.rgba[(static_cast<std::size_t>(y) * pixels_.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // The colour where the main camera shows a world point.
  Rgb at(Vec2 world) {
    Camera* camera = Camera::main(scene());
    EXPECT_NE(camera, nullptr);
    return camera ? atScreen(camera->worldToScreenPoint({world, 0}).xy()) : Rgb{-1, -1, -1};
  }

  Runtime runtime;
  SceneRenderer* renderer = nullptr;

 private:
  std::unique_ptr<DisplayBackend> display_;
  PixelBuffer pixels_;
};

}  // namespace playtown::testing
