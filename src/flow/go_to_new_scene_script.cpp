/*
 * Turns a tap on a door into a change of scene. StartActivity first asks canLeaveFor; a refusal
 * ends in a click and a wiggle, while a yes freezes the place step by step and hands over to the
 * leaveScene sequence. leaving_ keeps that sequence's id and doubles as the mark that the door is
 * already in use.
 */
#include "flow/go_to_new_scene_script.h"

#include "characters/character_bar_controller.h"
#include "core/camera_controller.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/leave_scene.h"
#include "flow/scene_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_tweens.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace playtown {

void GoToNewSceneScript::describe(TypeBuilder<GoToNewSceneScript>& t) {
  t.base<TapComponent>()
      .field("sceneNumber", &GoToNewSceneScript::sceneNumber)
      .field("sceneChangeSound", &GoToNewSceneScript::sceneChangeSound)
      .field("buttonClickSound", &GoToNewSceneScript::buttonClickSound)
      .field("onLeaving", &GoToNewSceneScript::onLeaving);
}

// An empty string means the door is usable. The collider is required because taps reach the door
// through it.
std::string GoToNewSceneScript::validate() const {
  if (!catalogueScene(sceneNumber))
    return "GoToNewSceneScript.sceneNumber " + std::to_string(sceneNumber) +
           " is not a scene of the catalogue";
  if (!object().getComponent<Collider2D>())
    return "a GoToNewSceneScript door needs a 2D collider to be tapped";
  return {};
}

void GoToNewSceneScript::StartActivity() {
  // The collider goes off with the first tap; a tap that still arrives (from a script calling the
  // operation, say) must not start a second leave.
  if (leaving_) return;
  SoundManager* sounds = SoundManager::instance.get();
  const SceneTarget target = SceneTarget::number(sceneNumber);
  // Has to come before the first change to the place: nothing below is undone if leaving turns out
  // to be impossible.
  if (!canLeaveFor(runtime(), target, object().path() + " (door)")) {
    if (sounds) sounds->PlayEffect(buttonClickSound);
    wiggle();
    return;
  }
  // Saved first, while items, bar and door are still as the child left them.
  for (const OperationCall& call : onLeaving) call.call();
  // Set before the blink and the leaving sequence start, so both begin at normal scene speed.
  scene().time().setTimeScale(1);
  CameraController::stop = true;
  if (Animator* animator = object().getComponent<Animator>()) {
    animator->setEnabled(false);
    animator->rebind();
  }
  if (Collider2D* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
  if (CharacterBarController* bar = CharacterBarController::instance.get()) bar->ClosePanel();
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
  if (sounds) sounds->PlayEffect(buttonClickSound);
  if (SpriteRenderer* sprite = object().getComponent<SpriteRenderer>()) {
    // Length of each half of the blink, dimming and then returning to white. With gameSpeed at 1
    // each half lasts 0.65 s; gameSpeed has to stay above 0.35 for the length to be positive.
    const float half = GameManager::gameSpeed - 0.35f;
    Ref<SpriteRenderer> blinking = sprite;
    tweenColor(*sprite, Color{0.8f, 0.8f, 0.8f, 0.5f}, half).onComplete([blinking, half] {
      if (blinking) tweenColor(*blinking, Color{1, 1, 1, 1}, half);
    });
  }
  if (GameManager* manager = GameManager::instance.get()) manager->ShowAdsOnScene();
  leaving_ = startSequence(leaveScene(*this, target, sceneChangeSound));
}

void GoToNewSceneScript::wiggle() {
  // "Not yet": a small shake about the door's own angle, so the tap still answers.
  SceneObject& door = object();
  Tweens& tweens = scene().tweens();
  // A tap during a running wiggle is ignored. Otherwise rest would be read from a tilted door, and
  // the door would settle at that wrong angle.
  if (tweens.activeCount(&door) > 0) return;
  const Vec3 rest = door.localEulerAngles();
  // For a door resting at 10 degrees the angle goes to 14, then 6, then back to 10, in 0.28 s
  // altogether.
  tweens.localRotate(door, rest + Vec3(0, 0, 4), 0.08f).onComplete([&tweens, &door, rest] {
    tweens.localRotate(door, rest + Vec3(0, 0, -4), 0.12f).onComplete([&tweens, &door, rest] {
      tweens.localRotate(door, rest, 0.08f);
    });
  });
}

}  // namespace playtown

using playtown::GoToNewSceneScript;
PLAYTOWN_REGISTER_COMPONENT(GoToNewSceneScript)
