#pragma once
// The hooves of a horse cart, following its animation: the clip's events turn the cart's
// sound up and down while it keeps playing, so the hoof beats never restart out of step.
#include "platform/type_registry.h"

namespace playtown {

class HorseCartSound : public Component {
 public:
  static void describe(TypeBuilder<HorseCartSound>& t);

  Ref<SceneObject> HourseCart;

  void PlaySound();
  void StopSound();

 private:
  void setVolume(float volume);
};

}  // namespace playtown
