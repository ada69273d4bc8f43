/*
 * Lays out a canvas's widget tree and draws it. forEachGraphic() starts from rootLayout() and
 * walks down, each RectTransform turning its parent's layout into its own, and draw() paints the
 * graphics as they are visited. Free functions order a scene's canvases and choose the screen
 * size.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/render/sorting_layers.h"
#include "platform/runtime.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

// Visits an object's graphics before its children, which puts children on top. The root skips the
// active and nested-canvas tests, and its own RectTransform is ignored because it fills the
// screen.
void visitTree(const SceneObject& object, const UiLayout& parent, bool isRoot,
               const std::function<void(Graphic&, const UiLayout&)>& visit) {
  if (object.isDestroyed() || (!isRoot && !object.activeSelf())) return;
  // A nested canvas ends the walk here; otherwise its subtree would be visited twice, once for
  // each canvas.
  if (!isRoot && object.getComponent<Canvas>()) return;
  const auto* rect = isRoot ? nullptr : object.getComponent<RectTransform>();
  const UiLayout layout = rect ? rect->layoutIn(parent) : parent;
  for (auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->isAlive()) visit(*g, layout);
  for (const SceneObject* child : object.children()) visitTree(*child, layout, false, visit);
}

}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("sortingLayerName", &Canvas::sortingLayerName)
      .field("sortingOrder", &Canvas::sortingOrder_)
      .field("referenceResolution", &Canvas::referenceResolution);
}

int Canvas::sortingLayer() const { return resolveSortingLayer(sortingLayerName); }

float Canvas::scaleFactor(Vec2 screenSize) const {
  return referenceResolution.y > 0 ? screenSize.y / referenceResolution.y : 1.0f;
}

UiLayout Canvas::rootLayout(Vec2 screenSize) const {
  const float s = scaleFactor(screenSize);
  UiLayout root;
  root.toScreen = Affine2{s, 0, 0, s, 0, 0};
  // The size is divided by the scale: 2400 x 1080 against a height of 720 gives scale 1.5 and a
  // root of 1600 x 720. A zero scale gives an empty root instead of a division by zero.
  root.local = {0, 0, s > 0 ? screenSize.x / s : 0, s > 0 ? screenSize.y / s : 0};
  return root;
}

void Canvas::forEachGraphic(Vec2 screenSize,
                            const std::function<void(Graphic&, const UiLayout&)>& visit) const {
  visitTree(object(), rootLayout(screenSize), true, visit);
}

void Canvas::draw(RenderContext& context) {
  forEachGraphic(context.screenSize, [&](Graphic& g, const UiLayout& layout) { g.drawUi(context, layout); });
}

std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases = scene.findComponents<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
  // Stable, so canvases equal in layer and order keep the order findComponents gave them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
    return a->sortingOrder() < b->sortingOrder();
  });
  return canvases;
}

Vec2 uiScreenSize(const Scene& scene) {
  return scene.hasRuntime() ? scene.runtime().screenSize() : Vec2{1280, 720};
}

}  // namespace playtown

using playtown::Canvas;
PLAYTOWN_REGISTER_COMPONENT(Canvas)
