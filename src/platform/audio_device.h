#pragma once
// Sound playback as the game sees it: clips loaded once, voices started from them.
#include <cstdint>
#include <filesystem>
#include <string>

namespace playtown {

struct ClipHandle {
  std::uint32_t id = 0;
  constexpr bool valid() const { return id != 0; }
  constexpr bool operator==(const ClipHandle&) const = default;
};

// 0 is no voice: what play() returns when it could not start one. Ids are never reused, so an
// old id of an ended voice reads as not playing and operations on it do nothing.
using VoiceId = std::uint64_t;

struct PlayParams {
  float volume = 1;  // 0..1
  bool loop = false;
  bool muted = false;        // a muted voice still runs its course, silently
  float pitch = 1;           // a speed factor; the SDL_mixer device plays every voice at 1
  std::string sourceName{};  // who plays it, for the sound log
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // WAV or OGG. Loading the same path again gives the same handle. On failure the handle is
  // invalid and the error names the path.
  virtual ClipHandle loadClip(const std::filesystem::path& file, std::string* error) = 0;
  virtual VoiceId play(ClipHandle clip, const PlayParams& params) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  // True while the voice sounds: false once it ended or was stopped, and while it is paused.
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual bool isPaused(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setMuted(VoiceId voice, bool muted) = 0;
  virtual void stopAll() = 0;
  // Once a frame: retires voices that ended.
  virtual void update(double dtSeconds) = 0;
};

}  // namespace playtown
