/*
 * Lets named operations drive a vehicle's parts. The wheel operations set two flags that update
 * reads each frame, while the collider, smoke and audio operations act at once. Colliders, sources
 * and wheels are looked up on each use, and a missing one is skipped.
 */
#include "props/animator_script.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace playtown {

void AnimatorScript::describe(TypeBuilder<AnimatorScript>& t) {
  t.field("wheelSpeed", &AnimatorScript::wheelSpeed)
      .field("MoveWheel", &AnimatorScript::MoveWheel)
      .field("Direction", &AnimatorScript::Direction)
      .field("SmokePS", &AnimatorScript::SmokePS)
      .operation("TyreAnimation", &AnimatorScript::TyreAnimation)
      .operation("BackwardTyreAnimation", &AnimatorScript::BackwardTyreAnimation)
      .operation("StopeTyreAnimation", &AnimatorScript::StopeTyreAnimation)
      .operation("DisableCollider", &AnimatorScript::DisableCollider)
      .operation("EnableCollider", &AnimatorScript::EnableCollider)
      .operation("PlayAudio", &AnimatorScript::PlayAudio)
      .operation("StopAudio", &AnimatorScript::StopAudio);
}

template <class F>
void AnimatorScript::forEachTyre(F&& f) const {
  for (SceneObject* child : object().children())
    if (child->compareTag(kTyreTag))
      if (auto* body = child->getComponent<Rigidbody2D>()) f(*body);
}

void AnimatorScript::update() {
  if (!MoveWheel) return;
  const float speed = Direction ? -wheelSpeed : wheelSpeed;
  // Written again each frame, so whatever else changes a wheel's spin in between is overridden.
  // With wheelSpeed 360 and Direction true the wheels get -360.
  forEachTyre([speed](Rigidbody2D& tyre) { tyre.angularVelocity = speed; });
}

void AnimatorScript::TyreAnimation() {
  MoveWheel = true;
  // Starting always resets to the forward direction, so a backward start needs
  // BackwardTyreAnimation after this call.
  Direction = false;
}

// Changes the direction only; wheels that are stopped stay stopped until MoveWheel is set.
void AnimatorScript::BackwardTyreAnimation() { Direction = true; }

void AnimatorScript::StopeTyreAnimation() {
  MoveWheel = false;
  // Clearing the flag only stops update from writing, so the last speed has to be zeroed here.
  forEachTyre([](Rigidbody2D& tyre) { tyre.angularVelocity = 0; });
}

void AnimatorScript::DisableCollider() {
  // Smoke runs while the collider is off; EnableCollider reverses both.
  if (SmokePS) SmokePS->play();
  if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
}

void AnimatorScript::EnableCollider() {
  if (SmokePS) SmokePS->stop();
  if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(true);
}

void AnimatorScript::PlayAudio() {
  if (auto* source = object().getComponent<AudioSource>()) source->play();
}

void AnimatorScript::StopAudio() {
  if (auto* source = object().getComponent<AudioSource>()) source->stop();
}

}  // namespace playtown

using playtown::AnimatorScript;
PLAYTOWN_REGISTER_COMPONENT(AnimatorScript)
