/*
 * Passes a press in the world on to another object as a message by name, and offers a separate
 * bounce that enlarges the button and restores it through a timed sequence.
 */
#include "flow/my_button.h"

#include "platform/scene_object.h"

namespace playtown {

void MyButton::describe(TypeBuilder<MyButton>& t) {
  t.field("targetObject", &MyButton::targetObject)
      .field("methodName", &MyButton::methodName)
      .field("parameterInt", &MyButton::parameterInt)
      .operation("ScaleAnim", &MyButton::ScaleAnim);
}

void MyButton::onPointerDown() {
  SceneObject* target = targetObject.get();
  if (!target) return;
  // The value -1 selects the call without an argument, so it cannot itself be sent as one; 0 is
  // sent normally.
  if (parameterInt == kNoArgument)
    target->sendMessage(methodName);
  else
    target->sendMessage(methodName, Value(static_cast<int>(parameterInt)));
}

void MyButton::ScaleAnim() {
  object().setLocalScale({1.1f, 1.1f, 1});
  startSequence(scaleBack());
}

Sequence MyButton::scaleBack() {
  co_await waitSeconds(0.2);
  // The scale returns to 1, not to what it was before the bounce, so the button's resting scale
  // must be 1.
  object().setLocalScale({1, 1, 1});
}

}  // namespace playtown

using playtown::MyButton;
PLAYTOWN_REGISTER_COMPONENT(MyButton)
