/*
 * Runs the in-house ad backend behind AdsService in a full Runtime and checks the listener events,
 * the objects in the scene, the time scale and the sound log. The fixture installs the backend,
 * and its loaded() helper brings an ad to the ready state with a listener attached. Each test then
 * shows the ad, advances the runtime and looks at the result. Loading, closing and hiding finish
 * over frames, so frames must run between a request and its assertion.
 */
#include "platform/ads/house_ads_backend.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/host.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"

namespace playtown {
namespace {

class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() {
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    runtime_.emplace(options);
    addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    ads_ = runtime_->system<AdsService>();
    // The raw pointer is taken before the move, because the service owns the backend afterwards.
    // The tests need it to call closeCard(), which they reach on the backend and not through
    // AdsService.
    auto backend = std::make_unique<HouseAdsBackend>(runtime_->assets());
    house_ = backend.get();
    ads_->setBackend(std::move(backend));
    ads_->setPauseOnBackground(true);
  }
  // Creates an ad, subscribes before loading so that "loaded" is recorded too, and returns once it
  // is ready. The callbacks hold heard by reference, so that vector must outlive any event the ad
  // can still send.
  AdId loaded(AdKind kind, std::vector<std::string>& heard) {
    AdId id = ads_->create(kind, "house");
    AdListener l;
    l.loaded = [&heard] { heard.push_back("loaded"); };
    l.opening = [&heard] { heard.push_back("opening"); };
    l.earnedReward = [&heard] { heard.push_back("earned"); };
    l.closed = [&heard] { heard.push_back("closed"); };
    l.failedToShow = [&heard](const std::string&) { heard.push_back("failedToShow"); };
    ads_->subscribe(id, l);
    ads_->load(id, {});
    // Loading must not finish inside load(); readiness comes only after frames have run, here with
    // two to spare beyond kLoadFrames.
    EXPECT_FALSE(ads_->isLoaded(id));
    runtime_->runFrames(HouseAdsBackend::kLoadFrames + 2);
    EXPECT_TRUE(ads_->isLoaded(id));
    return id;
  }
  // The card's sounds heard so far, with "(muted)" after a muted one.
  std::vector<std::string> heardSounds() {
    std::vector<std::string> out;
    // The log keeps growing for the life of the runtime, so the result covers earlier cards as
    // well as the current one.
    for (const SoundLogEntry& entry : runtime_->system<AudioSystem>()->soundLog())
      if (entry.source == "HouseAdSound") out.push_back(entry.clip + (entry.muted ? " (muted)" : ""));
    return out;
  }
  // Gives null when no card is up, which the tests use to tell that a card is gone.
  SceneObject* card(const char* path) { return runtime_->scene().find(std::string("HouseAd/") + path); }

  // Optional so that the runtime can be built in the constructor body, after its options are
  // filled in. The two pointers below are borrowed from it.
  std::optional<Runtime> runtime_;
  AdsService* ads_ = nullptr;
  HouseAdsBackend* house_ = nullptr;
};

TEST_F(HouseAdsTest, ARewardedCardEarnsOnlyWhenItsRingIsFull) {
  struct Case {
    // Seconds from the first shown frame to the close. 4.9 and 5.2 sit on either side of the
    // moment the ring fills, so only the last case hears "earned", and hears it before "closed".
    double closeAfter;
    std::vector<std::string> heard;
  } cases[] = {
      {2.0, {"loaded", "opening", "closed"}},
      {4.9, {"loaded", "opening", "closed"}},
      {5.2, {"loaded", "opening", "earned", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closeAfter);
    std::vector<std::string> heard;
    AdId id = loaded(AdKind::Rewarded, heard);
    ads_->show(id);
    runtime_->runFrames(1);
    // Game time stands still under the card, yet the 5.2 second case still earns, so the ring
    // can't be counting scaled time.
    EXPECT_FLOAT_EQ(runtime_->scene().time().timeScale(), 0);
    runtime_->runSeconds(c.closeAfter);
    ASSERT_NE(card("Close"), nullptr);
    // The close button is already there at 2.0 seconds: leaving early is allowed and costs only
    // the reward.
    EXPECT_TRUE(card("Close")->activeSelf());
    house_->closeCard();
    runtime_->runFrames(2);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(card("Close"), nullptr);
    EXPECT_FLOAT_EQ(runtime_->scene().time().timeScale(), 1);
    // Removes the ad while heard is still alive, and leaves the next case to start with a new one.
    ads_->destroy(id);
  }
}

TEST_F(HouseAdsTest, AnInterstitialGetsItsCloseButtonAfterOneAndAHalfSeconds) {
  std::vector<std::string> heard;
  AdId id = loaded(AdKind::Interstitial, heard);
  ads_->show(id);
  runtime_->runSeconds(1.4);
  // The button object exists from the start and is merely inactive, so the test checks for null
  // first and then for its state. 1.4 seconds falls before the switch, and 1.4 + 0.2 = 1.6 falls
  // after it.
  ASSERT_NE(card("Close"), nullptr);
  EXPECT_FALSE(card("Close")->activeSelf());
  runtime_->runSeconds(0.2);
  EXPECT_TRUE(card("Close")->activeSelf());
  EXPECT_FALSE(ads_->isLoaded(id));  // a card shows once
  // The first card is still open here, so the refused second show adds "failedToShow" without
  // another "opening" or a "closed".
  ads_->show(id);
  runtime_->runFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "failedToShow"}));
}

