/*
 * Checks that AdsService holds back what a backend posts until the scene ticks, and then passes it
 * to the listener of the ad concerned. The fake backend answers mostly from short-lived threads,
 * the service is registered with a scene as a system, and the scene's time scale shows whether a
 * full-screen ad has paused the game.
 */
#include "platform/ads/ads_service.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/scene.h"

namespace playtown {
namespace {

// A backend whose answers come from a thread of its own, as a phone SDK's do.
class ThreadedBackend : public AdsBackend {
 public:
  std::string name() const override { return "threaded"; }
  void initialize() override {
    // Joined at once, so the event has been posted before the call returns. A test can then rely
    // on the answer waiting in the service, with no race to allow for.
    std::thread([this] { post(0, AdEvent::Initialized); }).join();
  }
  void create(AdId, AdKind, const std::string&) override {}
  void load(AdId id, const AdRequest&) override {
    std::thread([this, id] { post(id, AdEvent::Loaded); }).join();
  }
  bool isLoaded(AdId) const override { return true; }
  void show(AdId id) override {
    std::thread([this, id] {
      post(id, AdEvent::Opening);
      post(id, AdEvent::EarnedReward);
    }).join();
  }
  void destroy(AdId) override {}
  void closeFromTheSdk(AdId id) { post(id, AdEvent::Closed); }
};

class AdsServiceTest : public ::testing::Test {
 protected:
  AdsServiceTest() {
    auto backend = std::make_unique<ThreadedBackend>();
    // Taken before the move hands ownership to the service; the pointer is good for as long as the
    // service holds the backend.
    backend_ = backend.get();
    service_ = std::make_unique<AdsService>(std::move(backend));
    scene_.addSystem(*service_);
  }
  Scene scene_;
  ThreadedBackend* backend_;
  std::unique_ptr<AdsService> service_;
};

TEST_F(AdsServiceTest, AnswersFromAnotherThreadArriveOnlyWhenTheFrameDrainsThem) {
  std::vector<std::string> heard;
  service_->initialize([&] { heard.push_back("initialized"); });
  AdId ad = service_->create(AdKind::Rewarded, "unit");
  AdListener listener;
  listener.loaded = [&] { heard.push_back("loaded"); };
  service_->subscribe(ad, listener);
  service_->load(ad, {{"game"}, {{"npa", "1"}}});
  EXPECT_TRUE(heard.empty());
  scene_.tick(1.0f / 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "loaded"}));
  // The four calls made on the service above leave three records, with load as the last.
  ASSERT_EQ(service_->calls().size(), 3u);
  EXPECT_EQ(service_->calls()[2].operation, "load");
  EXPECT_EQ(service_->calls()[2].adUnit, "unit");
  EXPECT_EQ(service_->calls()[2].request.extras.at("npa"), "1");
}

TEST_F(AdsServiceTest, AFullScreenAdPausesTheGameUntilItClosesWhenAskedTo) {
  for (bool pauseOnBackground : {true, false}) {
    SCOPED_TRACE(pauseOnBackground);
    service_->setPauseOnBackground(pauseOnBackground);
    // A scale other than 1, so that restoring the earlier value can be told from resetting to 1.
    scene_.time().setTimeScale(0.75f);
    AdId ad = service_->create(AdKind::Interstitial, "unit");
    service_->show(ad);
    scene_.tick(1.0f / 60);
    EXPECT_FLOAT_EQ(scene_.time().timeScale(), pauseOnBackground ? 0 : 0.75f);
    backend_->closeFromTheSdk(ad);
    scene_.tick(1.0f / 60);
    EXPECT_FLOAT_EQ(scene_.time().timeScale(), 0.75f);
  }
}

TEST_F(AdsServiceTest, EventsOfADestroyedOrUnsubscribedAdGoNowhere) {
  int rewards = 0;
  AdId destroyed = service_->create(AdKind::Rewarded, "a");
  AdId unsubscribed = service_->create(AdKind::Rewarded, "b");
  AdListener listener;
  listener.earnedReward = [&] { ++rewards; };
  for (AdId id : {destroyed, unsubscribed}) service_->subscribe(id, listener);
  service_->show(destroyed);
  service_->show(unsubscribed);
  // The rewards were posted during show and are already waiting, so they must be dropped when the
  // tick comes to deliver them.
  service_->destroy(destroyed);
  service_->unsubscribe(unsubscribed);
  scene_.tick(1.0f / 60);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace playtown
