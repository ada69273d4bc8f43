/*
 * Runs a single hop of a hat onto a head bone. HatJump uses up the one allowed hop and starts a
 * tipping tween, whose start callback launches the arc; the arc's completion calls landOnHead,
 * which reparents the hat.
 */
#include "characters/hat_script.h"

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr Vec3 kTippedRotation{0, 0, -90};
constexpr Vec3 kLandingPosition{-0.009f, 5, 0};
constexpr float kJumpHeight = 5;
constexpr float kJumpSeconds = 1;
constexpr int kHeadBonePath[] = {1, 0, 0, 0, 0};

// One hop in the hat's parent's space, the arc of Tweens::jump riding on a local straight path.
TweenHandle localJump(Tweens& tweens, SceneObject& object, Vec3 to, float height, float seconds) {
  // Both callbacks share this start point, which is filled when the tween starts, not when it is
  // created.
  auto from = std::make_shared<Vec3>();
  SceneObject* hat = &object;
  return tweens.custom(
      hat, hat->lifeToken(), seconds, [hat, from] { *from = hat->localPosition(); },
      [hat, from, to, height](float t) {
        Vec3 p = lerp(*from, to, t);
        // The added arc is zero at both ends and peaks halfway: with height 5 it adds 3.75 at t =
        // 0.25 and 5 at t = 0.5.
        p.y += height * 4 * t * (1 - t);
        hat->setLocalPosition(p);
      });
}

}  // namespace

void HatScript::describe(TypeBuilder<HatScript>& t) {
  t.field("Hat", &HatScript::Hat).operation("HatJump", &HatScript::HatJump);
}

std::string HatScript::validate() const {
  if (Hat && !headBone()) return "no head bone at child indices 1, 0, 0, 0, 0 for the hat to land on";
  return {};
}

SceneObject* HatScript::headBone() const {
  SceneObject* bone = &object();
  for (int index : kHeadBonePath) {
    bone = bone->child(index);
    if (!bone) return nullptr;
  }
  return bone;
}

void HatScript::HatJump() {
  SceneObject* hat = Hat.get();
  // A call without a hat leaves the flag set, so a later call can still hop.
  if (!CallFunction || !hat) return;
  CallFunction = false;
  Tweens& tweens = scene().tweens();
  Ref<HatScript> self(this);
  tweens.localRotate(*hat, kTippedRotation, GameManager::gameSpeed).onStart([self, hat, &tweens] {
    localJump(tweens, *hat, kLandingPosition, kJumpHeight, kJumpSeconds).onComplete([self] {
      if (self) self->landOnHead();
    });
  });
}

void HatScript::landOnHead() {
  // Hat and bone are looked up afresh, as either may have gone during the flight.
  SceneObject* hat = Hat.get();
  SceneObject* bone = headBone();
  if (hat && bone) hat->setParent(bone);
}

}  // namespace playtown

using playtown::HatScript;
PLAYTOWN_REGISTER_COMPONENT(HatScript)
