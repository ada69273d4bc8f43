/*
 * Slides a UI element in from one screen edge to the place it had when it awoke. startingPosition
 * is the moving position and anchoredPosition the target: OpenWindow pushes the first off screen,
 * and update() eases it toward the second.
 */
#include "flow/ui_slide_in.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

namespace {

float smoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // An S-curve over 0 to 1: 0.5 stays 0.5, while 0.1 becomes 0.01 * 2.8 = 0.028.
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}

}  // namespace

void UI_SlideIn::describe(TypeBuilder<UI_SlideIn>& t) {
  t.field("slideType", &UI_SlideIn::slideType)
      .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
      .field("startingPosition", &UI_SlideIn::startingPosition)
      .field("smooth", &UI_SlideIn::smooth)
      .operation("OpenWindow", &UI_SlideIn::OpenWindow)
      .operation("CloseWindow", &UI_SlideIn::CloseWindow);
}

void UI_SlideIn::awake() {
  rectObject = object().getComponent<RectTransform>();
  if (RectTransform* rect = rectObject.get()) {
    // The resting place must be read before OpenWindow moves the element away from it.
    anchoredPosition = rect->anchoredPosition;
    startingPosition = rect->anchoredPosition;
  }
}

void UI_SlideIn::onEnable() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
  const Vec2 screen = runtime().screenSize();
  switch (slideType) {
    case SlideType::FromBottom:
      // On a screen 1080 high, an element resting at y 100 begins at -980.
      startingPosition.y -= screen.y;
      break;
    case SlideType::FromTop:
      startingPosition.y += screen.y;
      break;
    case SlideType::FromLeft:
      startingPosition.x -= screen.x;
      break;
    case SlideType::FromRight:
      startingPosition.x += screen.x;
      break;
  }
  if (RectTransform* rect = rectObject.get()) rect->anchoredPosition = startingPosition;
}

void UI_SlideIn::update() {
  const bool vertical = slideType == SlideType::FromBottom || slideType == SlideType::FromTop;
  if (vertical)
    startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
  else
    startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
  if (RectTransform* rect = rectObject.get()) rect->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() { anchoredPosition.y = 1.25f * runtime().screenSize().y; }

}  // namespace playtown

using playtown::UI_SlideIn;
PLAYTOWN_REGISTER_COMPONENT(UI_SlideIn)
