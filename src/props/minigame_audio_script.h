#pragma once
// The sound set-up of a minigame place as it opens: its own music plays, muted while music is off,
// and the menu's kept music rests meanwhile; every other sound (but the background music) is
// audible only when sound is on, and the piano's music always starts silent. An instrument's music (tagged
// "InstrumentMusic") keeps its own volume: it is heard only while a player holds the instrument.
#include <vector>

#include "platform/type_registry.h"

namespace playtown {

class AudioSource;

class MinigameAudioScript : public Component {
 public:
  static void describe(TypeBuilder<MinigameAudioScript>& t);

  Ref<AudioSource> backgroundMusic;
  std::vector<Ref<AudioSource>> audios;  // the sources found as the place opened

 protected:
  void start() override;
  void onDestroy() override;

 private:
  Ref<AudioSource> restingMusic_;  // the menu's kept music, paused while the place is open
};

}  // namespace playtown
