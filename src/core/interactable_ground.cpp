// The ground below a prop and the ceiling above a balloon: the prop glides straight down (or up)
// onto the nearest one. A place without one there sends the prop home.
#include <optional>
#include <utility>

#include "core/interactable.h"
#include "core/landing_queries.h"
#include "core/runtime_defaults.h"
#include "core/sort_order_manager.h"
#include "core/sound_manager.h"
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

// Glides the prop straight along `direction` onto the nearest object tagged `tag` on that line
// and then calls arrived; false, and no glide, when there is none within reach.
template <class Arrived>
bool glideOnto(Interactable& prop, Vec2 direction, std::string_view tag, Arrived arrived) {
  const Vec3 here = prop.object().position();
  SceneObject* target = nearestTagged(castRay(prop.scene(), here.xy(), direction), tag, here);
  if (!target) return false;
  prop.scene()
      .tweens()
      .moveAxis(prop.object(), Tweens::Axis::Y, target->position().y, kGlideSeconds)
      .onComplete(std::move(arrived));
  return true;
}

constexpr float kStepOutSeconds = 0.2f;

}  // namespace

void Interactable::settleOnFloor() {
  isOnGround = true;
  playFloorLanding();
  SortOrderManager* manager = isCharacter() ? nullptr : sortOrderManagerOf(scene());
  const std::optional<float> out = manager ? manager->heightOutOfHiding(object()) : std::nullopt;
  if (!out) {
    ChangeMySortingOrderAccordingToWorld();
    return;
  }
  Ref<Interactable> self(this);
  scene().tweens().moveAxis(object(), Tweens::Axis::Y, *out, kStepOutSeconds).onComplete([self] {
    if (self && self->isOnGround) self->ChangeMySortingOrderAccordingToWorld();
  });
}

void Interactable::playFloorLanding() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLanding(boundsArea, randomOf(*this));
}

void Interactable::DetectNearestGround(bool onGround) {
  if (onGround && touching(*this, kGroundTag)) {
    settleOnFloor();
    return;
  }
  Ref<Interactable> self(this);
  const bool gliding = glideOnto(*this, kDown, kGroundTag, [self] {
    if (self) self->settleOnFloor();
  });
  if (!gliding) {
    ResetMe();
    return;
  }
  // It was carried at the scale of the height it was let go at; it grows back to its own size on
  // the way down, as it does on a point.
  scene().tweens().scale(object(), originalScale, kGlideSeconds);
}

void Interactable::DetectNearestCeiling(bool onCeiling) {
  if (onCeiling) {
    if (touching(*this, kCeilingTag))
      drawAtCeilingOrder(object());
    else
      DetectNearestGround(false);
    return;
  }
  Ref<SceneObject> balloon(&object());
  const bool gliding = glideOnto(*this, kUp, kCeilingTag, [balloon] {
    if (balloon) drawAtCeilingOrder(*balloon);
  });
  if (!gliding) ResetMe();
}

}  // namespace playtown
