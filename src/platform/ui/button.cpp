/*
 * Exposes a button's settings to scene files and runs its click. press() filters out unusable
 * buttons, selects this one, then hands over to click(), which checks nothing itself. Bindings run
 * first, then listeners.
 */
#include "platform/ui/button.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/ui_system.h"

namespace playtown {

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor);
}

void Button::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (auto* ui = scene().system<UiSystem>()) ui->setSelected(&object());
  click();
}

// Disabled wins over pressed, so a held button that stops being interactable shows disabledColor
// at once.
Color Button::currentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::click() {
  // Copies: a binding may change this button's bindings or destroy it.
  const auto bindings = onClick;
  const auto listeners = listeners_;
  // Taken before any call runs, since the warning below may be logged after a binding has
  // destroyed the object.
  const std::string path = object().path();
  for (const OperationCall& call : bindings)
    if (!call.call()) logWarning("button " + path + ": onClick " + call.operation + " found nothing to call");
  for (const auto& listener : listeners) listener();
}

}  // namespace playtown

using playtown::Button;
PLAYTOWN_REGISTER_COMPONENT(Button)
