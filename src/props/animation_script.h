#pragma once
// Ties a prop's collider to this component's enabled state: a prop whose animation (or a
// control) switches this component off cannot be touched until it is switched on again.
#include "platform/type_registry.h"

namespace playtown {

class AnimationScript : public Component {
 public:
  static void describe(TypeBuilder<AnimationScript>& t);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace playtown
