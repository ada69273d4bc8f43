#pragma once
// The pause and settings popup. The settings button (and the popup's close button) opens it and
// pauses the game; inside, the player switches sound, music and vibration (or, in the slider
// layout, sets the two volumes), resumes or goes home to the menu. The settings themselves live in
// GameManager for the run of the program; every new scene applies them before its first frame.
//
// Audio sources are grouped by their object: "BGMusic" is the kept menu music, "SoundManager"
// holds the sound manager's sources, the tag "minigameMusic" marks a place's own music and the tag
// "InstrumentMusic" an instrument's; every other source is an effect source.
//
// States: closed (game running) <-> open (game paused, time scale 0); home leaves from open.
#include <memory>
#include <vector>

#include "platform/assets.h"
#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;

class SettingScript : public Component {
 public:
  static void describe(TypeBuilder<SettingScript>& t);

  static inline Ref<SettingScript> instance;

  // Knob positions of the bar layout (the switch object's local position).
  static constexpr Vec3 kKnobOn{44, -4, 0};
  static constexpr Vec3 kKnobOff{160, -4, 0};

  bool showAds = false;
  bool isSpriteBased = false;
  bool isBarBased = false;
  bool isSliderBased = false;
  Ref<SceneObject> soundButton;
  Ref<SceneObject> musicButton;
  Ref<SceneObject> crossButton;
  Ref<SceneObject> vibrateButton;
  Ref<SceneObject> homeButton;
  Ref<SceneObject> playButton;
  std::shared_ptr<const AudioClip> soundOnPlay;
  Ref<SceneObject> exitPopUp;
  std::vector<std::shared_ptr<const Sprite>> soundSprite;
  std::vector<std::shared_ptr<const Sprite>> musicSprite;
  std::vector<std::shared_ptr<const Sprite>> vibrateSprite;
  bool isMainScene = true;
  bool isMinigameScene = true;
  std::vector<Ref<AudioSource>> audios;
  bool settingPopUpEnabled = false;

  void SettingButtonPressed();
  void SoundButtonPressed();
  void MusicButtonPressed();
  void VibrationButtonPressed();
  void HomeButtonPressed();
  void OnChangingSoundValue();
  void OnChangingMusicValue();

 protected:
  void awake() override;
  void start() override;

 private:
  void open();
  void close();
  void scanAudios();
  void applySliderVolumes();
  void showSwitch(SceneObject* control, const std::vector<std::shared_ptr<const Sprite>>& sprites, bool on);
  void setMusicMuted(bool muted);
  void showPausedParts(bool shown);
  void clickSound();
  Sequence NextScene();
};

}  // namespace playtown
