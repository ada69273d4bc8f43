#pragma once
// A place's own music, for when the place is opened on its own (from the command line, in a
// test). When the menu's kept music already plays through the scenes, the place's source stays
// silent, so two tunes never play over each other.
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;

class PlaceMusic : public Component {
 public:
  static void describe(TypeBuilder<PlaceMusic>& t);

  Ref<AudioSource> music;

 protected:
  // Before any source of the scene is enabled, so a silenced one never starts.
  void awake() override;
};

}  // namespace playtown
