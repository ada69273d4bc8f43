/*
 * Draws one frame of a scene. The main camera sets the clear colour and the world-to-pixel
 * mapping, then gather() walks the active objects and sorts what it finds into a flat list, which
 * render() draws in order. drawList() builds the same list without drawing. Without a camera,
 * world renderables are left out, while screen-space ones and overlays are still drawn.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/sorting_layers.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

constexpr Color kNoCameraColor{0, 0, 0, 1};

int clampLayer(int layer) {
  return layer >= 0 && layer < static_cast<int>(sortingLayers().size()) ? layer : 0;
}

// Pre-order over active objects: the hierarchy order that breaks sorting ties.
template <class F>
void forEachActive(SceneObject& object, F& visit) {
  // Returning before the children hides the whole subtree of an inactive object.
  if (!object.activeSelf() || object.isDestroyed()) return;
  visit(object);
  for (SceneObject* child : object.children()) forEachActive(*child, visit);
}

Vec2 screenSizeOf(Scene& scene, const Graphics& graphics) {
  if (scene.hasRuntime()) return scene.runtime().screenSize();
  Rect view = graphics.viewport();
  return {view.w, view.h};
}

// The renderables (all but the world ones without a camera) and overlays in drawing order.
void gather(Scene& scene, bool withWorld, std::vector<DrawEntry>& entries) {
  // Lets render() reuse one vector's storage from frame to frame.
  entries.clear();
  auto visit = [&](SceneObject& object) {
    for (const auto& owned : object.components()) {
      Component* c = owned.get();
      if (!c->enabled() || !c->isAlive()) continue;
      if (auto* r = dynamic_cast<Renderable*>(c)) {
        bool screen = r->screenSpace();
        if (!screen && !withWorld) continue;
        entries.push_back({c, r, clampLayer(r->sortingLayer()), r->sortingOrder(),
                           screen ? DrawPass::Screen : DrawPass::World});
      } else if (auto* overlay = dynamic_cast<ScreenOverlay*>(c)) {
        // An overlay has no Renderable, and the null pointer is how render() tells it apart.
        entries.push_back({c, nullptr, 0, overlay->depth, DrawPass::Overlay});
      }
    }
  };
  for (SceneObject* root : scene.roots()) forEachActive(*root, visit);
  // Stability matters: entries equal in pass, layer and order keep the hierarchy order in which
  // they were gathered.
  std::stable_sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.layer != b.layer) return a.layer < b.layer;
    // Overlays: the lowest depth is drawn last, on top.
    return a.pass == DrawPass::Overlay ? a.order > b.order : a.order < b.order;
  });
}

}  // namespace

SceneRenderer::SceneRenderer(Graphics& graphics) : graphics_(graphics), images_(graphics) {}

std::vector<DrawEntry> SceneRenderer::drawList(Scene& scene) const {
  std::vector<DrawEntry> entries;
  gather(scene, Camera::main(scene) != nullptr, entries);
  return entries;
}

void SceneRenderer::render(Scene& scene) {
  const Camera* camera = Camera::main(scene);
  graphics_.clear(camera ? camera->backgroundColor : kNoCameraColor);
  RenderContext context{graphics_, camera, screenSizeOf(scene, graphics_), 100, {}, &images_};
  if (camera) {
    Rect view = camera->worldView();
    context.pixelsPerUnit = camera->pixelsPerUnit();
    // World y grows upward, so the top edge is y + h: a camera at y 0 with size 5.12 gives -5.12 +
    // 10.24 = 5.12.
    context.viewOrigin = {view.x, view.y + view.h};
  }
  // The entries hold raw component pointers, so the list is rebuilt each frame before use.
  gather(scene, camera != nullptr, entries_);
  for (const DrawEntry& e : entries_) {
    if (e.renderable)
      e.renderable->draw(context);
    else
      static_cast<const ScreenOverlay*>(e.component)->draw(context);
  }
}

}  // namespace playtown
