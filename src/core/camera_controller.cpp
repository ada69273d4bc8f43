/*
 * Moves the main camera horizontally with a drag, between limits worked out from the background's
 * width. start finds the camera and background and computes the limits; update then polls the
 * mouse button, beginning a pan on the press, moving on later frames and ending on the release. A
 * pan is measured from the positions saved at its start, not from frame to frame.
 */
#include "core/camera_controller.h"

#include <string>

#include "core/clamping.h"
#include "core/main_script.h"
#include "core/pointer.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/ui_system.h"

namespace playtown {

namespace {

constexpr float kCameraZ = -10;

}  // namespace

void CameraController::describe(TypeBuilder<CameraController>& t) {
  t.field("minimum_CameraX", &CameraController::minimum_CameraX)
      .field("maximum_CameraX", &CameraController::maximum_CameraX)
      .operation("SetCameraRelatedSettings", &CameraController::SetCameraRelatedSettings)
      .operation("OnTouchMoved", &CameraController::OnTouchMoved)
      .operation("OnTouchEnded", &CameraController::OnTouchEnded);
}

void CameraController::awake() {
  instance = this;
  // Every place starts unlocked: a lock set in the place before (a prop carried while the scene
  // changed) must not hold this one.
  stop = false;
}

void CameraController::start() {
  myCamera.reset(Camera::main(scene()));
  // MainScript::instance must already be set here. Otherwise bgTransform stays null, and
  // SetCameraRelatedSettings logs an error and keeps the limits it has.
  if (MainScript* dispatcher = MainScript::instance.get()) bgTransform = dispatcher->bgTransform;
  SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
  Camera* cam = myCamera.get();
  SpriteRenderer* background = bgTransform ? bgTransform->getComponent<SpriteRenderer>() : nullptr;
  if (!cam || !background) {
    logError(object().path() + ": CameraController: " +
             (cam ? "no background with a SpriteRenderer (the place's MainScript.bgTransform)"
                  : "no main camera") +
             "; the pan limits stay at " + std::to_string(minimum_CameraX) + " to " +
             std::to_string(maximum_CameraX));
    return;
  }
  Vec2 screen = cam->screenSize();
  if (screen.y <= 0) return;
  // With an orthographicSize of 5 on a 2000 by 1000 screen, half the view is 10 wide. A background
  // 30 wide centred on x 0 then gives limits of -5 and 5.
  float halfViewWidth = cam->orthographicSize * screen.x / screen.y;
  float backgroundX = bgTransform->position().x;
  float backgroundWidth = background->bounds().w;
  minimum_CameraX = halfViewWidth + (backgroundX - backgroundWidth / 2);
  maximum_CameraX = (backgroundX + backgroundWidth / 2) - halfViewWidth;
}

void CameraController::update() {
  const Input* input = runtime().system<Input>();
  if (!input) return;
  if (input->getMouseButtonDown(0))
    OnTouchBegin(pointerOnScreen(runtime()));
  else if (input->getMouseButtonUp(0))
    onTouchMove = false;
  else if (onTouchMove)
    OnTouchMoved();
}

void CameraController::OnTouchBegin(Vec3 screenPosition) {
  const Input* input = runtime().system<Input>();
  Camera* cam = myCamera.get();
  if (!input || !cam || stop) return;
  const UiSystem* ui = scene().system<UiSystem>();
  if (input->isPointerOverUi(kMousePointer) || (ui && ui->selected())) return;
  TouchStartingPosition = screenPosition;
  CameraStartingPostion = cam->object().position();
  onTouchMove = true;
}

void CameraController::OnTouchMoved() {
  const Input* input = runtime().system<Input>();
  Camera* cam = myCamera.get();
  // The lock leaves onTouchMove set, so a pan goes on if the lock is lifted before the release.
  if (!input || !cam || stop) return;
  currentTouchPosition = pointerOnScreen(runtime());
  // Both points are converted with the camera where it is now, so its own movement cancels out of
  // the difference. A drag of 2 units to the right from a camera start of x 1 aims for x -1.
  Vec3 drag = cam->screenToWorldPoint(currentTouchPosition) - cam->screenToWorldPoint(TouchStartingPosition);
  float x = clampLowFirst(CameraStartingPostion.x - drag.x, minimum_CameraX, maximum_CameraX);
  SceneObject& eye = cam->object();
  eye.setPosition({x, eye.position().y, kCameraZ});
}

void CameraController::OnTouchEnded() { onTouchMove = false; }

}  // namespace playtown

using playtown::CameraController;
PLAYTOWN_REGISTER_COMPONENT(CameraController)
