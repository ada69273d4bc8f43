#pragma once
// An orthographic camera. Its object's position is the centre of the view; orthographicSize is
// half the view's height in world units (5.12 for a place, whose background is 10.24 high). The
// width follows the screen's aspect. Screen points are in pixels with the origin at the
// bottom-left and y growing upward, as the game's formulas expect.
#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class Camera : public Component {
 public:
  static void describe(TypeBuilder<Camera>& t);

  float orthographicSize = 5.12f;
  Color backgroundColor{0.53f, 0.81f, 0.92f, 1};

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera
  // of the active objects in hierarchy order; nullptr when there is none.
  static Camera* main(Scene& scene);

  // The runtime's output size in pixels; 1280 x 720 for a camera outside a running scene.
  Vec2 screenSize() const;
  float halfWidth() const;                     // in world units
  Vec3 worldToScreenPoint(Vec3 world) const;   // z is kept
  Vec3 screenToWorldPoint(Vec3 screen) const;  // z: the camera's own z plus screen.z
  Rect worldView() const;                      // the visible world rectangle
  float pixelsPerUnit() const;                 // screen pixels per world unit
};

}  // namespace playtown
