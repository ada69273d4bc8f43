/*
 * Passes a tap on to the ItemUnlockingScript found on the main camera's object, naming the item by
 * index, and holds the camera still through the shared CameraController::stop flag until
 * StopActivity clears it. Separately, update polls the preferences and restyles nextButton, so the
 * tap path and the look of the button meet only in the stored unlock.
 */
#include "economy/lock_script.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "economy/item_unlocking_script.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace playtown {

void LockScript::describe(TypeBuilder<LockScript>& t) {
  t.base<TapComponent>()
      .field("nextButton", &LockScript::nextButton)
      .field("clickSound", &LockScript::clickSound)
      .field("index", &LockScript::index)
      .operation("AnimationEnd", &LockScript::AnimationEnd);
}

void LockScript::StartActivity() {
  CameraController::stop = true;
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(clickSound);
  Camera* camera = Camera::main(scene());
  if (auto* unlocking = camera ? camera->object().getComponent<ItemUnlockingScript>() : nullptr)
    unlocking->DisplayUnlockPopUp(index);
}

void LockScript::StopActivity() { CameraController::stop = false; }

void LockScript::AnimationEnd() {
  if (Animator* animator = object().getComponent<Animator>()) animator->rebind();
}

// The unlock is read afresh each frame under this object's name, so a purchase shows without any
// message from the popup. A missing nextButton, or one without a Button, ends the work early.
void LockScript::update() {
  SceneObject* button = nextButton.get();
  if (!button || !button->getComponent<Button>()) return;
  if (runtime().preferences().getInt(object().name()) != 0) {
    if (Canvas* canvas = button->parent() ? button->parent()->getComponent<Canvas>() : nullptr)
      canvas->sortingLayerName = "UI_Layer";
  } else if (Image* image = button->getComponent<Image>()) {
    image->color = kDimmed;
  }
}

}  // namespace playtown

using playtown::LockScript;
PLAYTOWN_REGISTER_COMPONENT(LockScript)
