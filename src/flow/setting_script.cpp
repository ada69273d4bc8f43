/*
 * Runs the pause popup and applies the player's sound, music and vibration choices to the scene's
 * audio sources. The choices are statics in GameManager, so start() must apply them again in each
 * scene. The slider layout works through volumes, the other layouts through mute flags. open()
 * pauses the effects, the loop and the clock, and close() sets the game running again. `audios` is
 * a snapshot of the sources, refreshed by scanAudios() when a method needs a current list.
 */
#include "flow/setting_script.h"

#include <string>

#include "core/analytics_sender.h"
#include "core/camera_controller.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/leave_scene.h"
#include "flow/scene_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace playtown {

namespace {

// These names and tags are matched exactly against the scene's objects. A music object renamed in
// a scene file would no longer match isMusic and, without another mark, would be handled as an
// effect.
constexpr const char* kMusicName = "BGMusic";
constexpr const char* kSoundManagerName = "SoundManager";
constexpr const char* kMinigameMusicTag = "minigameMusic";
constexpr const char* kInstrumentMusicTag = "InstrumentMusic";
constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kCharacterButtonName = "CharacterButton";

bool isMusic(const AudioSource& s) { return s.object().name() == kMusicName; }
// The sound manager's sources sit on its object or on its children (effects, buttons, loop).
bool isSoundManagers(const AudioSource& s) {
  const SceneObject* parent = s.object().parent();
  return s.object().name() == kSoundManagerName || (parent && parent->name() == kSoundManagerName);
}
// Effects are defined by exclusion, so an unmarked source lands here. Instrument sources count as
// effects too, and are paused and muted with the rest.
bool isEffect(const AudioSource& s) {
  return !isMusic(s) && !isSoundManagers(s) && !s.object().compareTag(kMinigameMusicTag);
}

// `which` is a plain function pointer, so a lambda passed for it must capture nothing; `f` may
// capture. This walks the scene afresh and leaves `audios` alone.
void forSources(Scene& scene, bool (*which)(const AudioSource&), auto&& f) {
  for (AudioSource* s : AudioSource::all(scene, true))
    if (which(*s)) f(*s);
}

// With withLoop false the loop's mute flag keeps its present value; it is not cleared.
void muteManager(bool muted, bool withLoop) {
  SoundManager* manager = SoundManager::instance.get();
  if (!manager) return;
  if (AudioSource* s = manager->effectSource.get()) s->setMute(muted);
  if (withLoop)
    if (AudioSource* s = manager->loopSource.get()) s->setMute(muted);
}

AudioSource* loopSource() {
  SoundManager* manager = SoundManager::instance.get();
  return manager ? manager->loopSource.get() : nullptr;
}

void setCameraEnabled(bool on) {
  if (CameraController* camera = CameraController::instance.get()) camera->setEnabled(on);
}

// A control may carry a Button or a Slider depending on the layout, so both are tried. A null
// control is skipped.
void setPressable(SceneObject* o, bool on) {
  if (!o) return;
  if (Button* b = o->getComponent<Button>()) b->interactable = on;
  if (Slider* s = o->getComponent<Slider>()) s->interactable = on;
}

}  // namespace

void SettingScript::describe(TypeBuilder<SettingScript>& t) {
  t.field("showAds", &SettingScript::showAds)
      .field("isSpriteBased", &SettingScript::isSpriteBased)
      .field("isBarBased", &SettingScript::isBarBased)
      .field("isSliderBased", &SettingScript::isSliderBased)
      .field("soundButton", &SettingScript::soundButton)
      .field("musicButton", &SettingScript::musicButton)
      .field("crossButton", &SettingScript::crossButton)
      .field("vibrateButton", &SettingScript::vibrateButton)
      .field("homeButton", &SettingScript::homeButton)
      .field("playButton", &SettingScript::playButton)
      .field("soundOnPlay", &SettingScript::soundOnPlay)
      .field("exitPopUp", &SettingScript::exitPopUp)
      .field("soundSprite", &SettingScript::soundSprite)
      .field("musicSprite", &SettingScript::musicSprite)
      .field("vibrateSprite", &SettingScript::vibrateSprite)
      .field("isMainScene", &SettingScript::isMainScene)
      .field("isMinigameScene", &SettingScript::isMinigameScene)
      .field("settingPopUpEnabled", &SettingScript::settingPopUpEnabled)
      .operation("SettingButtonPressed", &SettingScript::SettingButtonPressed)
      .operation("SoundButtonPressed", &SettingScript::SoundButtonPressed)
      .operation("MusicButtonPressed", &SettingScript::MusicButtonPressed)
      .operation("VibrationButtonPressed", &SettingScript::VibrationButtonPressed)
      .operation("HomeButtonPressed", &SettingScript::HomeButtonPressed)
      .operation("OnChangingSoundValue", &SettingScript::OnChangingSoundValue)
      .operation("OnChangingMusicValue", &SettingScript::OnChangingMusicValue);
}

