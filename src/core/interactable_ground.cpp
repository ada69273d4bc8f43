// The ground below a prop and the ceiling above a balloon: the prop glides straight down (or up)
// onto the nearest one. A place without one there sends the prop home.
#include "core/interactable.h"
#include "core/landing_queries.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace playtown {

namespace {

using namespace landing;

constexpr float kGlideSeconds = 0.5f;
// The radius in which a prop counts as already touching the ground or the ceiling.
constexpr float kTouchRadius = 0.1f;
// The first collider touching the prop that carries the tag, naming each one looked at in the
// log; nullptr when none does.
Collider2D* touching(Interactable& prop, std::string_view tag) {
  for (Collider2D* collider : collidersAround(prop.scene(), prop.object().position().xy(), kTouchRadius)) {
    logDebug(collider->object().name());
    if (collider->object().compareTag(tag)) return collider;
  }
  return nullptr;
}

}  // namespace

void Interactable::DetectNearestGround(bool onGround) {
  if (onGround && touching(*this, kGroundTag)) {
    isOnGround = true;
    ChangeMySortingOrderAccordingToWorld();
    return;
  }
  const Vec3 here = object().position();
  SceneObject* ground = nearestTagged(castRay(scene(), here.xy(), kDown), kGroundTag, here);
  if (!ground) {
    ResetMe();
    return;
  }
  Ref<Interactable> self(this);
  // It was carried at the scale of the height it was let go at; it grows back to its own size on
  // the way down, as it does on a point.
  scene().tweens().scale(object(), originalScale, kGlideSeconds);
  scene()
      .tweens()
      .moveAxis(object(), Tweens::Axis::Y, ground->position().y, kGlideSeconds)
      .onComplete([self] {
        if (!self) return;
        self->isOnGround = true;
        self->ChangeMySortingOrderAccordingToWorld();
      });
}

void Interactable::DetectNearestCeiling(bool onCeiling) {
  if (onCeiling) {
    if (touching(*this, kCeilingTag))
      drawAtCeilingOrder(object());
    else
      DetectNearestGround(false);
    return;
  }
  const Vec3 here = object().position();
  SceneObject* ceiling = nearestTagged(castRay(scene(), here.xy(), kUp), kCeilingTag, here);
  if (!ceiling) {
    ResetMe();
    return;
  }
  Ref<SceneObject> balloon(&object());
  scene()
      .tweens()
      .moveAxis(object(), Tweens::Axis::Y, ceiling->position().y, kGlideSeconds)
      .onComplete([balloon] {
        if (balloon) drawAtCeilingOrder(*balloon);
      });
}

}  // namespace playtown
