/*
 * Lets widgets and ordinary scene objects be read, placed and tweened through one set of calls.
 * Each helper looks for a RectTransform and picks anchored or transform coordinates accordingly.
 * The two custom tweens record their start in a shared block on the first frame, then interpolate
 * from it, so one tween can be queued before its object has reached its starting place.
 */
#include "economy/ui_motion.h"

#include <memory>

#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

namespace {

// Where an object shows on screen, in pixels.
Vec2 screenPointOf(Scene& scene, const SceneObject& object) {
  if (const auto* rect = object.getComponent<RectTransform>()) return rect->screenRect().center();
  const Camera* camera = Camera::main(scene);
  const Vec3 world = object.position();
  // With no main camera the world x and y stand in for pixels, unscaled.
  if (!camera) return {world.x, world.y};
  const Vec3 screen = camera->worldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace

Vec3 localSpot(const SceneObject& object) {
  if (const auto* rect = object.getComponent<RectTransform>())
    return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
  return object.localPosition();
}

// Must choose the same coordinates as localSpot, because the tweens read with one and write with
// the other. A widget ignores spot.z.
void setLocalSpot(SceneObject& object, Vec3 spot) {
  if (auto* rect = object.getComponent<RectTransform>()) {
    rect->anchoredPosition = {spot.x, spot.y};
  } else {
    object.setLocalPosition(spot);
  }
}

TweenHandle moveLocalSpot(Tweens& tweens, SceneObject& object, Vec3 to, float duration) {
  // Shared by both callbacks: the first fills it when the tween begins, the second reads it on
  // every step.
  auto from = std::make_shared<Vec3>();
  SceneObject* target = &object;
  return tweens.custom(
      target, target->lifeToken(), duration, [target, from] { *from = localSpot(*target); },
      [target, from, to](float t) { setLocalSpot(*target, lerp(*from, to, t)); });
}

Vec3 worldPointOf(Scene& scene, const SceneObject& object) {
  if (!object.getComponent<RectTransform>()) return object.position();
  const Camera* camera = Camera::main(scene);
  const Vec2 screen = screenPointOf(scene, object);
  if (!camera) return {screen.x, screen.y, 0};
  Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
  // The place is flat at z 0, so whatever depth the camera's conversion gives is discarded.
  world.z = 0;
  return world;
}

TweenHandle flyOnto(Tweens& tweens, SceneObject& mover, const SceneObject& target, float duration) {
  Scene* scene = mover.scene();
  if (!mover.getComponent<RectTransform>() || !scene) {
    // Here the destination is fixed at the time of the call, while the widget branch below works
    // it out when the tween starts.
    return tweens.move(mover, scene ? worldPointOf(*scene, target) : target.position(), duration);
  }
  // The anchored position moves the pivot within the parent's layout: the way to go is the
  // parent-space distance from the pivot's screen point to the target's.
  struct Path {
    Vec3 from, to;
  };
  auto path = std::make_shared<Path>();
  SceneObject* moving = &mover;
  // Read only in the start callback, so the target must still exist then; later movement of it is
  // not followed.
  const SceneObject* goal = &target;
  return tweens.custom(
      moving, moving->lifeToken(), duration,
      [scene, moving, goal, path] {
        const Vec2 screen = uiScreenSize(*scene);
        const UiLayout parent = moving->parent() ? uiLayoutOf(*moving->parent(), screen) : UiLayout{};
        const UiLayout own = uiLayoutOf(*moving, screen);
        const Vec2 here = parent.toLocal(own.screenPoint({0, 0}));
        const Vec2 there = parent.toLocal(screenPointOf(*scene, *goal));
        path->from = localSpot(*moving);
        // Only the difference is added, which leaves the anchor offset intact. With here (100,
        // 40), there (160, 200) and an anchored start of (10, 0), the widget ends at (70, 160).
        path->to = path->from + Vec3{there.x - here.x, there.y - here.y, 0};
      },
      [moving, path](float t) { setLocalSpot(*moving, lerp(path->from, path->to, t)); });
}

}  // namespace playtown