void SettingScript::awake() { instance = this; }

void SettingScript::scanAudios() {
  audios.clear();
  // Held as Refs because the list outlives this call; users test each entry before touching it.
  for (AudioSource* s : AudioSource::all(runtime().scene(), true)) audios.emplace_back(s);
}

// The sound manager's sources get neither volume. Music tagged for a minigame is not left out as
// it is in isEffect, so it follows the sound volume.
void SettingScript::applySliderVolumes() {
  scanAudios();
  for (auto& s : audios)
    if (s && !isMusic(*s) && !isSoundManagers(*s)) s->setVolume(GameManager::soundValue);
  for (auto& s : audios)
    if (s && isMusic(*s)) s->setVolume(GameManager::musicValue);
}

void SettingScript::showSwitch(SceneObject* control,
                               const std::vector<std::shared_ptr<const Sprite>>& sprites, bool on) {
  if (!control) return;
  // Sprite 0 is the "on" picture and sprite 1 the "off" one; with fewer than two the picture stays
  // as it is. The sprite and bar flags are independent, so both changes can apply to one control.
  if (isSpriteBased && sprites.size() >= 2)
    if (Image* image = control->getComponent<Image>()) {
      image->sprite = sprites[on ? 0 : 1];
      // The two pictures may differ in size, so the image is resized after each swap.
      image->setNativeSize();
    }
  if (isBarBased) control->setLocalPosition(on ? kKnobOn : kKnobOff);
}

// The two flags are tested separately: a scene with both set, as by default, changes the menu
// music and the minigame music together.
void SettingScript::setMusicMuted(bool muted) {
  Scene& scene = runtime().scene();
  if (isMainScene) forSources(scene, isMusic, [&](AudioSource& s) { s.setMute(muted); });
  if (isMinigameScene)
    forSources(
        scene, [](const AudioSource& s) { return s.object().compareTag(kMinigameMusicTag); },
        [&](AudioSource& s) { s.setMute(muted); });
}

void SettingScript::start() {
  if (isSliderBased) {
    applySliderVolumes();
    // The knobs are placed without notifying, so showing a stored value does not count as the
    // player changing it.
    if (soundButton)
      if (Slider* s = soundButton->getComponent<Slider>()) s->setValueWithoutNotify(GameManager::soundValue);
    if (musicButton)
      if (Slider* s = musicButton->getComponent<Slider>()) s->setValueWithoutNotify(GameManager::musicValue);
    // The slider layout stops here: the mute flags and the vibration switch belong to the other
    // layouts.
    return;
  }
  if (isMainScene)
    forSources(runtime().scene(), isMusic, [](AudioSource& s) { s.setVolume(GameManager::musicValue); });
  showSwitch(musicButton.get(), musicSprite, GameManager::musicState);
  setMusicMuted(!GameManager::musicState);

  scanAudios();
  showSwitch(soundButton.get(), soundSprite, GameManager::soundState);
  for (auto& s : audios) {
    if (!s || !isEffect(*s)) continue;
    if (GameManager::soundState) {
      s->unPause();
    } else {
      s->pause();
      // Pausing alone would not last, because close() unpauses the effects whatever the sound
      // state. The mute flag is what keeps them silent.
      s->setMute(true);
    }
  }
  muteManager(!GameManager::soundState, true);
  // The stored flag means "disabled", so it is inverted to give the switch's "on".
  showSwitch(vibrateButton.get(), vibrateSprite, !GameManager::disableVibration);
}

void SettingScript::clickSound() {
  if (SoundManager* manager = SoundManager::instance.get()) manager->PlayEffect(manager->buttonClick);
}

// Acts on this object's first two children only, so their order in the scene matters. A missing
// child is skipped.
void SettingScript::showPausedParts(bool shown) {
  for (int i = 0; i < 2; ++i)
    if (SceneObject* part = object().child(i)) part->setActive(shown);
}

void SettingScript::SettingButtonPressed() {
  clickSound();
  if (settingPopUpEnabled)
    close();
  else
    open();
}

void SettingScript::open() {
  settingPopUpEnabled = true;
  if (GameManager* game = GameManager::instance.get()) game->gamePaused = true;
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked,
                               Value(runtime().scene().name() + " Paused"));
  if (exitPopUp) exitPopUp->setActive(false);
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
  setCameraEnabled(false);
  // Scanned again so that sources created since start() are paused too.
  scanAudios();
  for (auto& s : audios)
    if (s && isEffect(*s)) s->pause();
  // The loop belongs to the sound manager, so isEffect passes over it and it needs its own pause.
  // The menu and minigame music are not effects either and are left running.
  if (AudioSource* loop = loopSource()) loop->pause();
  showPausedParts(true);
  runtime().scene().time().setTimeScale(0);
}

