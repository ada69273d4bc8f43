#pragma once
// The drag state every part of the game reads: the prop in the finger and where its drag
// began. The item mover writes it; props, characters, the bar and popups read it without
// having to know the item mover.
#include "platform/handle.h"
#include "platform/math.h"

namespace playtown {

class SceneObject;

struct DragState {
  // The prop being dragged, or none. The character bar clears it to take a drop over itself,
  // and the landing then does not run.
  static inline Ref<SceneObject> selectedItem;
  // The world position of the dragged prop when it was picked up.
  static inline Vec3 previousPosition;
};

}  // namespace playtown
