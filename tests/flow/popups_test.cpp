// The small popups on one small place (flow_popups): a counter-based rate-us popup over a dimmer,
// the exit popup, three world buttons sending to a probe, two slide-in panels and the gate.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/interactable.h"
#include "flow/exit_pop_up.h"
#include "flow/grown_ups_gate.h"
#include "flow/rate_us_script.h"
#include "flow/ui_slide_in.h"
#include "flow_run.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

using testing::FlowRun;
using testing::journal;

// Each test gets its own run on the fixture scenes. The helpers start the place, count reports and
// answer the gate without going through its buttons.
class PopupsTest : public ::testing::Test {
 protected:
  // The counter is static and outlives a run, so it is set before and after every test; otherwise
  // the result would depend on test order. It holds the starts still to pass: with 2, two go by
  // and the third offers the popup.
  PopupsTest() { RateUsScript::iterationCounter = 2; }
  ~PopupsTest() override { RateUsScript::iterationCounter = 2; }

  // One start of the place; true when the rate-us popup was shown after its dimming.
  bool startOffersRateUs() {
    // Loading the place again counts as another start within the same run, so several calls in a
    // row play several starts.
    run.load("flow_popups");
    run.runtime.tick();
    run.runtime.runSeconds(0.6);
    return run.object("Canvas/RatePanel").activeSelf();
  }
  bool paused() { return GameManager::instance->gamePaused; }
  // Compares the value as well as the key, because the main menu's own rating button reports under
  // the same key. The count comes first so that at() is not asked for a missing key.
  int rateUsReports() {
    int n = 0;
    for (const AnalyticsEvent& e : run.runtime.analytics().history())
      n +=
          e.params.count("RateUs") && e.params.at("RateUs") == Value("Rate Us Button Clicked On Ratus PopUp");
    return n;
  }
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
  // calling test carries on.
  void passGate() {
    ASSERT_TRUE(GrownUpsGate::instance->isOpen());
    GrownUpsGate::instance->AnswerPressed(GrownUpsGate::instance->rightButton());
  }
  // Takes the answer after the right one, wrapping from 3 to 0, so it is wrong wherever the right
  // one sits.
  void failGate() {
    ASSERT_TRUE(GrownUpsGate::instance->isOpen());
    GrownUpsGate::instance->AnswerPressed((GrownUpsGate::instance->rightButton() + 1) % 4);
  }

  FlowRun run{playtown::testing::fixtureOptions()};
};

// Follows the counter through a full round: from 2 it offers on the third start, and putting it
// off restarts it so that four starts pass and the fifth offers again.
TEST_F(PopupsTest, RateUsIsOfferedOnTheThirdStartThenOnTheFifthAfterRateLater) {
  EXPECT_FALSE(startOffersRateUs());
  EXPECT_FALSE(startOffersRateUs());
  ASSERT_TRUE(startOffersRateUs());
  EXPECT_TRUE(paused());
  EXPECT_EQ(run.runtime.scene().time().timeScale(), 0);
  // Pausing alone is not enough: objects in the place must also refuse to be dragged while the
  // popup is up, and accept it again afterwards.
  EXPECT_FALSE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);
  EXPECT_FLOAT_EQ(run.component<Image>("Canvas/Dimmer").color.a, 0.5f);

  RateUsScript::instance->WillRateUsLaterButton();
  EXPECT_FALSE(paused());
  EXPECT_FALSE(run.object("Canvas/RatePanel").activeSelf());
  EXPECT_EQ(run.runtime.scene().time().timeScale(), 1);
  EXPECT_TRUE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);
  for (int start = 1; start <= 4; ++start) EXPECT_FALSE(startOffersRateUs()) << "start " << start;
  EXPECT_TRUE(startOffersRateUs()) << "the fifth start";
  EXPECT_TRUE(run.runtime.device().openedUrls().empty());
}

TEST_F(PopupsTest, RatedOrOfflineTheRateUsPopupDoesNothingAtAll) {
  for (const char* why : {"rated", "offline"}) {
    SCOPED_TRACE(why);
    // At 0 the next start would offer the popup, so only the rating or the missing connection can
    // hold it back.
    RateUsScript::iterationCounter = 0;
    // The comparison stores 1 for "rated" and 0 for "offline". The second pass thereby clears the
    // first one's rating and tests the lost connection alone.
    run.runtime.preferences().setInt(RateUsScript::kRatedKey, std::string(why) == "rated");
    run.runtime.device().setOffline(std::string(why) == "offline");
    EXPECT_FALSE(startOffersRateUs());
    EXPECT_FALSE(paused());
    EXPECT_FLOAT_EQ(run.component<Image>("Canvas/Dimmer").color.a, 0);
    EXPECT_TRUE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);
    EXPECT_EQ(RateUsScript::iterationCounter, 0) << "the count is not restarted";
  }
}

