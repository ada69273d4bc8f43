/*
 * Plays one animator state per tap, together with a sound, particles and, for a helicopter, a
 * spinning rotor. StartActivity switches the object's collider off and starts everything;
 * EndAnimation is its counterpart, stopping it all and making the object tappable again. Lifting
 * the finger only frees the camera, so the animation goes on without it. While rotateObject is
 * set, update keeps the rotor turning.
 */
#include "props/single_animation_script.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace playtown {

namespace {

// A helicopter's parts are found by position: child 0 is the animated body, child 1 the rotor.
// Reordering the children breaks both lookups, which then give null.
Rigidbody2D* rotorOf(const SceneObject& helicopter) {
  SceneObject* rotor = helicopter.child(1);
  return rotor ? rotor->getComponent<Rigidbody2D>() : nullptr;
}

Animator* bodyAnimatorOf(const SceneObject& helicopter) {
  SceneObject* body = helicopter.child(0);
  return body ? body->getComponent<Animator>() : nullptr;
}

}  // namespace

void SingleAnimationScript::describe(TypeBuilder<SingleAnimationScript>& t) {
  t.base<TapComponent>()
      .field("animationClipToPlay", &SingleAnimationScript::animationClipToPlay)
      .field("rotateSpeed", &SingleAnimationScript::rotateSpeed)
      .field("particlePS", &SingleAnimationScript::particlePS)
      .field("rotateObject", &SingleAnimationScript::rotateObject)
      .operation("EndAnimation", &SingleAnimationScript::EndAnimation)
      .operation("PlaySound", &SingleAnimationScript::PlaySound)
      .operation("PlayParticleSystem", &SingleAnimationScript::PlayParticleSystem)
      .operation("FlipObject", &SingleAnimationScript::FlipObject)
      .operation("UnFlipObject", &SingleAnimationScript::UnFlipObject);
}

std::string SingleAnimationScript::validate() const {
  const Animator* animator = object().getComponent<Animator>();
  if (!animator || !animationClipToPlay)
    return "a single animation needs an Animator and animationClipToPlay";
  // Checked by name because StartActivity hands this same stateName to the animator.
  if (!animator->hasState(animationClipToPlay->stateName))
    return "the Animator has no state \"" + animationClipToPlay->stateName + "\" to play";
  if (const AnimatorState* rest = animator->controller.initialState();
      rest && rest->name == animationClipToPlay->stateName)
    return "the Animator's default state is \"" + rest->name +
           "\" itself; EndAnimation returns to the default state, so the animation would play for ever";
  if (!object().getComponent<Collider2D>()) return "a single animation needs a collider to be tapped";
  if (isHelicopter() && (!bodyAnimatorOf(object()) || !rotorOf(object())))
    return "a helicopter needs an animated first child and a second child with a Rigidbody2D";
  return {};
}

void SingleAnimationScript::StartActivity() {
  CameraController::stop = true;
  if (auto* animator = object().getComponent<Animator>(); animator && animationClipToPlay)
    animator->play(animationClipToPlay->stateName);
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(sound->buttonClick);
  // Keeps the object from being tapped again halfway through. Only EndAnimation switches the
  // collider back on, so it has to run at the end of each play.
  if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
  if (isHelicopter()) {
    // The body's animator is on only between a tap and EndAnimation, which disables it again.
    if (Animator* body = bodyAnimatorOf(object())) body->setEnabled(true);
    rotateObject = true;
  }
  PlaySound();
  PlayParticleSystem();
}

void SingleAnimationScript::update() {
  if (!rotateObject) return;
  // Written again on each update, so the rotor holds rotateSpeed instead of being left to whatever
  // the physics does to its spin.
  if (Rigidbody2D* rotor = rotorOf(object())) rotor->angularVelocity = rotateSpeed;
}

void SingleAnimationScript::StopActivity() { CameraController::stop = false; }

void SingleAnimationScript::EndAnimation() {
  if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(true);
  // Brings the animator back to its default state, which is why validate refuses a clip that is
  // itself the default.
  if (auto* animator = object().getComponent<Animator>()) animator->rebind();
  if (isHelicopter()) {
    if (Animator* body = bodyAnimatorOf(object())) {
      body->setEnabled(false);
      body->rebind();
    }
    // Must be cleared along with the velocity: while it is set, the next update would spin the
    // rotor up again.
    rotateObject = false;
    if (Rigidbody2D* rotor = rotorOf(object())) rotor->angularVelocity = 0;
  }
  // Sound and particles have to be stopped here for the next tap to start them afresh, since both
  // are skipped while still playing.
  if (auto* source = object().getComponent<AudioSource>()) source->stop();
  if (particlePS) particlePS->stop();
}

// The tap itself starts the sound and the sparkles; a clip that also starts them at its
// beginning must not start them a second time, so each starts only when it is not going already.
void SingleAnimationScript::PlaySound() {
  if (auto* source = object().getComponent<AudioSource>(); source && !source->isPlaying()) source->play();
}

void SingleAnimationScript::PlayParticleSystem() {
  ParticleSystem* particles = particlePS.get();
  if (!particles || particles->isPlaying()) return;
  // The particles are placed at the object only as they start; they are not moved along with it
  // afterwards.
  particles->object().setPosition(object().position());
  particles->play();
}

// Replaces the whole local scale rather than changing the sign of x, so the object has unit size
// after either call, whatever its scale was before.
void SingleAnimationScript::FlipObject() { object().setLocalScale({-1, 1, 1}); }

void SingleAnimationScript::UnFlipObject() { object().setLocalScale({1, 1, 1}); }

}  // namespace playtown

using playtown::SingleAnimationScript;
PLAYTOWN_REGISTER_COMPONENT(SingleAnimationScript)
