#pragma once
// What a canvas draws: a UI component with a colour that may take pointer hits. Image and Text
// are graphics.
#include "platform/render/renderable.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_layout.h"

namespace playtown {

class Graphic : public Component {
 public:
  Color color;
  // Takes pointer hits: blocks what is below it, presses the button or slider it belongs to,
  // and counts as "over UI".
  bool raycastTarget = true;

  virtual void drawUi(RenderContext& context, const UiLayout& layout) = 0;
  // Is a screen point on this graphic, laid out so?
  virtual bool hitBy(const UiLayout& layout, Vec2 screen) const { return layout.contains(screen); }
  // Where it is now, on the runtime's screen.
  UiLayout layout() const;

 protected:
  // The fields every graphic shares, for the describe of each kind.
  template <class T>
  static void describeGraphic(TypeBuilder<T>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace playtown
