/*
 * Plays sounds through three audio sources and drops a request whose source is absent. Scene files
 * reach it by sound name: the named forms look the clip up and hand it to the same methods that
 * code calls with a clip. The free functions go through `instance`, so they play nothing until a
 * manager has awoken. Pitched effects and landings share the effect source with plain ones.
 */
#include "core/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/loop_source.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

void playOnce(AudioSource* source, std::shared_ptr<const AudioClip> clip) {
  if (source && clip) source->playOneShot(std::move(clip));
}

}  // namespace

void SoundManager::describe(TypeBuilder<SoundManager>& t) {
  t.field("effectSource", &SoundManager::effectSource)
      .field("buttonSource", &SoundManager::buttonSource)
      .field("loopSource", &SoundManager::loopSource)
      .field("buttonClick", &SoundManager::buttonClick)
      .field("landingSound", &SoundManager::landingSound)
      .operation("PlayEffect", &SoundManager::playEffectNamed)
      .operation("ButtonTap", &SoundManager::buttonTapNamed)
      .operation("PlayLoop", &SoundManager::playLoopNamed)
      .operation("StopLoop", &SoundManager::StopLoop)
      .operation("ChangeVolume", &SoundManager::ChangeVolume);
}

void SoundManager::awake() { instance = this; }

void SoundManager::PlayEffect(std::shared_ptr<const AudioClip> clip) {
  playOnce(effectSource.get(), std::move(clip));
}

void SoundManager::ButtonTap(std::shared_ptr<const AudioClip> clip) {
  playOnce(buttonSource.get(), std::move(clip));
}

void SoundManager::PlayLoop(std::shared_ptr<const AudioClip> clip) {
  AudioSource* source = loopSource.get();
  if (!source) return;
  source->clip = std::move(clip);
  // The loop source exists to loop, whatever its scene file says.
  source->loop = true;
  // A null clip silences the loop: the old one must not go on once its clip has been replaced.
  if (source->clip)
    source->play();
  else
    source->stop();
}

void SoundManager::StopLoop() { stopLoopSource(loopSource.get()); }

void SoundManager::ChangeVolume(float volume) {
  if (AudioSource* source = effectSource.get()) source->setVolume(volume);
  if (AudioSource* source = loopSource.get()) source->setVolume(volume);
}

std::shared_ptr<const AudioClip> SoundManager::clipNamed(const std::string& sound, const char* operation) {
  std::string error;
  auto clip = runtime().assets().get<AudioClip>(sound, &error);
  // The object's path and the operation's name lead the message, so a wrong sound name can be
  // traced to the scene binding that holds it.
  if (!clip) logError(object().path() + ": SoundManager." + operation + "(\"" + sound + "\"): " + error);
  return clip;
}

void SoundManager::playEffectNamed(std::string sound) {
  if (auto clip = clipNamed(sound, "PlayEffect")) PlayEffect(std::move(clip));
}

void SoundManager::buttonTapNamed(std::string sound) {
  if (auto clip = clipNamed(sound, "ButtonTap")) ButtonTap(std::move(clip));
}

void SoundManager::playLoopNamed(std::string sound) {
  // A name that finds no clip leaves the current loop playing, unlike a null clip given to
  // PlayLoop.
  if (auto clip = clipNamed(sound, "PlayLoop")) PlayLoop(std::move(clip));
}

void playEffect(std::shared_ptr<const AudioClip> clip) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(std::move(clip));
}

void SoundManager::PlayEffectAtPitch(std::shared_ptr<const AudioClip> clip, float pitch, float volumeScale) {
  AudioSource* source = effectSource.get();
  if (!source || !clip) return;
  const float own = source->pitch;
  source->pitch = pitch;
  source->playOneShot(std::move(clip), volumeScale);
  // PlayEffect uses this same source and sets no pitch, so a later plain effect would otherwise
  // sound at this one's pitch.
  source->pitch = own;
}

void SoundManager::PlayLanding(float size, Random& random) {
  constexpr float kRecordedSize = 0.9f;
  constexpr float kVolume = 0.6f;  // soft: it comes with every landing on the floor
  // The floor of 0.1 keeps a zero width from dividing by zero. A width of 0.625 gives sqrt(1.44) =
  // 1.2; 0.4 would give 1.5 and is held at 1.4, and 3.6 would give 0.5 and is held at 0.7.
  const float bySize = std::clamp(std::sqrt(kRecordedSize / std::max(size, 0.1f)), 0.7f, 1.4f);
  // The variation comes after the clamp, so the final pitch lies between about 0.665 and 1.47.
  PlayEffectAtPitch(landingSound, bySize * variedPitch(random), kVolume);
}

float variedPitch(Random& random) { return random.range(0.95f, 1.05f); }

void playEffectVaried(std::shared_ptr<const AudioClip> clip, Random& random) {
  if (SoundManager* sound = SoundManager::instance.get())
    sound->PlayEffectAtPitch(std::move(clip), variedPitch(random));
}

}  // namespace playtown

using playtown::SoundManager;
PLAYTOWN_REGISTER_COMPONENT(SoundManager)
