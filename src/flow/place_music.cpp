/*
 * Silences the place's source in awake if the menu's static music ref is still set, and otherwise
 * leaves it untouched.
 */
#include "flow/place_music.h"

#include "flow/main_menu_script.h"
#include "platform/audio/audio_source.h"

namespace playtown {

void PlaceMusic::describe(TypeBuilder<PlaceMusic>& t) { t.field("music", &PlaceMusic::music); }

void PlaceMusic::awake() {
  if (!music || !MainMenuScript::bgMusic) return;
  // Stopping alone would not prevent a start on awake that is still to come.
  music->playOnAwake = false;
  music->stop();
}

}  // namespace playtown

using playtown::PlaceMusic;
PLAYTOWN_REGISTER_COMPONENT(PlaceMusic)
