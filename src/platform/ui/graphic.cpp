/*
 * Works out a graphic's layout from its scene's current screen size.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

UiLayout Graphic::layout() const { return uiLayoutOf(object(), uiScreenSize(scene())); }

}  // namespace playtown
