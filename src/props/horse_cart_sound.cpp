/*
 * Switches the audio source on HourseCart between full volume and silence through two named
 * operations, never starting or stopping playback.
 */
#include "props/horse_cart_sound.h"

#include "platform/audio/audio_source.h"

namespace playtown {

void HorseCartSound::describe(TypeBuilder<HorseCartSound>& t) {
  t.field("HourseCart", &HorseCartSound::HourseCart)
      .operation("PlaySound", &HorseCartSound::PlaySound)
      .operation("StopSound", &HorseCartSound::StopSound);
}

void HorseCartSound::setVolume(float volume) {
  // With HourseCart unset, or holding no AudioSource, both operations do nothing.
  if (AudioSource* source = HourseCart ? HourseCart->getComponent<AudioSource>() : nullptr)
    source->setVolume(volume);
}

void HorseCartSound::PlaySound() { setVolume(1); }

void HorseCartSound::StopSound() { setVolume(0); }

}  // namespace playtown

using playtown::HorseCartSound;
PLAYTOWN_REGISTER_COMPONENT(HorseCartSound)