TEST_F(HouseAdsTest, TheBannerStripShowsAndHides) {
  std::vector<std::string> heard;
  AdId id = loaded(AdKind::Banner, heard);
  ads_->show(id);
  runtime_->runFrames(1);
  // The banner has its own root object, apart from the "HouseAd" one that card() searches.
  EXPECT_NE(runtime_->scene().find("HouseBanner/Strip"), nullptr);
  ads_->hide(id);
  runtime_->runFrames(2);
  EXPECT_EQ(runtime_->scene().find("HouseBanner/Strip"), nullptr);
}

TEST_F(HouseAdsTest, EveryStepOfACardIsHeardAndAMutedGameKeepsItSilent) {
  struct Case {
    const char* name;
    AdKind kind;
    // Total seconds on screen, including the 0.5 that pass before the optional tap.
    double closeAfter;
    bool muted;
    bool tappedBeforeItCanClose;  // a tap on the picture while there is no close yet
    std::vector<std::string> sounds;
  } cases[] = {
      {"interstitial", AdKind::Interstitial, 2.0, false, false, {"ad_card_open.wav", "ad_card_close.wav"}},
      {"interstitial tapped early",
       AdKind::Interstitial,
       2.0,
       false,
       true,
       {"ad_card_open.wav", "ad_card_tap.wav", "ad_card_close.wav"}},
      {"video closed early", AdKind::Rewarded, 3.0, false, false, {"ad_card_open.wav", "ad_card_close.wav"}},
      {"video to the end",
       AdKind::Rewarded,
       5.5,
       false,
       false,
       {"ad_card_open.wav", "ad_ring_full.wav", "ad_card_close.wav", "ad_reward.wav"}},
      {"video, game muted",
       AdKind::Rewarded,
       5.5,
       true,
       false,
       {"ad_card_open.wav (muted)", "ad_ring_full.wav (muted)", "ad_card_close.wav (muted)",
        "ad_reward.wav (muted)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heard;
    AdId id = loaded(c.kind, heard);
    // Marks where this case begins in the shared log. If the first case logged two sounds, the
    // second is compared from index 2 on.
    std::size_t before = heardSounds().size();
    // Set in every case, muted or not, so the setting can't carry over from the case before.
    ads_->setApplicationMuted(c.muted);
    ads_->show(id);
    runtime_->runSeconds(0.5);
    // At 0.5 seconds an interstitial has no active close button yet, so the press makes the tap
    // sound and leaves the card open for the later close.
    if (c.tappedBeforeItCanClose) card("Card")->getComponent<Button>()->press();
    runtime_->runSeconds(c.closeAfter - 0.5);
    house_->closeCard();
    runtime_->runFrames(2);
    std::vector<std::string> sounds = heardSounds();
    // Muted sounds are still logged, with their flag set, so a muted case expects the same clips
    // in the same order. The reward sound comes after the close sound, although the listener hears
    // "earned" before "closed".
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<std::ptrdiff_t>(before), sounds.end()),
              c.sounds);
    ads_->destroy(id);
  }
  // The sound object outlives the cards, so the close and the reward are heard to their end.
  EXPECT_NE(runtime_->scene().find("HouseAdSound"), nullptr);
}

}  // namespace
}  // namespace playtown