void SettingScript::close() {
  runtime().scene().time().setTimeScale(1);
  settingPopUpEnabled = false;
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                               Value(runtime().scene().name() + " Resumed"));
  if (exitPopUp) exitPopUp->setActive(true);
  EnableDisableItems* items = EnableDisableItems::instance.get();
  if (items) items->EnableInteractiveItems();
  setCameraEnabled(true);
  if (items)
    for (auto& b : items->buttons)
      if (b && b->name() == kCharacterButtonName) {
        if (Image* image = b->getComponent<Image>()) image->color = {1, 1, 1, 1};
        // Only the first button with this name has its tint reset to opaque white.
        break;
      }
  if (isSliderBased) {
    applySliderVolumes();
  } else {
    scanAudios();
    AudioSource* loop = loopSource();
    if (loop) loop->unPause();
    for (auto& s : audios)
      if (s && isEffect(*s)) s->unPause();
    // SoundButtonPressed leaves the loop muted when sound is switched on inside the popup, so it
    // is unmuted here. With sound off it is unpaused but stays muted.
    if (loop && GameManager::soundState) loop->setMute(false);
  }
  if (runtime().scene().name() == kMenuScene && playButton) playButton->setActive(true);
  if (GameManager* game = GameManager::instance.get()) game->gamePaused = false;
  showPausedParts(false);
}

// Plays no click of its own: switching off is silent, and switching on plays soundOnPlay as a
// sample.
void SettingScript::SoundButtonPressed() {
  if (GameManager::soundState) {
    showSwitch(soundButton.get(), soundSprite, false);
    for (auto& s : audios)
      if (s && isEffect(*s)) s->setMute(true);
    muteManager(true, true);
    GameManager::soundState = false;
    return;
  }
  showSwitch(soundButton.get(), soundSprite, true);
  scanAudios();
  // Switching off mutes instrument sources as well, but switching on leaves their mute flag alone.
  for (auto& s : audios)
    if (s && isEffect(*s) && !s->object().compareTag(kInstrumentMusicTag)) s->setMute(false);
  // The loop stays silent until the popup closes.
  muteManager(false, false);
  // Comes after the effect source is unmuted, so that the sample can be heard.
  if (SoundManager* manager = SoundManager::instance.get()) manager->PlayEffect(soundOnPlay);
  GameManager::soundState = true;
}

void SettingScript::MusicButtonPressed() {
  clickSound();
  // Worked out once so that the switch, the mute flags and the stored state agree. If music was
  // on, `on` is false: the switch shows off, the sources are muted and false is stored.
  const bool on = !GameManager::musicState;
  showSwitch(musicButton.get(), musicSprite, on);
  setMusicMuted(!on);
  GameManager::musicState = on;
}

void SettingScript::VibrationButtonPressed() {
  clickSound();
  if (GameManager::disableVibration) {
    GameManager::disableVibration = false;
    // One buzz lets the player feel that vibration is back; switching it off gives none.
    runtime().device().vibrate();
    showSwitch(vibrateButton.get(), vibrateSprite, true);
  } else {
    GameManager::disableVibration = true;
    showSwitch(vibrateButton.get(), vibrateSprite, false);
  }
}

// Only stores the value. The effects are paused while the popup is open, and their volume is set
// by the next applySliderVolumes().
void SettingScript::OnChangingSoundValue() {
  if (!soundButton) return;
  if (Slider* s = soundButton->getComponent<Slider>()) GameManager::soundValue = s->value;
}

void SettingScript::OnChangingMusicValue() {
  if (!musicButton) return;
  Slider* slider = musicButton->getComponent<Slider>();
  if (!slider) return;
  // Music plays on behind the popup, so its volume follows the slider at once, unlike the sound
  // volume.
  scanAudios();
  for (auto& s : audios)
    if (s && isMusic(*s)) s->setVolume(slider->value);
  GameManager::musicValue = slider->value;
}

void SettingScript::HomeButtonPressed() {
  clickSound();
  // Going home does not pass through close(), so the time scale that open() set to 0 is restored
  // here.
  runtime().scene().time().setTimeScale(1);
  // The popup's controls are switched off before the sequence starts, so a second press cannot
  // start another one.
  for (SceneObject* o :
       {crossButton.get(), homeButton.get(), vibrateButton.get(), soundButton.get(), musicButton.get()})
    setPressable(o, false);
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ReturnToMenuFromPause,
                               Value(runtime().scene().name() + " ReturnedToMainMenu"));
  // Kept in a static so that it outlives this scene. It is set only when this scene allows ads and
  // the network is reachable.
  GameManager::showAdsOnHome = showAds && runtime().device().isReachable();
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
  startSequence(NextScene());
}

// Number 0 is kMainMenuIndex in the scene catalogue.
Sequence SettingScript::NextScene() { co_await leaveScene(*this, SceneTarget::number(0)); }

}  // namespace playtown

using playtown::SettingScript;
PLAYTOWN_REGISTER_COMPONENT(SettingScript)
