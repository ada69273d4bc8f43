#pragma once
// A sound device that plays nothing and writes down what would play, for headless runs and
// tests. It needs no sound hardware and no SDL. A voice lasts as long as its clip: the length
// is read from the WAV or Ogg Vorbis header, and a file it cannot read as either counts as
// kUnknownLengthSeconds. Looping voices last until stopped.
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio_device.h"

namespace playtown {

struct PlayedSound {
  std::string clip;    // the clip's file name without its extension
  std::string source;  // PlayParams::sourceName
  float volume = 1;
  bool muted = false;
  bool loop = false;
  double time = 0;  // seconds of update() before it started
};

class RecordingAudioDevice final : public AudioDevice {
 public:
  static constexpr double kUnknownLengthSeconds = 1.0;
  static constexpr std::size_t kLogCapacity = 10'000;  // older entries are dropped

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

  // Oldest first.
  const std::deque<PlayedSound>& played() const { return played_; }
  void clearLog() { played_.clear(); }
  double time() const { return time_; }
  // 0 for an invalid handle.
  double clipSeconds(ClipHandle clip) const;
  // A voice as it is now, with the volume and mute last set; empty once it ended or stopped.
  std::optional<PlayedSound> voice(VoiceId voice) const;

 private:
  struct Clip {
    std::string name;
    double seconds = kUnknownLengthSeconds;
  };
  struct Voice {
    PlayedSound state;
    double remaining = 0;
    bool paused = false;
  };

  std::vector<Clip> clips_;  // handle id - 1
  std::unordered_map<std::string, ClipHandle> byPath_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::deque<PlayedSound> played_;
  VoiceId nextVoice_ = 1;
  double time_ = 0;
};

}  // namespace playtown
