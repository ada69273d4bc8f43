#pragma once
// A screen-space overlay: the root of a tree of UI widgets (objects with RectTransform, Image,
// Text, Button, Slider). It covers the whole screen and scales its widgets with the screen's
// height against referenceResolution, so a layout made for 1280 x 720 keeps its proportions on
// any screen. It draws after the whole world (canvases among themselves by sorting layer, then
// order), its widgets in hierarchy order: parents before children, so children are on top.
// A canvas below another canvas draws its own subtree, in its own turn.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/renderable.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_layout.h"

namespace playtown {

class Graphic;

class Canvas : public Component, public Renderable {
 public:
  static void describe(TypeBuilder<Canvas>& t);

  std::string sortingLayerName = "Default";
  Vec2 referenceResolution{1280, 720};

  bool screenSpace() const override { return true; }
  int sortingLayer() const override;
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  void draw(RenderContext& context) override;

  // Screen pixels per reference pixel.
  float scaleFactor(Vec2 screenSize) const;
  // The whole screen, in reference pixels from its lower-left corner.
  UiLayout rootLayout(Vec2 screenSize) const;
  // Every enabled graphic this canvas draws, in drawing order, with its layout.
  void forEachGraphic(Vec2 screenSize, const std::function<void(Graphic&, const UiLayout&)>& visit) const;

 private:
  int sortingOrder_ = 0;
};

// The active, enabled canvases of a scene in the order they draw (the last is on top).
std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene);

// The size UI lays itself out in: the runtime's screen, or 1280 x 720 for a scene without one.
Vec2 uiScreenSize(const Scene& scene);

}  // namespace playtown
