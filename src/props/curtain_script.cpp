/*
 * Runs a pair of curtains as a two-state switch. CurtainTapScript passes a tap to its parent's
 * OnCurtainTap(), which turns both colliders off, gives them the shape of the coming state, starts
 * the sound and the animation and flips isOpen. The colliders come back only through
 * CurtainAnimationEnd(), called by an event in the clip, so validate() insists on that event in
 * both clips.
 */
#include "props/curtain_script.h"

#include <algorithm>

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/colliders.h"

namespace playtown {

namespace {

// Must match the operation name registered in describe(), since a clip event names its operation
// by text.
constexpr const char* kEndEvent = "CurtainAnimationEnd";

// Null both for a missing curtain and for one without a box collider, so callers need a single
// check.
BoxCollider2D* boxOf(const Ref<SceneObject>& curtain) {
  return curtain ? curtain->getComponent<BoxCollider2D>() : nullptr;
}

void shape(const Ref<SceneObject>& curtain, Vec2 offset, Vec2 size) {
  if (BoxCollider2D* box = boxOf(curtain)) {
    box->offset = offset;
    box->size = size;
  }
}

}  // namespace

void CurtainScript::describe(TypeBuilder<CurtainScript>& t) {
  t.field("leftCurtain", &CurtainScript::leftCurtain)
      .field("rightCurtain", &CurtainScript::rightCurtain)
      .field("closeLeftCurtainOffset", &CurtainScript::closeLeftCurtainOffset)
      .field("closeLeftCurtainSize", &CurtainScript::closeLeftCurtainSize)
      .field("openLeftCurtainOffset", &CurtainScript::openLeftCurtainOffset)
      .field("openLeftCurtainSize", &CurtainScript::openLeftCurtainSize)
      .field("closeRightCurtainOffset", &CurtainScript::closeRightCurtainOffset)
      .field("closeRightCurtainSize", &CurtainScript::closeRightCurtainSize)
      .field("openRightCurtainOffset", &CurtainScript::openRightCurtainOffset)
      .field("openRightCurtainSize", &CurtainScript::openRightCurtainSize)
      .field("curtainClip", &CurtainScript::curtainClip)
      .field("curtainOpenSound", &CurtainScript::curtainOpenSound)
      .field("curtainCloseSound", &CurtainScript::curtainCloseSound)
      .field("isOpen", &CurtainScript::isOpen)
      .operation("OnCurtainTap", &CurtainScript::OnCurtainTap)
      .operation("CurtainAnimationEnd", &CurtainScript::CurtainAnimationEnd);
}

// Returns the first problem found, or an empty string when there is none. The order matters: the
// clips are checked for number and null before the loop dereferences them, and the Animator before
// it is asked for states.
std::string CurtainScript::validate() const {
  if (!boxOf(leftCurtain) || !boxOf(rightCurtain)) return "both curtains need a BoxCollider2D";
  if (curtainClip.size() < 2 || !curtainClip[0] || !curtainClip[1])
    return "curtainClip needs two clips: the opening animation, then the closing one";
  const Animator* animator = object().getComponent<Animator>();
  if (!animator) return "the curtains' parent needs an Animator to play curtainClip";
  for (int i = 0; i < 2; ++i) {
    const AnimationClip& clip = *curtainClip[i];
    if (!animator->hasState(clip.stateName)) return "the Animator has no state \"" + clip.stateName + "\"";
    const bool ends = std::any_of(clip.events.begin(), clip.events.end(),
                                  [](const AnimationEvent& e) { return e.operation == kEndEvent; });
    if (!ends)
      return "clip \"" + clip.name + "\" has no event \"" + kEndEvent +
             "\"; the curtains would stay untappable";
  }
  return {};
}

// Each start counts the curtains as closed, so the first tap plays clip 0.
void CurtainScript::start() { isOpen = false; }

void CurtainScript::setColliders(bool on) {
  if (BoxCollider2D* box = boxOf(leftCurtain)) box->setEnabled(on);
  if (BoxCollider2D* box = boxOf(rightCurtain)) box->setEnabled(on);
}

void CurtainScript::OnCurtainTap() {
  setColliders(false);
  Animator* animator = object().getComponent<Animator>();
  SoundManager* sound = SoundManager::instance.get();
  // Chosen before isOpen flips below: closed curtains give 0, the opening clip; the next tap finds
  // them open and gives 1, the closing clip.
  const std::size_t clip = isOpen ? 1 : 0;
  if (isOpen) {
    shape(leftCurtain, closeLeftCurtainOffset, closeLeftCurtainSize);
    shape(rightCurtain, closeRightCurtainOffset, closeRightCurtainSize);
    if (sound && curtainCloseSound) sound->PlayEffect(curtainCloseSound);
  } else {
    // The colliders take their final shape at once, while they are off, so they already fit the
    // curtains when the animation's end turns them on.
    shape(leftCurtain, openLeftCurtainOffset, openLeftCurtainSize);
    shape(rightCurtain, openRightCurtainOffset, openRightCurtainSize);
    if (sound && curtainOpenSound) sound->PlayEffect(curtainOpenSound);
  }
  if (animator && clip < curtainClip.size() && curtainClip[clip])
    animator->play(curtainClip[clip]->stateName);
  // Flipped at the tap and not at the animation's end, so during a move isOpen tells where the
  // curtains are heading.
  isOpen = !isOpen;
}

void CurtainScript::CurtainAnimationEnd() { setColliders(true); }

void CurtainTapScript::describe(TypeBuilder<CurtainTapScript>& t) { t.base<TapComponent>(); }

void CurtainTapScript::StartActivity() {
  CameraController::stop = true;
  SceneObject* parent = object().parent();
  // A curtain whose parent is missing or has no CurtainScript ignores the tap, though the camera
  // is still held until StopActivity().
  if (CurtainScript* curtains = parent ? parent->getComponent<CurtainScript>() : nullptr)
    curtains->OnCurtainTap();
}

void CurtainTapScript::StopActivity() { CameraController::stop = false; }

}  // namespace playtown

using playtown::CurtainScript;
using playtown::CurtainTapScript;
PLAYTOWN_REGISTER_COMPONENT(CurtainScript)
PLAYTOWN_REGISTER_COMPONENT(CurtainTapScript)
