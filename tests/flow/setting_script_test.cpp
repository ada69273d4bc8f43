// The pause and settings popup on small places: flow_settings (sprite layout) and
// flow_settings_slider (slider layout). Each has the kept music "BGMusic", the place's own music
// (tag "minigameMusic"), an effect loop "Fan", an instrument "Cello" (tag "InstrumentMusic") and
// the sound manager with its loop playing.
#include "flow/setting_script.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/interactable.h"
#include "flow/back_key.h"
#include "flow_run.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace playtown {
namespace {

using testing::FlowRun;

// The order here fixes the order of the letters in muteStates(), one per source, so a failed
// comparison shows by position which source changed.
const char* const kSources[] = {
    "BGMusic",          "PlaceMusic", "Fan", "Cello", "SoundManager/Effects", "SoundManager/Buttons",
    "SoundManager/Loop"};

class SettingScriptTest : public ::testing::Test {
 protected:
  // The settings are static members of GameManager and outlive a test, so each test hands them
  // back as sound and music on, both volumes 1 and vibration allowed. Without this, the music
  // switched off in one test would still be off in the next.
  ~SettingScriptTest() override {
    GameManager::soundState = true;
    GameManager::musicState = true;
    GameManager::soundValue = 1;
    GameManager::musicValue = 1;
    GameManager::disableVibration = false;
  }
  // Settings a test wants in force from the start must be written to GameManager before this call,
  // because the popup applies them as the place starts. ASSERT_NE needs a void function and
  // returns from this helper only.
  void load(const char* scene) {
    run.load(scene);
    run.runtime.tick();
    popup = SettingScript::instance.get();
    ASSERT_NE(popup, nullptr);
  }
  AudioSource& source(const std::string& path) { return run.component<AudioSource>(path); }
  bool muted(const std::string& path) { return source(path).muted(); }
  void press(const std::string& path) { run.component<Button>(path).press(); }
  std::string muteStates() {
    std::string s;
    for (const char* path : kSources) s += muted(path) ? 'M' : '-';
    return s;
  }

  FlowRun run{playtown::testing::fixtureOptions()};
  SettingScript* popup = nullptr;
};

TEST_F(SettingScriptTest, OpeningAndClosingChangesNoSettingAndNoMute) {
  struct Case {
    bool sound, music;
  };
  // All four pairs of switches are tried, since opening and closing must leave an already muted
  // source muted as well as an audible one audible.
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
    GameManager::soundState = c.sound;
    GameManager::musicState = c.music;
    load("flow_settings");
    // Taken after the load has applied the settings and before the popup opens, so it is the state
    // that closing has to bring back.
    const std::string before = muteStates();
    press("Hud/SettingButton");
    EXPECT_TRUE(popup->settingPopUpEnabled);
    EXPECT_EQ(run.runtime.scene().time().timeScale(), 0);
    EXPECT_TRUE(run.object("Settings/Card").activeSelf());
    EXPECT_FALSE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);
    EXPECT_FALSE(source("Fan").isPlaying()) << "effects pause while the popup is open";
    press("Settings/Card/Close");
    EXPECT_EQ(muteStates(), before);
    EXPECT_EQ(GameManager::soundState, c.sound);
    EXPECT_EQ(GameManager::musicState, c.music);
    EXPECT_EQ(run.runtime.scene().time().timeScale(), 1);
    EXPECT_FALSE(run.object("Settings/Card").activeSelf());
    EXPECT_TRUE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(source("Fan").isPlaying()) << "resumed, and heard only with sound on";
  }
}

TEST_F(SettingScriptTest, SoundOffAndOnAgainKeepsTheLoopAndTheInstrumentSilentUntilTheyMayPlay) {
  load("flow_settings");
  press("Hud/SettingButton");
  press("Settings/Card/Sound");
  EXPECT_FALSE(GameManager::soundState);
  // Switching sound off reaches the effects, the instrument and the manager's loop, but neither
  // the music nor the button sounds.
  for (const char* path : {"Fan", "Cello", "SoundManager/Effects", "SoundManager/Loop"})
    EXPECT_TRUE(muted(path)) << path;
  EXPECT_FALSE(muted("BGMusic"));
  EXPECT_FALSE(muted("SoundManager/Buttons"));

  press("Settings/Card/Sound");
  EXPECT_TRUE(GameManager::soundState);
  EXPECT_FALSE(muted("Fan"));
  EXPECT_FALSE(muted("SoundManager/Effects"));
  EXPECT_TRUE(muted("SoundManager/Loop")) << "the loop waits for the popup to close";
  EXPECT_TRUE(muted("Cello")) << "an instrument stays muted when sound comes back";
  // One chime in all, although the setting button and the sound button have been pressed three
  // times between them.
  EXPECT_EQ(run.soundsPlayed("audio_chime.wav"), 1);

  press("Settings/Card/Close");
  EXPECT_FALSE(muted("SoundManager/Loop"));
  EXPECT_TRUE(muted("Cello"));
}

