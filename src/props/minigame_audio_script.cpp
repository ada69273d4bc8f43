#include "props/minigame_audio_script.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene.h"

namespace playtown {

void MinigameAudioScript::describe(TypeBuilder<MinigameAudioScript>& t) {
  t.field("backgroundMusic", &MinigameAudioScript::backgroundMusic)
      .field("audios", &MinigameAudioScript::audios);
}

void MinigameAudioScript::start() {
  AudioSource* music = backgroundMusic.get();
  if (music) {
    // With music off the place's music runs muted rather than stopped, so that switching music
    // on in the pause popup, which unmutes it, is heard at once.
    music->setMute(!GameManager::musicState);
    music->play();
  }
  const float volume = GameManager::soundState ? 1.0f : 0.0f;
  audios.clear();
  for (AudioSource* source : AudioSource::all(scene())) {
    audios.emplace_back(source);
    // The place's own music keeps the volume it is mixed at; sound off is not music off.
    if (source == music) continue;
    const SceneObject& o = source->object();
    // An instrument's music stays silent until a player holds the instrument.
    if (o.compareTag("InstrumentMusic")) continue;
    if (!o.compareTag("BackgroundMusic") && o.name() != "BGMusic") source->setVolume(volume);
  }
  if (SoundManager* sound = SoundManager::instance.get()) {
    if (sound->effectSource) sound->effectSource->setVolume(volume);
    if (sound->loopSource) sound->loopSource->setVolume(volume);
  }
  if (SceneObject* piano = scene().findByName("PianoMusic"))
    if (auto* source = piano->getComponent<AudioSource>()) source->setVolume(0);
  // The menu's music, kept through the scenes, would play over the place's own: it rests while
  // the place is open and goes on where it stopped when the place closes.
  if (!music) return;
  if (SceneObject* kept = scene().findByName("BGMusic"))
    if (auto* source = kept->getComponent<AudioSource>(); source && source != music) {
      source->pause();
      restingMusic_ = source;
    }
}

void MinigameAudioScript::onDestroy() {
  if (AudioSource* kept = restingMusic_.get()) kept->unPause();
}

}  // namespace playtown

using playtown::MinigameAudioScript;
PLAYTOWN_REGISTER_COMPONENT(MinigameAudioScript)
