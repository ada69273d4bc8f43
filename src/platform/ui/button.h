#pragma once
// A pressable control. A click is a press that goes down on the button (its Image, or any
// graphic that takes hits below it) and is released over it, while interactable. A click runs
// the scene file's onClick bindings in order, then the C++ listeners in the order they were
// added. The button tints the Image on its object: pressedColor while a finger holds it and is
// over it, disabledColor while it is not interactable, normalColor otherwise.
#include <functional>
#include <vector>

#include "platform/operation_call.h"
#include "platform/type_registry.h"

namespace playtown {

class Button : public Component {
 public:
  static void describe(TypeBuilder<Button>& t);

  bool interactable = true;
  std::vector<OperationCall> onClick;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  // Clicks as if tapped, when interactable and active: it becomes the UI's selected object.
  void press();
  bool isPressed() const { return pressed_; }
  Color currentTint() const;

 protected:
  void onDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  void click();

  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace playtown
