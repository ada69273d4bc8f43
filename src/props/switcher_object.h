#pragma once
// An on/off switch: a tap turns it on, the next tap off. It shows and hides objects (a lamp's
// light) or plays and stops particle systems (a fountain, a shower), with a click and a sound
// that loops while it is on, and may silence the background music meanwhile. A particle switch
// that is not loop-based gives a one-off burst on every tap instead of toggling.
#include <memory>
#include <string>
#include <vector>

#include "core/tap_component.h"
#include "platform/assets.h"
#include "platform/sequence.h"

namespace playtown {

class AudioSource;
class ParticleSystem;

class SwitcherObject : public TapComponent {
 public:
  static void describe(TypeBuilder<SwitcherObject>& t);
  SwitcherObject() : TapComponent(TapKind::SwitcherObject) {}

  bool isParticleSystemBased = false;
  std::vector<Ref<SceneObject>> arrayOfToTurnOn;
  std::vector<Ref<ParticleSystem>> arrayOfParticleSystems;
  bool isParticleLoopBased = true;
  std::shared_ptr<const AudioClip> tappingSound;
  std::shared_ptr<const AudioClip> loopingSound;
  bool turnOffBGMusic = false;
  // True: the next tap switches on; false: it switches off.
  bool touchCount = true;

  void StartActivity() override;
  void StopActivity() override;
  // What a tap does to the switch, without the tap's checks (a finger over the user interface, a
  // prop being dragged) and without the camera lock: the saver restores a switch with it.
  void SwitchOver();
  // Stops the switch's own sound after the given game seconds.
  void TurnOffSoundAfterTime(float seconds);

  // A one-off burst needs a particle system: its duration is how long the sound lasts.
  std::string validate() const override;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void switchOnSound();
  void switchOffSound();
  Sequence turnOffSoundAfter(float seconds);
  void giveMusicBack();

  Ref<AudioSource> audioSourceObject;
  // The background music's volume before the switch silenced it.
  float tmp = 0;
  // The music is silenced by this switch and tmp holds its volume.
  bool holdsMusic_ = false;
  Ref<AudioSource> heldMusic_;
  // How many switches hold the music silent, and its volume before the first of them.
  static inline int musicHolders_ = 0;
  static inline float musicVolume_ = 0;
};

}  // namespace playtown
