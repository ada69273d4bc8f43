/*
 * Stands between audio sources and the AudioDevice, adding a listener volume and a global pause on
 * top of each voice's own volume and pause. The voices_ map holds those own settings, so the
 * combined state can be worked out again when either side changes. Voices enter it in play() and
 * leave in stop() or in afterUpdate() once they have ended; calls with an id not in it do nothing.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"
#include "platform/scene.h"

namespace playtown {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  assert(device_ && "an audio system needs a device");
}

// Invalid handles are stored too, so a file that fails to load is warned about once and not tried
// again.
ClipHandle AudioSystem::handleOf(const AudioClip& clip) {
  std::string key = clip.file.string();
  if (auto found = clips_.find(key); found != clips_.end()) return found->second;
  std::string error;
  ClipHandle handle = device_->loadClip(clip.file, &error);
  if (!handle.valid()) logWarning("sound " + clip.name + " does not play: " + error);
  clips_.emplace(std::move(key), handle);
  return handle;
}

VoiceId AudioSystem::play(const AudioClip& clip, const PlayParams& params, double gameTime) {
  float volume = std::clamp(params.volume, 0.0f, 1.0f);
  // Logging comes before loading, so requests that end up making no sound are recorded as well. A
  // full log drops its oldest entry.
  if (soundLog_.size() == kSoundLogCapacity) soundLog_.pop_front();
  soundLog_.push_back(
      {clip.name, params.sourceName, volume, params.muted, params.loop, gameTime, params.pitch});

  ClipHandle handle = handleOf(clip);
  if (!handle.valid()) return 0;
  PlayParams heard = params;
  // The device gets the product while voices_ keeps the voice's own volume: 0.5 under a listener
  // volume of 0.4 is heard at 0.2.
  heard.volume = volume * listenerVolume_;
  VoiceId id = device_->play(handle, heard);
  if (id == 0) return 0;
  // A voice started during a global pause waits silently; it is not marked as paused by its
  // source, so setPaused(false) starts it.
  if (paused_) device_->pause(id);
  voices_[id] = {volume, false};
  return id;
}

void AudioSystem::stop(VoiceId voice) {
  if (voices_.erase(voice)) device_->stop(voice);
}

void AudioSystem::pause(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.pausedBySource = true;
  device_->pause(voice);
}

void AudioSystem::resume(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.pausedBySource = false;
  // During a global pause only the mark is cleared, and setPaused(false) resumes the voice later.
  if (!paused_) device_->resume(voice);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.volume = std::clamp(volume, 0.0f, 1.0f);
  device_->setVolume(voice, found->second.volume * listenerVolume_);
}

void AudioSystem::setMuted(VoiceId voice, bool muted) {
  if (voices_.count(voice)) device_->setMuted(voice, muted);
}

bool AudioSystem::isPlaying(VoiceId voice) const { return voices_.count(voice) && device_->isPlaying(voice); }

// Unlike isPlaying(), this counts paused voices, so a source does not drop a one-shot that can
// still be resumed.
bool AudioSystem::hasVoice(VoiceId voice) const {
  return voices_.count(voice) && (device_->isPlaying(voice) || device_->isPaused(voice));
}

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [id, v] : voices_) device_->setVolume(id, v.volume * listenerVolume_);
}

void AudioSystem::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (auto& [id, v] : voices_) {
    if (paused_)
      device_->pause(id);
    else if (!v.pausedBySource)
      device_->resume(id);
  }
}

void AudioSystem::afterUpdate(Scene& scene) {
  // The device advances first, so voices that end in this step are removed in the same frame.
  // Unscaled time keeps sound independent of the game's time scale.
  device_->update(scene.time().unscaledDeltaTime());
  std::erase_if(voices_, [&](const auto& entry) {
    return !device_->isPlaying(entry.first) && !device_->isPaused(entry.first);
  });
}

}  // namespace playtown