TEST_F(PopupsTest, RatingOpensTheStorePageOnlyPastTheGate) {
  RateUsScript::iterationCounter = 0;
  ASSERT_TRUE(startOffersRateUs());
  RateUsScript::instance->rateUsButton();
  failGate();
  EXPECT_TRUE(run.runtime.device().openedUrls().empty());
  EXPECT_EQ(run.runtime.preferences().getInt(RateUsScript::kRatedKey), 0);
  EXPECT_EQ(rateUsReports(), 0);
  EXPECT_TRUE(run.object("Canvas/RatePanel").activeSelf()) << "the popup still asks";
  // After a wrong answer the popup is still open, so dragging has to stay blocked until it closes.
  EXPECT_FALSE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);

  RateUsScript::instance->rateUsButton();
  passGate();
  ASSERT_EQ(run.runtime.device().openedUrls().size(), 1u);
  EXPECT_EQ(run.runtime.device().openedUrls()[0],
            "https://play.google.com/store/apps/details?id=" + run.runtime.device().appIdentifier());
  EXPECT_EQ(run.runtime.preferences().getInt(RateUsScript::kRatedKey), 1);
  EXPECT_EQ(rateUsReports(), 1);
  EXPECT_FALSE(run.object("Canvas/RatePanel").activeSelf());
  EXPECT_FALSE(paused());
  EXPECT_TRUE(run.object("Mia").getComponent<Interactable>()->isAllowToDrag);
}

TEST_F(PopupsTest, TheExitPopupIgnoresASecondPressAndQuitsOnlyPastTheGate) {
  run.load("flow_popups");
  run.runtime.tick();
  // Fetched after the load, because the instance belongs to the scene that has just been started.
  ExitPopUp* exit = ExitPopUp::instance.get();
  EXPECT_FALSE(run.object("Canvas/ExitPanel").activeSelf());
  exit->ExitBtn();
  exit->ExitBtn();
  // The log line is written once for two presses, which shows that the second one returned without
  // doing anything.
  EXPECT_EQ(run.logged("Exit Button Pressed"), 1);
  EXPECT_TRUE(run.object("Canvas/ExitPanel").activeSelf());
  EXPECT_FALSE(run.object("Canvas/ExitButton").activeSelf());
  EXPECT_FALSE(run.object("Canvas/MoreGames").activeSelf());

  exit->YesButton();
  failGate();
  EXPECT_FALSE(run.runtime.device().quitRequested());
  // No must bring back both buttons hidden on opening, or the player could not open the popup
  // again.
  exit->NoButton();
  EXPECT_FALSE(run.object("Canvas/ExitPanel").activeSelf());
  EXPECT_TRUE(run.object("Canvas/ExitButton").activeSelf());
  EXPECT_TRUE(run.object("Canvas/MoreGames").activeSelf());

  exit->ExitBtn();
  exit->YesButton();
  passGate();
  EXPECT_TRUE(run.runtime.device().quitRequested());
}

// Minus one stands for no argument, so zero has to be sent like any other number: Ping0 and not
// plain Ping.
TEST_F(PopupsTest, AWorldButtonSendsItsArgumentUnlessItIsMinusOne) {
  run.load("flow_popups");
  run.runtime.tick();
  struct Case {
    const char* button;
    const char* heard;
  };
  for (Case c :
       {Case{"NoArgument", "Target:Ping"}, Case{"Zero", "Target:Ping0"}, Case{"Seven", "Target:Ping7"}}) {
    SCOPED_TRACE(c.button);
    // The journal is shared by all cases, so it is emptied before each tap; the size check then
    // also catches a message sent twice.
    journal().clear();
    EXPECT_EQ(run.play(std::string(R"([{"tap": ")") + c.button + R"("}])"), "");
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0], c.heard);
  }
}

TEST_F(PopupsTest, PanelsGlideInEasedAndOnlyVerticalOnesLeaveOnClose) {
  run.load("flow_popups");
  RectTransform& bottom = run.component<RectTransform>("Canvas/Bottom");
  RectTransform& left = run.component<RectTransform>("Canvas/Left");
  // Enabled at load: one screen away, then a fixed eased fraction (0.25 -> 0.15625) of the rest.
  EXPECT_FLOAT_EQ(bottom.anchoredPosition.y, 40 - 720);
  // On a screen of 1280 x 720 the starting points are 30 - 1280 = -1250 here and 40 - 720 = -680
  // for the bottom panel.
  EXPECT_FLOAT_EQ(left.anchoredPosition.x, 30 - 1280);
  run.runtime.tick();
  // The fraction is 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625. The first frame covers 112.5 of 720 to
  // reach -567.5, and 200 of 1280 to reach -1050.
  EXPECT_NEAR(bottom.anchoredPosition.y, -680 + 720 * 0.15625f, 1e-3);
  EXPECT_NEAR(left.anchoredPosition.x, -1250 + 1280 * 0.15625f, 1e-3);
  float previousStep = 720 * 0.15625f;
  float previous = bottom.anchoredPosition.y;
  run.runtime.tick();
  // The second step takes the same fraction of the 607.5 that remain, about 94.9 and so less than
  // 112.5.
  EXPECT_LT(bottom.anchoredPosition.y - previous, previousStep) << "it slows near its rest";
  run.runtime.runSeconds(2);
  EXPECT_NEAR(bottom.anchoredPosition.y, 40, 0.01);
  EXPECT_NEAR(left.anchoredPosition.x, 30, 0.01);

  run.component<UI_SlideIn>("Canvas/Bottom").CloseWindow();
  run.component<UI_SlideIn>("Canvas/Left").CloseWindow();
  run.runtime.runSeconds(2);
  // The vertical panel leaves for 1.25 * 720 = 900, beyond the top, and not back to -680 where it
  // came from. The horizontal one keeps its rest position.
  EXPECT_NEAR(bottom.anchoredPosition.y, 1.25f * 720, 0.01);
  EXPECT_NEAR(left.anchoredPosition.x, 30, 0.01);
  EXPECT_FLOAT_EQ(left.anchoredPosition.y, 0);
}

}  // namespace
}  // namespace playtown
