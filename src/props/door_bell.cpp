/*
 * The start of a touch enables the Animator and plays the bell sound once; its end resets and
 * disables the Animator. The camera's stop flag is set in between.
 */
#include "props/door_bell.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"

namespace playtown {

void DoorBell::describe(TypeBuilder<DoorBell>& t) {
  t.base<TapComponent>().field("BellSound", &DoorBell::BellSound);
}

void DoorBell::StartActivity() {
  CameraController::stop = true;
  if (auto* animator = object().getComponent<Animator>()) animator->setEnabled(true);
  if (SoundManager* sound = SoundManager::instance.get(); sound && BellSound) sound->PlayEffect(BellSound);
}

void DoorBell::StopActivity() {
  if (auto* animator = object().getComponent<Animator>()) {
    // Resetting comes before disabling, so the bell does not stay frozen in mid-swing.
    animator->rebind();
    animator->setEnabled(false);
  }
  CameraController::stop = false;
}

}  // namespace playtown

using playtown::DoorBell;
PLAYTOWN_REGISTER_COMPONENT(DoorBell)
