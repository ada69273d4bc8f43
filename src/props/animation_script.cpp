/*
 * Looks up the object's Collider2D on each enable and disable and gives it the same state; an
 * object without one is left alone.
 */
#include "props/animation_script.h"

#include "platform/physics/colliders.h"

namespace playtown {

void AnimationScript::describe(TypeBuilder<AnimationScript>&) {}

void AnimationScript::onEnable() {
  if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(true);
}

void AnimationScript::onDisable() {
  if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
}

}  // namespace playtown

using playtown::AnimationScript;
PLAYTOWN_REGISTER_COMPONENT(AnimationScript)
