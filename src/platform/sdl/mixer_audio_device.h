#pragma once
// Sound through SDL_mixer: one mixer channel per voice, more channels allocated as needed.
// Voices play at pitch 1 whatever PlayParams asks, as SDL_mixer cannot resample per channel.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio_device.h"

namespace playtown {

class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int kFirstChannels = 32;
  static constexpr int kMaxChannels = 256;

  static std::unique_ptr<MixerAudioDevice> open(std::string* error);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  ClipHandle loadClip(const std::filesystem::path& file, std::string* error) override;
  VoiceId play(ClipHandle clip, const PlayParams& params) override;
  void stop(VoiceId voice) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  bool isPaused(VoiceId voice) const override;
  void setVolume(VoiceId voice, float volume) override;
  void setMuted(VoiceId voice, bool muted) override;
  void stopAll() override;
  void update(double dtSeconds) override;

 private:
  struct Voice {
    int channel = -1;
    std::uint32_t endsBefore = 0;  // the channel's end count when the voice started
    bool paused = false;
    float volume = 1;
    bool muted = false;
  };

  MixerAudioDevice() = default;
  Voice* find(VoiceId voice);
  const Voice* find(VoiceId voice) const;
  static bool ended(const Voice& voice);
  static void applyVolume(const Voice& voice);
  void retireEnded();
  int freeChannel();

  std::vector<Mix_Chunk*> clips_;  // handle id - 1
  std::unordered_map<std::string, ClipHandle> byPath_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelVoice_;  // 0 where the channel is free
  VoiceId nextVoice_ = 1;
  bool channelsExhaustedLogged_ = false;
};

}  // namespace playtown
