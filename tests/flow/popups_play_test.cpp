// The pause popup, the exit popup and the gate played on the shipped scenes, as a child and a
// parent would: by pressing the buttons on the screen.
#include <gtest/gtest.h>

#include <string>

#include "flow/back_key.h"
#include "flow/grown_ups_gate.h"
#include "flow/scene_catalogue.h"
#include "flow/setting_script.h"
#include "flow_run.h"
#include "platform/audio/audio_source.h"

namespace playtown {
namespace {

using testing::FlowRun;

// Builds a one-press script for the given button path. The extra frame lets the press take effect
// before the caller looks at the result.
std::string press(const std::string& path) { return R"([{"press": ")" + path + R"("}, {"frames": 1}])"; }

// Each scene gets a fresh run, so a pause left behind by one cannot affect the next.
TEST(PopupsPlay, EveryShippedPlacePausesAndResumes) {
  for (const char* scene : {"2-BedRoomScene", kSelectionScene, kMainMenuScene}) {
    SCOPED_TRACE(scene);
    FlowRun run;
    run.load(scene);
    // Long enough for the menu's buttons to finish sliding in; before that its settings button
    // does not react.
    run.runtime.runSeconds(1.5);
    // The menu has its settings button on its own canvas, the other two scenes on a separate one.
    // Turning the name into a string makes this compare text and not pointers.
    EXPECT_EQ(run.play(press(std::string(scene) == kMainMenuScene ? "Canvas/SettingButton"
                                                                  : "PauseButtonCanvas/SettingButton")),
              "");
    EXPECT_TRUE(SettingScript::instance->settingPopUpEnabled);
    EXPECT_EQ(run.runtime.scene().time().timeScale(), 0);
    EXPECT_TRUE(run.object("PausePopUp/Card").activeSelf());
    // The time scale is 0 here, so this also shows that buttons and frames go on working while
    // game time stands still.
    EXPECT_EQ(run.play(press("PausePopUp/Card/Resume")), "");
    EXPECT_FALSE(SettingScript::instance->settingPopUpEnabled);
    EXPECT_EQ(run.runtime.scene().time().timeScale(), 1);
    EXPECT_FALSE(run.object("PausePopUp/Card").activeSelf());
  }
}

TEST(PopupsPlay, InTheBedroomSoundAndMusicSwitchTheirOwnSources) {
  FlowRun run;
  run.load("2-BedRoomScene");
  run.runtime.runSeconds(1.5);
  EXPECT_EQ(run.play(press("PauseButtonCanvas/SettingButton")), "");
  // Music is switched first and alone, so the effects source still being audible proves that the
  // two switches are separate.
  EXPECT_EQ(run.play(press("PausePopUp/Card/Music")), "");
  EXPECT_TRUE(run.component<AudioSource>("Music").muted());
  EXPECT_FALSE(run.component<AudioSource>("SoundManager/Effects").muted());
  EXPECT_EQ(run.play(press("PausePopUp/Card/Sound")), "");
  EXPECT_TRUE(run.component<AudioSource>("SoundManager/Effects").muted());
  EXPECT_TRUE(run.component<AudioSource>("WallClock").muted());
  EXPECT_FALSE(run.component<AudioSource>("SoundManager/Buttons").muted()) << "taps are still heard";
  EXPECT_EQ(run.play(press("PausePopUp/Card/Resume")), "");
  // Resuming closes the popup but must not undo the choices made in it.
  EXPECT_TRUE(run.component<AudioSource>("Music").muted());
  EXPECT_TRUE(run.component<AudioSource>("WallClock").muted());
}

TEST(PopupsPlay, TheMenusBackKeyOpensTheExitPopupAndOnlyAGrownUpQuits) {
  FlowRun run;
  run.load(kMainMenuScene);
  run.runtime.runSeconds(1.5);
  pressBackKey(run.runtime);
  EXPECT_TRUE(run.object("ExitPopUp/Card").activeSelf());
  EXPECT_EQ(run.play(press("ExitPopUp/Card/Yes")), "");
  ASSERT_TRUE(GrownUpsGate::instance->isOpen());
  const int wrong = (GrownUpsGate::instance->rightButton() + 1) % 4;
  EXPECT_EQ(run.play(press("GrownUpsGate/Panel/Card/A" + std::to_string(wrong))), "");
  EXPECT_FALSE(run.runtime.device().quitRequested());
  // A wrong answer must leave the exit popup usable, so the same button has to bring the gate up
  // again.
  EXPECT_EQ(run.play(press("ExitPopUp/Card/Yes")), "");
  const int right = GrownUpsGate::instance->rightButton();
  EXPECT_EQ(run.play(press("GrownUpsGate/Panel/Card/A" + std::to_string(right))), "");
  EXPECT_TRUE(run.runtime.device().quitRequested());
}

}  // namespace
}  // namespace playtown