TEST_F(SettingScriptTest, MusicMutedInOnePlaceStaysMutedInTheNext) {
  load("flow_settings");
  press("Hud/SettingButton");
  press("Settings/Card/Music");
  EXPECT_TRUE(muted("BGMusic"));
  EXPECT_TRUE(muted("PlaceMusic"));
  EXPECT_FALSE(muted("Fan"));
  press("Settings/Card/Close");

  // Loads through run and not through the fixture's load(), so popup isn't fetched again; the rest
  // of the test reaches everything by path. The music setting carries over because it is static.
  run.load("flow_settings");
  // The new place's popup applies the settings before its first frame is played.
  run.runtime.tick();
  EXPECT_TRUE(muted("BGMusic"));
  EXPECT_TRUE(muted("PlaceMusic"));
  EXPECT_FALSE(muted("Fan"));

  press("Hud/SettingButton");
  press("Settings/Card/Music");
  EXPECT_FALSE(muted("BGMusic"));
  EXPECT_FALSE(muted("PlaceMusic"));
  EXPECT_TRUE(GameManager::musicState);
}

TEST_F(SettingScriptTest, TheSliderLayoutSetsTheVolumes) {
  // Two different volumes, set before the load, so that a mix-up of sound and music would show.
  // The manager's effects source stays at 1.0 and doesn't take the 0.3.
  GameManager::soundValue = 0.3f;
  GameManager::musicValue = 0.6f;
  load("flow_settings_slider");
  EXPECT_FLOAT_EQ(source("Fan").volume(), 0.3f);
  EXPECT_FLOAT_EQ(source("Cello").volume(), 0.3f);
  EXPECT_FLOAT_EQ(source("BGMusic").volume(), 0.6f);
  EXPECT_FLOAT_EQ(source("SoundManager/Effects").volume(), 1.0f);
  EXPECT_FLOAT_EQ(run.component<Slider>("Settings/Card/SoundSlider").value, 0.3f);
  EXPECT_FLOAT_EQ(run.component<Slider>("Settings/Card/MusicSlider").value, 0.6f);

  press("Hud/SettingButton");
  run.component<Slider>("Settings/Card/MusicSlider").setValue(0.2f);
  EXPECT_FLOAT_EQ(source("BGMusic").volume(), 0.2f) << "music follows its slider at once";
  // The slider now stands at 0.5 while Fan keeps 0.3; closing the popup is what carries the new
  // value to the source.
  run.component<Slider>("Settings/Card/SoundSlider").setValue(0.5f);
  EXPECT_FLOAT_EQ(source("Fan").volume(), 0.3f) << "sound waits for the popup to close";
  press("Settings/Card/Close");
  EXPECT_FLOAT_EQ(source("Fan").volume(), 0.5f);
  EXPECT_FLOAT_EQ(source("BGMusic").volume(), 0.2f);
  EXPECT_FLOAT_EQ(GameManager::musicValue, 0.2f);
}

TEST_F(SettingScriptTest, TheBackKeyOpensAndClosesThePopupInAPlace) {
  load("flow_settings");
  // The same key does both jobs: with the popup closed it opens it and stops time at scale 0, with
  // it open it closes it and sets the scale back to 1.
  pressBackKey(run.runtime);
  EXPECT_TRUE(popup->settingPopUpEnabled);
  EXPECT_EQ(run.runtime.scene().time().timeScale(), 0);
  pressBackKey(run.runtime);
  EXPECT_FALSE(popup->settingPopUpEnabled);
  EXPECT_EQ(run.runtime.scene().time().timeScale(), 1);
}

TEST_F(SettingScriptTest, VibrationIsFeltOnlyWhenSwitchedOn) {
  load("flow_settings");
  press("Hud/SettingButton");
  // Vibration starts out allowed, so the first press switches it off and must not be felt; the
  // second switches it on and gives the single vibration counted below.
  press("Settings/Card/Vibrate");
  EXPECT_TRUE(GameManager::disableVibration);
  EXPECT_EQ(run.runtime.device().vibrations(), 0);
  press("Settings/Card/Vibrate");
  EXPECT_FALSE(GameManager::disableVibration);
  EXPECT_EQ(run.runtime.device().vibrations(), 1);
}

TEST_F(SettingScriptTest, HomeArmsTheInterstitialOnlyOnlineWithTheOptionSet) {
  struct Case {
    bool showAds, offline, armed;
  };
  // Only the first row arms the flag: the option alone isn't enough when offline, and being online
  // isn't enough without the option.
  for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(std::string(c.showAds ? "option set" : "option unset") +
                 (c.offline ? ", offline" : ", online"));
    load("flow_settings");
    run.runtime.device().setOffline(c.offline);
    // Has to follow load(), which is what points popup at this place's script, and come before
    // Home is pressed.
    popup->showAds = c.showAds;
    press("Hud/SettingButton");
    press("Settings/Card/Home");
    EXPECT_EQ(GameManager::showAdsOnHome, c.armed);
    // Home sets time running again though Close was never pressed, and leaves the popup's buttons
    // no longer interactable.
    EXPECT_EQ(run.runtime.scene().time().timeScale(), 1);
    EXPECT_FALSE(run.component<Button>("Settings/Card/Close").interactable);
    EXPECT_FALSE(run.component<Button>("Settings/Card/Sound").interactable);
  }
}

}  // namespace
}  // namespace playtown
