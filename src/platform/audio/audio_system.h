#pragma once
// The game's sound: owns the sound device (SDL_mixer in a window, a RecordingAudioDevice
// headless and in tests), loads each clip file into it once, starts and steers voices for
// AudioSources, applies the listener's volume and pause to every voice, and writes down every
// play request for the state dump. Voices run in real time: a time scale of 0 does not stop
// them, only the listener's pause does.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/audio_device.h"
#include "platform/system.h"

namespace playtown {

// One play request as the state dump shows it.
struct SoundLogEntry {
  std::string clip;    // the AudioClip's asset name, "blip.wav"
  std::string source;  // the path of the playing object, "" when no object asked
  float volume = 1;    // the source's volume times a one-shot's scale, before the listener's
  bool muted = false;
  bool loop = false;
  double time = 0;  // game seconds at the request
  float pitch = 1;  // the source's pitch when the voice started
};

class AudioSystem final : public System {
 public:
  static constexpr std::size_t kSoundLogCapacity = 10'000;  // older entries are dropped

  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioDevice& device() { return *device_; }

  // Logs the request, then starts a voice of the clip. params.volume is the source's volume;
  // the device gets it times the listener's. 0 when the clip's file does not load (reported
  // once per file) or the device has no voice free. A voice started while the listener is
  // paused waits for the listener.
  VoiceId play(const AudioClip& clip, const PlayParams& params, double gameTime);
  void stop(VoiceId voice);
  // Pause and resume on behalf of the voice's source; the listener's pause is kept apart.
  void pause(VoiceId voice);
  void resume(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  void setMuted(VoiceId voice, bool muted);
  // Sounding now: started, not ended or stopped, paused neither by its source nor the listener.
  bool isPlaying(VoiceId voice) const;
  // Not yet ended or stopped: sounding or paused.
  bool hasVoice(VoiceId voice) const;

  // The listener, as the pause menu and the sound settings steer it: a volume over every voice
  // (clamped to 0..1) and a pause of every voice.
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // Every play request of the run, oldest first; scene loads do not clear it.
  const std::deque<SoundLogEntry>& soundLog() const { return soundLog_; }

  void afterUpdate(Scene& scene) override;

 private:
  struct Voice {
    float volume = 1;  // before the listener's
    bool pausedBySource = false;
  };

  ClipHandle handleOf(const AudioClip& clip);

  std::unique_ptr<AudioDevice> device_;
  std::unordered_map<std::string, ClipHandle> clips_;  // by file; invalid after a failed load
  std::map<VoiceId, Voice> voices_;  // ordered: the device hears the voices in the order they began
  std::deque<SoundLogEntry> soundLog_;
  float listenerVolume_ = 1;
  bool paused_ = false;
};

}  // namespace playtown
