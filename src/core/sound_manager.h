#pragma once
// The scene's small sound player: one source for one-shot effects, one for button taps and one
// for the scene's single looping clip. Props, popups and menus play through it instead of owning
// sources; the pause popup finds its sources by the name of their objects.
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;
class Random;

class SoundManager : public Component {
 public:
  static void describe(TypeBuilder<SoundManager>& t);

  // The sound manager of the current scene; the newest one created wins.
  static inline Ref<SoundManager> instance;

  Ref<AudioSource> effectSource;
  Ref<AudioSource> buttonSource;
  Ref<AudioSource> loopSource;
  // The standard click that popups and buttons pass to ButtonTap or PlayEffect.
  std::shared_ptr<const AudioClip> buttonClick;
  // The soft sound of a toy or a character coming down on the floor; none without it.
  std::shared_ptr<const AudioClip> landingSound;

  // Plays the clip once on the effect source, over whatever already plays there.
  void PlayEffect(std::shared_ptr<const AudioClip> clip);
  // Plays the clip once on the button source.
  void ButtonTap(std::shared_ptr<const AudioClip> clip);
  // Makes the clip the loop source's clip and starts it, replacing the loop that played.
  void PlayLoop(std::shared_ptr<const AudioClip> clip);
  // Stops the loop source and clears its clip.
  void StopLoop();
  // The volume of the effect and loop sources; the button source keeps its own.
  void ChangeVolume(float volume);
  // Plays the clip once on the effect source at `pitch` (1 is the clip as recorded) and
  // `volumeScale`; the source's own pitch is back to what it was afterwards.
  void PlayEffectAtPitch(std::shared_ptr<const AudioClip> clip, float pitch, float volumeScale = 1);
  // The floor's landing sound, higher for a small thing and lower for a big one: `size` is the
  // thing's width in world units (a toy of 0.9 sounds as recorded).
  void PlayLanding(float size, Random& random);

 protected:
  void awake() override;

 private:
  // The forms scene files bind, with the sound named by its file under sounds/.
  void playEffectNamed(std::string sound);
  void buttonTapNamed(std::string sound);
  void playLoopNamed(std::string sound);
  std::shared_ptr<const AudioClip> clipNamed(const std::string& sound, const char* operation);
};

// Plays the clip once through the current scene's sound manager; nothing without one.
void playEffect(std::shared_ptr<const AudioClip> clip);

// A pitch within 5 % of 1, from the run's random numbers: a pop or a whoosh heard again and again
// never sounds exactly the same twice.
float variedPitch(Random& random);
// playEffect at a varied pitch.
void playEffectVaried(std::shared_ptr<const AudioClip> clip, Random& random);

}  // namespace playtown
