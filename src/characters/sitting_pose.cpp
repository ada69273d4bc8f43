#include "characters/sitting_pose.h"

#include "characters/seat.h"

namespace playtown {

void SittingPose::describe(TypeBuilder<SittingPose>& t) {
  t.field("figure", &SittingPose::figure)
      .field("hatChain", &SittingPose::hatChain)
      .field("legs", &SittingPose::legs)
      .field("shadow", &SittingPose::shadow)
      .field("sittingDrop", &SittingPose::sittingDrop)
      .field("legsFold", &SittingPose::legsFold);
}

std::string SittingPose::validate() const {
  if (!figure || !legs) return "a sitting pose needs the figure and the legs";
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

void SittingPose::sitDown() {
  if (!figure || !legs) return;
  figureWas_ = figure->localPosition();
  legsScaleWas_ = legs->localScale();
  figure->setLocalPosition({figureWas_.x, figureWas_.y - sittingDrop, figureWas_.z});
  if (hatChain) {
    hatChainWas_ = hatChain->localPosition();
    hatChain->setLocalPosition({hatChainWas_.x, hatChainWas_.y - sittingDrop, hatChainWas_.z});
  }
  legs->setLocalScale({legsScaleWas_.x, legsScaleWas_.y * legsFold, legsScaleWas_.z});
  if (shadow) {
    shadowWas_ = shadow->localPosition();
    // The shadow is drawn in the figure's own scale; it stays where her feet are.
    const float figureScale = figure->localScale().y;
    const float back = figureScale != 0.0f ? sittingDrop / figureScale : 0.0f;
    shadow->setLocalPosition({shadowWas_.x, shadowWas_.y + back, shadowWas_.z});
  }
  sitting_ = true;
}

void SittingPose::standUp() {
  sitting_ = false;
  if (figure) figure->setLocalPosition(figureWas_);
  if (hatChain) hatChain->setLocalPosition(hatChainWas_);
  if (legs) legs->setLocalScale(legsScaleWas_);
  if (shadow) shadow->setLocalPosition(shadowWas_);
}

}  // namespace playtown

using playtown::SittingPose;
PLAYTOWN_REGISTER_COMPONENT(SittingPose)
