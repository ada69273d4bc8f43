/*
 * Folds a character's legs and shifts her body while she is parented to a seat, then undoes it.
 * Each lateUpdate compares the hierarchy with sitting_ and acts only when the two disagree, so the
 * original transforms are saved once per sitting. sitDown fills moved_ and legsScaleWas_, and
 * standUp writes them back.
 */
#include "characters/sitting_pose.h"

#include <cmath>

#include "characters/seat.h"
#include "platform/render/sprite_renderer.h"

namespace playtown {

void SittingPose::describe(TypeBuilder<SittingPose>& t) {
  t.field("figure", &SittingPose::figure)
      .field("legs", &SittingPose::legs)
      .field("shadow", &SittingPose::shadow)
      .field("lowered", &SittingPose::lowered)
      .field("legsFold", &SittingPose::legsFold);
}

std::string SittingPose::validate() const {
  if (!figure || !legs) return "a sitting pose needs the figure and the legs";
  if (!legs->getComponent<SpriteRenderer>()) return "the legs of a sitting pose need their sprite";
  return {};
}

bool SittingPose::onASeat() const {
  const SceneObject* parent = object().parent();
  if (!parent) return false;
  if (parent->getComponent<Seat>()) return true;
  const SceneObject* holder = parent->parent();
  return holder && holder->getComponent<Seat>();
}

void SittingPose::lateUpdate() {
  const bool seated = onASeat();
  if (seated && !sitting_) sitDown();
  if (!seated && sitting_) standUp();
}

void SittingPose::onDisable() {
  if (sitting_) standUp();
}

void SittingPose::raise(SceneObject& o, float rise) {
  // The rise is in the character's units; the object moves in its parent's.
  const SceneObject* parent = o.parent();
  // Local offsets are stretched by the parent's scale. A rise of -0.5 at a character scale of 2
  // under a parent of scale 4 changes the local y by -0.25.
  const float own = std::abs(object().lossyScale().y);
  const float parentScale = parent ? std::abs(parent->lossyScale().y) : 1.0f;
  if (own == 0.0f || parentScale == 0.0f) return;
  const Vec3 was = o.localPosition();
  moved_.push_back({Ref<SceneObject>(&o), was});
  o.setLocalPosition({was.x, was.y + rise * own / parentScale, was.z});
}

void SittingPose::sitDown() {
  auto* legSprite = legs ? legs->getComponent<SpriteRenderer>() : nullptr;
  const float own = std::abs(object().lossyScale().y);
  // Leaving here keeps sitting_ false, so the next lateUpdate tries again. The scale test also
  // protects the division below.
  if (!figure || !legSprite || own == 0.0f) return;
  // What the folded legs lose, in the character's units.
  const float drop = (1.0f - legsFold) * legSprite->worldSize().y / own;
  // For legs 2 world units tall, a fold of 0.5 and a character scale of 2, drop is 0.5.
  moved_.clear();
  raise(*figure, -drop);
  for (const Ref<SceneObject>& o : lowered)
    if (o) raise(*o, -drop);
  // The opposite rise cancels the descent the shadow inherits from the figure.
  if (shadow) raise(*shadow, drop);
  legsScaleWas_ = legs->localScale();
  legs->setLocalScale({legsScaleWas_.x, legsScaleWas_.y * legsFold, legsScaleWas_.z});
  sitting_ = true;
}

void SittingPose::standUp() {
  sitting_ = false;
  // Back in the opposite order, so a shadow under the figure is put back in the figure's space.
  for (auto it = moved_.rbegin(); it != moved_.rend(); ++it)
    if (it->object) it->object->setLocalPosition(it->localPosition);
  moved_.clear();
  if (legs) legs->setLocalScale(legsScaleWas_);
}

}  // namespace playtown

using playtown::SittingPose;
PLAYTOWN_REGISTER_COMPONENT(SittingPose)
