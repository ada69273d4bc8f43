#pragma once
// A sound for an object going out of sight in play: a switch's "on" picture (the traffic light's
// green lamp) answers the tap that hides it, as the switch's click answers the tap that shows it.
// Nothing sounds when the place closes and takes the object with it.
#include <memory>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class SoundWhenHidden : public Component {
 public:
  static void describe(TypeBuilder<SoundWhenHidden>& t);

  std::shared_ptr<const AudioClip> sound;

  std::string validate() const override;

 protected:
  void onDisable() override;
};

}  // namespace playtown
