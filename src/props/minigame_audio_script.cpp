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
  if (AudioSource* music = backgroundMusic.get()) {
    if (GameManager::musicState)
      music->play();
    else
      music->stop();
  }
  const float volume = GameManager::soundState ? 1.0f : 0.0f;
  audios.clear();
  for (AudioSource* source : AudioSource::all(scene())) {
    audios.emplace_back(source);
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
}

}  // namespace playtown

using playtown::MinigameAudioScript;
PLAYTOWN_REGISTER_COMPONENT(MinigameAudioScript)
