#pragma once
// Draws a scene into a Graphics: clears with the main camera's background colour, then draws
// the world renderables back to front (sorting layer, then order, ties in hierarchy order),
// then the screen-space ones (UI canvases) the same way, then the screen overlays (faders) by
// depth, the lowest on top, ties in hierarchy order. Without a camera the frame is cleared black and no world
// renderable is drawn; screen-space ones and overlays still are, as they need no camera.
//
// The game is laid out for the runtime's screenSize(): the window host sets the Graphics'
// viewport (letterboxing) to a rectangle of that size, and this draws into it.
#include <vector>

#include "platform/render/image_cache.h"
#include "platform/render/renderable.h"
#include "platform/system.h"

namespace playtown {

class Component;
class Scene;

enum class DrawPass { World, Screen, Overlay };

struct DrawEntry {
  Component* component = nullptr;
  Renderable* renderable = nullptr;  // nullptr for an overlay (a ScreenOverlay component)
  int layer = 0;                     // index into sortingLayers(); 0 for an overlay
  int order = 0;                     // sorting order; an overlay's depth
  DrawPass pass = DrawPass::World;
};

class SceneRenderer : public System {
 public:
  explicit SceneRenderer(Graphics& graphics);

  Graphics& graphics() { return graphics_; }
  ImageCache& images() { return images_; }

  void render(Scene& scene);
  // What render would draw now, in drawing order.
  std::vector<DrawEntry> drawList(Scene& scene) const;

 private:
  Graphics& graphics_;
  ImageCache images_;
  std::vector<DrawEntry> entries_;  // reused between frames
};

}  // namespace playtown
