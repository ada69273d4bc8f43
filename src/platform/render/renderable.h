#pragma once
// What the scene renderer draws. A component that draws (sprite, line, particles, a UI canvas)
// also derives from Renderable, with Component as its first base. Each frame the renderer
// gathers the renderables of active, enabled components and draws the world ones by sorting
// layer, then order, ties in hierarchy order, then the screen-space ones (UI canvases) the same
// way, then the screen overlays (faders).
#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/math.h"

namespace playtown {

class Camera;
class ImageCache;

struct RenderContext {
  Graphics& graphics;
  const Camera* camera = nullptr;  // nullptr: no camera, nothing of the world is drawn
  Vec2 screenSize;                 // pixels
  float pixelsPerUnit = 100;       // screen pixels per world unit through the camera
  Vec2 viewOrigin;                 // world point at the top-left pixel of the view
  ImageCache* images = nullptr;    // the scene renderer's; without one images load directly

  // A world point to a Graphics pixel (origin top-left, y down).
  Vec2 worldToPixel(Vec2 world) const {
    return {(world.x - viewOrigin.x) * pixelsPerUnit, (viewOrigin.y - world.y) * pixelsPerUnit};
  }
  // A screen point (origin bottom-left, y up) to a Graphics pixel.
  Vec2 screenToPixel(Vec2 screen) const { return {screen.x, screenSize.y - screen.y}; }
  // The image for a sprite asset, loaded once per Graphics.
  ImageHandle image(const Sprite& sprite) const;
};

class Renderable {
 public:
  virtual ~Renderable() = default;
  // Screen-space renderables (UI canvases) draw after the whole world.
  virtual bool screenSpace() const { return false; }
  virtual int sortingLayer() const = 0;  // index into sortingLayers(); out of range draws as 0
  virtual int sortingOrder() const = 0;
  virtual void draw(RenderContext& context) = 0;
};

}  // namespace playtown
