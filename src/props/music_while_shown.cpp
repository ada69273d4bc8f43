/*
 * Sets the named source's volume to 1 on enabling and to 0 on disabling, without starting or
 * stopping it.
 */
#include "props/music_while_shown.h"

#include "platform/audio/audio_source.h"

namespace playtown {

void MusicWhileShown::describe(TypeBuilder<MusicWhileShown>& t) { t.field("music", &MusicWhileShown::music); }

std::string MusicWhileShown::validate() const {
  if (!music) return "music names the audio source heard while this object is shown";
  return {};
}

void MusicWhileShown::onEnable() {
  // validate reports an unset music, but both handlers still tolerate one.
  if (AudioSource* source = music.get()) source->setVolume(1);
}

void MusicWhileShown::onDisable() {
  if (AudioSource* source = music.get()) source->setVolume(0);
}

}  // namespace playtown

using playtown::MusicWhileShown;
PLAYTOWN_REGISTER_COMPONENT(MusicWhileShown)
