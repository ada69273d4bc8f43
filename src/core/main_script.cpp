#include "core/main_script.h"

#include <cstdint>
#include <string>

#include "core/analytics_sender.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/ui_system.h"

namespace playtown {

namespace {

// A touch that begins on a widget, or while a widget holds the selection, belongs to the UI.
bool beginsOnUi(const Scene& scene, const Input& input, std::int64_t pointer) {
  if (input.isPointerOverUi(pointer)) return true;
  const UiSystem* ui = scene.system<UiSystem>();
  return ui && ui->selected();
}

}  // namespace

void MainScript::describe(TypeBuilder<MainScript>& t) {
  t.field("bgTransform", &MainScript::bgTransform)
      .field("isTouchEnabled", &MainScript::isTouchEnabled)
      .operation("MoreGamesButtonPressed", &MainScript::MoreGamesButtonPressed);
}

void MainScript::awake() {
  instance = this;
  isTouchEnabled = true;
}

void MainScript::onEnable() {
  SpriteRenderer* background = bgTransform ? bgTransform->getComponent<SpriteRenderer>() : nullptr;
  if (!background) {
    std::string message = object().path() + ": MainScript.bgTransform ";
    if (bgTransform)
      message.append("\"").append(bgTransform->path()).append("\" has no SpriteRenderer");
    else
      message.append("is not set");
    logError(message + "; the place keeps the previous measures");
    return;
  }
  bgBounds = background->bounds();
  maxHeightFromCenter = bgBounds.h * 0.5f;
  maxWidthFromCenter = bgBounds.w * 0.5f;
}

void MainScript::start() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene, scene().name());
}

void MainScript::update() {
  const Input* input = runtime().system<Input>();
  if (!input) return;
  if (isTouchEnabled)
    dispatchTouch(*input);
  else
    dispatchMouse(*input);
}

void MainScript::dispatchTouch(const Input& input) {
  if (input.touchCount() == 0) return;
  Touch touch = input.getTouch(0);
  if (touch.phase == TouchPhase::Began) {
    // Followed even when it began on the UI: its moves and its end are still raised.
    followedPointer_ = touch.pointer;
    if (beginsOnUi(scene(), input, touch.fingerId)) return;
    TouchBegin.raise(Vec3(touch.position, 0));
    return;
  }
  // A finger that was not first when it began (it became the first when that one lifted) is
  // not followed: its moves and its end would reach a drag it never started.
  if (touch.pointer != followedPointer_) return;
  switch (touch.phase) {
    case TouchPhase::Moved:
      TouchMoved.raise();
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // The system taking the touch away (a call, a system gesture) ends it like a lift, so a
      // carried prop lands and the camera lock is released.
      followedPointer_.reset();
      TouchEnded.raise();
      break;
    case TouchPhase::Began:
    case TouchPhase::Stationary:
      break;
  }
}

void MainScript::dispatchMouse(const Input& input) {
  if (input.getMouseButtonDown(0)) {
    if (beginsOnUi(scene(), input, kMousePointer)) return;
    TouchBegin.raise(Vec3(input.mousePosition(), 0));
  } else if (input.getMouseButtonUp(0)) {
    TouchEnded.raise();
  } else if (input.getMouseButton(0)) {
    TouchMoved.raise();
  }
}

void MainScript::MoreGamesButtonPressed() {
  // A second press while the place is being left would start a second leave.
  if (leaving_ && scene().isSequenceRunning(leaving_)) return;
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
  if (GameManager* manager = GameManager::instance.get()) manager->ShowAdsOnScene();
  leaving_ = startSequence(leaveForSelection());
}

Sequence MainScript::leaveForSelection() {
  co_await waitSeconds(0.8);
  if (leaveSceneHook) {
    co_await leaveSceneHook(kSelectionSceneIndex);
  } else {
    logInfo("leave scene " + std::to_string(kSelectionSceneIndex) + " requested");
  }
}

}  // namespace playtown

using playtown::MainScript;
PLAYTOWN_REGISTER_COMPONENT(MainScript)
