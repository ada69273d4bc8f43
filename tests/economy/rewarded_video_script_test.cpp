/*
 * Plays the offer of a rewarded video from the button, through the question popup and the ad
 * backend, to the coins kept in the preferences. Pressing the button opens the question, and
 * answering Yes starts the ad; a test that sets the backend's plan does so before the place opens.
 * Results are read from outside the script: the active popups, the stored coins, the analytics
 * history and the log.
 */
#include "economy/rewarded_video_script.h"

#include <gtest/gtest.h>

#include "core/analytics_sender.h"
#include "core/enable_disable_items.h"
#include "economy/ads_fixture.h"
#include "economy/coin_collection_system.h"
#include "platform/ui/rect_transform.h"

namespace playtown::testing {
namespace {

// The manager is started on the menu (consent already given), then the place opens.
class RewardedVideoScriptTest : public AdsTest {
 protected:
  void openPlace() {
    rt().preferences().setInt("Consent", 1);
    load("MainMenu");
    frames(3);
    load("ads_place");
    frames(2);
    logSink().clear();
  }
  RewardedVideoScript& video() { return *at("Video").getComponent<RewardedVideoScript>(); }
  Vec2 anchored() { return at("Hud/RewardedVideoButton").getComponent<RectTransform>()->anchoredPosition; }
  int stored() { return rt().preferences().getInt("CurrentCoinAmount"); }
  // Collects parameter names, not event names, in history order, so the expected lists also fix
  // the sequence: RewardedAdShown has to come before RewardGiven.
  std::vector<std::string> adReports() {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : rt().analytics().history())
      for (const auto& [name, text] : e.params) out.push_back(name);
    return out;
  }
};

TEST_F(RewardedVideoScriptTest, EachOutcomeShowsItsPopupAndTheRewardComesOnce) {
  struct Case {
    const char* name;
    bool online;
    bool fill;
    bool closeAfterReward;
    const char* popupAfter;  // the popup open at the end
    int coins;
    std::vector<std::string> reports;
  } cases[] = {
      {"no network", false, true, true, "Hud/NoInternet", 0, {}},
      {"no video loaded", true, false, true, "Hud/NotAvailable", 0, {"RewardedAdShown", "RewardedAdFailed"}},
      {"closed before the reward", true, true, false, "Hud/Question", 0, {"RewardedAdShown"}},
      {"watched to the end", true, true, true, nullptr, 30, {"RewardedAdShown", "RewardGiven"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    AnalyticsSender::Attachment reports(rt());
    backend_->plan(AdKind::Rewarded).fill = c.fill;
    backend_->plan(AdKind::Rewarded).closeAfterReward = c.closeAfterReward;
    openPlace();
    int before = stored();
    video().VideoAdButtonPressed();
    EXPECT_FALSE(at("Hud/RewardedVideoButton").activeSelf());
    EXPECT_TRUE(at("Hud/Question").activeSelf());
    // Set between the press and the answer: the question opens in the offline case too, and
    // NoInternet takes its place only after Yes.
    setOnline(c.online);
    video().YesPressed();
    frames(5);
    // A null popupAfter makes the right side false before any string is compared with it, so a
    // video watched to the end must leave all three closed.
    for (const char* popup : {"Hud/Question", "Hud/NoInternet", "Hud/NotAvailable"})
      EXPECT_EQ(at(popup).activeSelf(), c.popupAfter && std::string(popup) == c.popupAfter) << popup;
    EXPECT_EQ(stored() - before, c.coins);
    EXPECT_EQ(adReports(), c.reports);
    EXPECT_FLOAT_EQ(timeScale(), 1);  // the card paused the game only while it was open
  }
}

TEST_F(RewardedVideoScriptTest, AfterARewardTheButtonStaysHiddenWhenTheItemsComeBack) {
  openPlace();
  video().VideoAdButtonPressed();
  video().YesPressed();
  frames(5);
  EnableDisableItems::instance->EnableInteractiveItems();  // what the wallet's fade-out does
  EXPECT_FALSE(at("Hud/RewardedVideoButton").activeSelf());
}

TEST_F(RewardedVideoScriptTest, AnsweringNoShowsTheButtonWhereItHasDriftedTo) {
  openPlace();
  video().VideoAdButtonPressed();
  rt().runSeconds(1);
  // The button is hidden by now, yet its position must have moved. No frame runs between this
  // reading and the later one, so the two can match exactly.
  Vec2 drifted = anchored();
  video().NoPressed();
  EXPECT_TRUE(at("Hud/RewardedVideoButton").activeSelf());
  EXPECT_FALSE(at("Hud/Question").activeSelf());
  EXPECT_EQ(anchored(), drifted);
  EXPECT_NE(drifted, Vec2{});
}

TEST_F(RewardedVideoScriptTest, ARectangleOfOnePointHoldsTheButtonThere) {
  openPlace();
  // Equal limits leave a single possible target. Any target picked earlier came from the old
  // limits, so GetNewPosition() has to choose again.
  video().minX = video().maxX = 1.5f;
  video().minY = video().maxY = -0.5f;
  video().GetNewPosition();
  rt().runSeconds(20);
  EXPECT_EQ(anchored(), (Vec2{1.5f, -0.5f}));
  EXPECT_EQ(video().target().x, 1.5f);
  EXPECT_EQ(video().target().y, -0.5f);
}

// The card can still be open when the place closes behind it; the coins are not lost.
TEST_F(RewardedVideoScriptTest, ARewardEarnedAfterThePlaceClosedStillReachesTheBalance) {
  // Keeps the card up until the test closes it by hand, which leaves time to load another scene in
  // between.
  backend_->plan(AdKind::Rewarded).showFrames = -1;
  openPlace();
  int before = stored();
  video().VideoAdButtonPressed();
  video().YesPressed();
  frames(2);
  load("ads_other");
  frames(1);
  backend_->close(MobAdsNetwork::rewardedAd, true);
  frames(3);
  EXPECT_EQ(stored(), before + 30);
  EXPECT_TRUE(logged("RewardedAdClosed event received"));
}

}  // namespace
}  // namespace playtown::testing
