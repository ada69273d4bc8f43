/*
 * Plays sounds for a scene object by holding the ids of its voices, one for the main clip and a
 * list for one-shots, and passing each request to the scene's AudioSystem. Changes to volume, mute
 * and pause fan out over these voices through forEachVoice(). Each voice keeps its own scale so
 * that its loudness can be worked out again when the source's volume changes.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/scene.h"

namespace playtown {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume_)
      .field("mute", &AudioSource::mute_)
      .field("pitch", &AudioSource::pitch)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop)
      .operation("Pause", &AudioSource::pause)
      .operation("UnPause", &AudioSource::unPause);
}

AudioSystem* AudioSource::system() const {
  Scene* scene = object().scene();
  return scene ? scene->system<AudioSystem>() : nullptr;
}

// Id 0 means no main voice. Ids of voices that have ended may still be visited; the AudioSystem
// ignores those it no longer knows.
template <class F>
void AudioSource::forEachVoice(F&& f) {
  AudioSystem* audio = system();
  if (!audio) return;
  if (main_.id) f(*audio, main_);
  for (Voice& v : oneShots_) f(*audio, v);
}

VoiceId AudioSource::start(AudioSystem& audio, const AudioClip& sound, float scale, bool looped) {
  PlayParams params;
  // The scene field sets volume_ directly, past the clamp in setVolume(), so it is clamped again.
  // The product may exceed 1, as 0.8 * 2 = 1.6 does; AudioSystem::play() limits it to 1.
  params.volume = std::clamp(volume_, 0.0f, 1.0f) * scale;
  params.loop = looped;
  params.muted = mute_;
  params.pitch = pitch;
  params.sourceName = object().path();
  return audio.play(sound, params, scene().time().time());
}

// A one-shot of scale 0.4 goes to 0.2 when the volume becomes 0.5.
void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  forEachVoice([this](AudioSystem& audio, const Voice& v) { audio.setVolume(v.id, volume_ * v.scale); });
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  forEachVoice([this](AudioSystem& audio, const Voice& v) { audio.setMuted(v.id, mute_); });
}

void AudioSource::play() {
  AudioSystem* audio = system();
  if (!audio || !clip || !isActiveAndEnabled()) return;
  // The old voice must be stopped before its id is overwritten, or nothing here could reach it
  // again.
  audio->stop(main_.id);
  main_ = {start(*audio, *clip, 1, loop), 1};
}

void AudioSource::stop() {
  forEachVoice([](AudioSystem& audio, const Voice& v) { audio.stop(v.id); });
  main_ = {};
  oneShots_.clear();
}

void AudioSource::pause() {
  forEachVoice([](AudioSystem& audio, const Voice& v) { audio.pause(v.id); });
}

void AudioSource::unPause() {
  forEachVoice([](AudioSystem& audio, const Voice& v) { audio.resume(v.id); });
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  AudioSystem* audio = system();
  if (!audio || !oneShot || !isActiveAndEnabled()) return;
  // Ended one-shots are dropped here, which keeps the list as short as the overlap.
  std::erase_if(oneShots_, [audio](const Voice& v) { return !audio->hasVoice(v.id); });
  float scale = std::max(0.0f, volumeScale);
  // Id 0 means no voice was started, so there is nothing to keep.
  if (VoiceId id = start(*audio, *oneShot, scale, false)) oneShots_.push_back({id, scale});
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = system();
  if (!audio) return false;
  if (audio->isPlaying(main_.id)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [audio](const Voice& v) { return audio->isPlaying(v.id); });
}

std::vector<AudioSource*> AudioSource::all(Scene& scene, bool includeInactive) {
  return scene.findComponents<AudioSource>(includeInactive);
}

// play() refuses a source that is not active and enabled, so that state must already hold when
// this runs.
void AudioSource::onEnable() {
  if (playOnAwake) play();
}

// Voices are ended, not paused: enabling the source again starts the clip over, and only with
// playOnAwake.
void AudioSource::onDisable() { stop(); }

}  // namespace playtown

using playtown::AudioSource;
PLAYTOWN_REGISTER_COMPONENT(AudioSource)
