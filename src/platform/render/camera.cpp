/*
 * Maps between world units and screen pixels for an orthographic view, and picks the camera a
 * scene draws with. Two values carry the mapping, halfWidth() and pixelsPerUnit(), both derived on
 * each call from orthographicSize and the current screen size. At 1280 x 720 and size 5.12 they
 * give about 9.1 units and 70.3 pixels per unit.
 */
#include "platform/render/camera.h"

#include "platform/runtime.h"

namespace playtown {

namespace {
constexpr Vec2 kDetachedScreen{1280, 720};
}

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(Scene& scene) {
  Camera* first = nullptr;
  for (Camera* c : scene.findComponents<Camera>()) {
    // Skipped before the tag test, so a disabled tagged camera does not win over an enabled
    // untagged one.
    if (!c->enabled() || !c->isAlive()) continue;
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::screenSize() const {
  Scene* s = object().scene();
  return s && s->hasRuntime() ? s->runtime().screenSize() : kDetachedScreen;
}

float Camera::halfWidth() const {
  Vec2 screen = screenSize();
  return screen.y > 0 ? orthographicSize * screen.x / screen.y : 0;
}

float Camera::pixelsPerUnit() const {
  return orthographicSize > 0 ? screenSize().y / (2 * orthographicSize) : 0;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 eye = object().position();
  float ppu = pixelsPerUnit();
  return {(world.x - eye.x + halfWidth()) * ppu, (world.y - eye.y + orthographicSize) * ppu, world.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Vec3 eye = object().position();
  float ppu = pixelsPerUnit();
  // With no scale to divide by, the point falls back to the camera's own x and y.
  if (ppu <= 0) return {eye.x, eye.y, eye.z + screen.z};
  return {screen.x / ppu - halfWidth() + eye.x, screen.y / ppu - orthographicSize + eye.y, eye.z + screen.z};
}

Rect Camera::worldView() const {
  Vec3 eye = object().position();
  float hw = halfWidth();
  return {eye.x - hw, eye.y - orthographicSize, 2 * hw, 2 * orthographicSize};
}

}  // namespace playtown

using playtown::Camera;
PLAYTOWN_REGISTER_COMPONENT(Camera)
