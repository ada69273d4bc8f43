/*
 * Plays the privacy page of the shipped main menu: the button brings up the grown-ups gate, and
 * only a right answer shows the page. The page displays the stored advertising choice and has a
 * button that flips it. The tests follow both through the visible text and the ConsentSet
 * preference, and check that no outside address is opened.
 */
#include "flow/privacy_facts_script.h"

#include <gtest/gtest.h>

#include "flow/flow_run.h"
#include "flow/grown_ups_gate.h"
#include "platform/ui/text.h"

namespace playtown {
namespace {

using testing::FlowRun;

// The menu's privacy button on the shipped menu, pressed as a parent's finger would, after the
// buttons have slid in.
class PrivacyFactsTest : public ::testing::Test {
 protected:
  PrivacyFactsTest() {
    run.load("MainMenu");
    run.runtime.runSeconds(1.5);
  }
  void pressPrivacyButton() { EXPECT_EQ(run.play(R"([{"tap": "Canvas/PPButton"}])"), ""); }
  // Answers through the gate itself, so it must be open already. A wrong answer is the right index
  // plus one, wrapping from 3 to 0.
  void answerGate(bool right) {
    ASSERT_TRUE(GrownUpsGate::instance->isOpen());
    int index = GrownUpsGate::instance->rightButton();
    GrownUpsGate::instance->AnswerPressed(right ? index : (index + 1) % 4);
  }
  // Asks for the whole chain of parents, since a page that is active under a hidden canvas would
  // not be seen.
  bool pageOpen() { return run.object("PrivacyCanvas/PrivacyPopUp").activeInHierarchy(); }
  std::string choice() { return run.component<Text>("PrivacyCanvas/PrivacyPopUp/Panel/Choice").text; }
  int consentSet() { return run.runtime.preferences().getInt("ConsentSet"); }

  FlowRun run;
};

TEST_F(PrivacyFactsTest, ThePageOpensOnlyPastTheGateAndOpensNothingOutside) {
  pressPrivacyButton();
  EXPECT_FALSE(pageOpen());
  answerGate(false);
  EXPECT_FALSE(pageOpen());
  // A wrong answer also closes the gate, so the next press has to open it afresh.
  EXPECT_FALSE(GrownUpsGate::instance->isOpen());

  pressPrivacyButton();
  answerGate(true);
  EXPECT_TRUE(pageOpen());
  // The page covers the menu: a tap on the play button below it starts nothing.
  EXPECT_EQ(run.play(R"([{"tap": "Canvas/PlayButton"}, {"wait": 3}])"), "");
  EXPECT_EQ(run.sceneName(), "MainMenu");
  EXPECT_TRUE(pageOpen());

  EXPECT_EQ(run.play(R"([{"tap": "PrivacyCanvas/PrivacyPopUp/Panel/CloseButton"}])"), "");
  EXPECT_FALSE(pageOpen());
  EXPECT_TRUE(run.runtime.device().openedUrls().empty());
  EXPECT_GE(run.soundsPlayed("button_tap.wav"), 2);
}

// The two cases mirror each other, so the button is shown to work as a switch in both directions.
// Each stores its starting value itself and does not lean on the case before.
TEST_F(PrivacyFactsTest, ThePageShowsTheChoiceAndItsButtonChangesIt) {
  struct Case {
    int storedBefore;
    const char* shownBefore;
    int storedAfter;
    const char* shownAfter;
  } cases[] = {
      {1, "Your choice now: personalised ads are allowed.", 0,
       "Your choice now: the same plain ads for everyone."},
      {0, "Your choice now: the same plain ads for everyone.", 1,
       "Your choice now: personalised ads are allowed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedBefore);
    run.runtime.preferences().setInt("ConsentSet", c.storedBefore);
    pressPrivacyButton();
    answerGate(true);
    EXPECT_EQ(choice(), c.shownBefore);
    EXPECT_EQ(run.play(R"([{"tap": "PrivacyCanvas/PrivacyPopUp/Panel/ChangeButton"}])"), "");
    EXPECT_EQ(consentSet(), c.storedAfter);
    EXPECT_EQ(choice(), c.shownAfter);
    // The page covers the menu, so it has to be closed before the next case can tap the privacy
    // button.
    run.component<PrivacyFactsScript>("PrivacyCanvas").CloseButtonPressed();
  }
}

}  // namespace
}  // namespace playtown
