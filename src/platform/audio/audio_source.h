#pragma once
// A sound on a scene object: a clip to play, looped or once, at a volume, muted or not, plus
// one-shots of other clips over it. Without an AudioSystem in the scene (pure logic tests)
// everything is a silent no-op and nothing reads as playing.
#include <memory>
#include <vector>

#include "platform/assets.h"
#include "platform/audio_device.h"
#include "platform/type_registry.h"

namespace playtown {

class AudioSystem;

class AudioSource : public Component {
 public:
  static void describe(TypeBuilder<AudioSource>& t);

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float pitch = 1;          // taken when a voice starts
  bool playOnAwake = true;  // plays each time the source is enabled

  // Volume (0..1) and mute apply at once to the voices playing, one-shots included.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool muted() const { return mute_; }
  void setMute(bool mute);

  // Starts `clip` from its beginning, replacing its voice if it was playing; one-shots go on.
  // A source that is not active and enabled does not play.
  void play();
  // Stops every voice of this source, one-shots too.
  void stop();
  void pause();
  void unPause();
  // Plays another clip once at volume() * volumeScale, over whatever plays; `clip` stays as
  // it is.
  void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Some voice of this source sounds now (paused voices do not).
  bool isPlaying() const;

  // The sources of the scene on active objects, or on every object.
  static std::vector<AudioSource*> all(Scene& scene, bool includeInactive = false);

 protected:
  void onEnable() override;
  // Also runs on destruction, so a destroyed source leaves no voice behind.
  void onDisable() override;

 private:
  struct Voice {
    VoiceId id = 0;
    float scale = 1;  // a one-shot's volumeScale
  };

  AudioSystem* system() const;
  VoiceId start(AudioSystem& audio, const AudioClip& sound, float scale, bool looped);
  template <class F>
  void forEachVoice(F&& f);

  float volume_ = 1;
  bool mute_ = false;
  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace playtown
