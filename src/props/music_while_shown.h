#pragma once
// Music that is heard while its object is shown: a switched prop's picture of playing (the
// piano's flying notes) makes the prop's music audible when it appears and silent when it goes.
// The music loops all along from the place's start, silent until then, so it always comes in on
// the beat of the place, the way an instrument's music does in a band player's hands. Sound off
// mutes it as it mutes every effect of the place.
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;

class MusicWhileShown : public Component {
 public:
  static void describe(TypeBuilder<MusicWhileShown>& t);

  Ref<AudioSource> music;

  std::string validate() const override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace playtown
