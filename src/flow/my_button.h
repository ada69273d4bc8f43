#pragma once
// A button in the world (a 2D collider, not the screen's UI): a press on it sends `methodName` to
// every component of `targetObject` that has it, with `parameterInt` as the argument unless it is
// -1. ScaleAnim is a press bounce the scene files may bind; the button does not start it itself.
#include <cstdint>
#include <string>

#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class MyButton : public Component {
 public:
  static void describe(TypeBuilder<MyButton>& t);

  static constexpr std::int32_t kNoArgument = -1;

  Ref<SceneObject> targetObject;
  std::string methodName;
  std::int32_t parameterInt = kNoArgument;

  void ScaleAnim();

 protected:
  void onPointerDown() override;

 private:
  Sequence scaleBack();
};

}  // namespace playtown
