/*
 * Drives the advertising service from start to finished ad. InitializeAds waits for a connection
 * and starts the service, whose completion callback requests each kind of ad that is switched on;
 * from then on the service's events arrive in the Handle methods, which show, replace or give up
 * the ad. The ad handles are class-wide, while the wanted banner state, the rotation counter and
 * the rewarded callbacks belong to the instance. Ads are requested through CreateAdRequest, so the
 * stored consent is read again for every load.
 */
#include "economy/mob_ads_network.h"

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace playtown {

void MobAdsNetwork::describe(TypeBuilder<MobAdsNetwork>& t) {
  t.field("statusOfBanner", &MobAdsNetwork::statusOfBanner)
      .field("BannerID", &MobAdsNetwork::BannerID)
      .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
      .field("PackageName", &MobAdsNetwork::PackageName)
      .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
      .field("interstitialCounter", &MobAdsNetwork::interstitialCounter)
      .field("initialized", &MobAdsNetwork::initialized)
      .field("initializedCalled", &MobAdsNetwork::initializedCalled)
      .field("bannerUsed", &MobAdsNetwork::bannerUsed)
      .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
      .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
      .operation("InitializeAds", &MobAdsNetwork::InitializeAds)
      .operation("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
      .operation("showBanner", &MobAdsNetwork::showBanner)
      .operation("HideBanner", &MobAdsNetwork::HideBanner)
      .operation("RateUs", &MobAdsNetwork::RateUs);
}

// Only the handles are forgotten; the service is not told to destroy the ads behind them.
void MobAdsNetwork::reset() {
  instance = nullptr;
  bannerView = interstitial = rewardedAd = 0;
}

AdsService* MobAdsNetwork::ads() { return runtime().system<AdsService>(); }

bool MobAdsNetwork::online() { return runtime().device().isReachable(); }

void MobAdsNetwork::awake() {
  if (MobAdsNetwork* live = instance.get(); live && live != this) {
    // Marks this manager so that onEnable does nothing should it still run on the object being
    // destroyed. The live manager and its ads stay untouched.
    duplicate_ = true;
    scene().destroy(object());
    return;
  }
  // Only a root object can outlive its scene.
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  root->setKeepAlive(true);
  instance = this;
}

void MobAdsNetwork::onEnable() {
  // started_ limits the package name check to the first enabling, however often the component is
  // switched off and on.
  if (duplicate_ || started_) return;
  started_ = true;
  if (instance && instance->initialized) return;
  if (PackageName.empty())
    logError("Enter a valid package name in inspector view!");
  else
    logInfo("Package Name IS :" + PackageName);
}

// Returns before the service is ready: the ads are requested later, in completeInitialization.
// Calling it again after success does nothing, and calling it offline leads to a retry.
void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  if (!online()) {
    startSequence(retryLater());
    return;
  }
  AdsService* service = ads();
  if (!service) return;
  Preferences& store = runtime().preferences();
  // The choice is handed over before initialize, and only if one was stored, so a player who was
  // never asked is not reported as having refused. A stored 1 means consent; any other value means
  // none.
  if (store.hasKey("ConsentSet")) service->setMediationConsent(store.getInt("ConsentSet") == 1);
  // The callback may outlive this component, so it holds a Ref and checks it instead of capturing
  // the bare pointer.
  Ref<MobAdsNetwork> self(this);
  service->initialize([self] {
    if (MobAdsNetwork* manager = self.get()) manager->completeInitialization();
  });
  service->setPauseOnBackground(true);
}

// Keeps at most one retry waiting. With InitializeAds called offline at 0 s and again at 2 s, the
// second sequence finds initializedCalled set and ends, leaving a single attempt at 5 s.
Sequence MobAdsNetwork::retryLater() {
  if (initializedCalled) {
    co_await waitRealSeconds(0);
    co_return;
  }
  initializedCalled = true;
  co_await waitRealSeconds(5);
  // Must be cleared before the new attempt: if the device is still offline, InitializeAds starts
  // another retryLater, which would give up at once on finding the flag set.
  initializedCalled = false;
  InitializeAds();
}

void MobAdsNetwork::completeInitialization() {
  if (initialized) return;  // a second attempt that also completed
  initialized = true;
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  // Matches the unit requested above, so the rotation goes on with index 1.
  interstitialCounter = 0;
}

AdRequest MobAdsNetwork::CreateAdRequest() {
  AdRequest request;
  // Any stored value other than 1 adds npa=1, which asks for non-personalized ads; consent has to
  // be explicit to leave it out.
  request.keywords.push_back("game");
  // A string of its own, not the literal: GCC 12 warns (-Wrestrict) on assigning "1", wrongly.
  if (runtime().preferences().getInt("ConsentSet") != 1) request.extras["npa"] = std::string(1, '1');
  return request;
}

// Banner.

void MobAdsNetwork::loadBanner() {
  AdsService* service = ads();
  if (!service) return;
  if (bannerView) service->destroy(bannerView);
  bannerView = service->create(AdKind::Banner, BannerID);
  Ref<MobAdsNetwork> self(this);
  // Wraps a member function into a callback that looks the manager up again at each event and
  // drops the event if the manager is gone.
  auto with = [self](auto handler) {
    return [self, handler](auto&&... args) {
      if (MobAdsNetwork* manager = self.get()) (manager->*handler)(args...);
    };
  };
  // The handlers go by position: loaded, failed to load, opened, failed to show, reward, closed,
  // left the application. A banner leaves the fourth and fifth empty.
  service->subscribe(bannerView, {with(&MobAdsNetwork::HandleAdLoaded),
                                  with(&MobAdsNetwork::HandleAdFailedToLoad),
                                  with(&MobAdsNetwork::HandleAdOpened),
                                  {},
                                  {},
                                  with(&MobAdsNetwork::HandleAdClosed),
                                  with(&MobAdsNetwork::HandleAdLeftApplication)});
  service->load(bannerView, CreateAdRequest());
}

// Records the wish first, because the banner may not be there yet. Without one this just requests
// it, and HandleAdLoaded comes back here once it has arrived.
void MobAdsNetwork::showBanner() {
  statusOfBanner = BannerStatus::Show;
  if (!bannerView) {
    loadBanner();
    return;
  }
  if (initialized)
    if (AdsService* service = ads()) service->show(bannerView);
}

// A call made while the banner is still loading is not lost: the recorded status makes
// HandleAdLoaded hide it on arrival.
void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (initialized && bannerView)
    if (AdsService* service = ads()) service->hide(bannerView);
}

void MobAdsNetwork::HandleAdLoaded() {
  logInfo("HandleAdLoaded event received");
  if (statusOfBanner == BannerStatus::Hide)
    HideBanner();
  else
    showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
  logInfo("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() { logInfo("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { logInfo("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() { logInfo("HandleAdLeftApplication event received"); }

// Interstitial rotation.

void MobAdsNetwork::LoadInterstitial(std::int32_t index) {
  // An index outside the list falls back to the rotation, which either returns on an empty list or
  // passes a valid index, so the two overloads cannot call each other endlessly.
  if (index < 0 || static_cast<std::size_t>(index) >= InterstitialIds.size()) {
    LoadInterstitial();
    return;
  }
  AdsService* service = ads();
  if (!service) return;
  if (interstitial) service->destroy(interstitial);
  interstitial = service->create(AdKind::Interstitial, InterstitialIds[static_cast<std::size_t>(index)]);
  Ref<MobAdsNetwork> self(this);
  auto with = [self](auto handler) {
    return [self, handler](auto&&... args) {
      if (MobAdsNetwork* manager = self.get()) (manager->*handler)(args...);
    };
  };
  service->subscribe(interstitial, {with(&MobAdsNetwork::HandleInterstitialLoaded),
                                    with(&MobAdsNetwork::HandleInterstitialFailedToLoad),
                                    with(&MobAdsNetwork::HandleInterstitialOpened),
                                    {},
                                    {},
                                    with(&MobAdsNetwork::HandleInterstitialClosed),
                                    with(&MobAdsNetwork::HandleInterstitialLeftApplication)});
  service->load(interstitial, CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  // No ad units: nothing to rotate through, so nothing is requested.
  if (InterstitialIds.empty()) return;
  // Steps to the next unit and wraps round: with three units, 1 leads to 2, and 2 leads to 3,
  // which becomes 0. The starting value -1 gives 0, and the check for negatives covers other
  // values set through the registered field.
  ++interstitialCounter;
  if (interstitialCounter < 0 || static_cast<std::size_t>(interstitialCounter) >= InterstitialIds.size())
    interstitialCounter = 0;
  LoadInterstitial(interstitialCounter);
}

// Shows an ad only if one is ready. Otherwise this call shows nothing and requests the next unit
// for a later one, provided the device is online and the service initialized.
void MobAdsNetwork::ShowInterstitial() {
  AdsService* service = ads();
  if (service && interstitial && service->isLoaded(interstitial)) {
    // A full-screen ad is as quiet as the game: sound switched off keeps its sounds off too.
    service->setApplicationMuted(!GameManager::soundState);
    service->show(interstitial);
    return;
  }
  if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLoaded() { logInfo("HandleInterstitialLoaded event received"); }
void MobAdsNetwork::HandleInterstitialOpened() { logInfo("HandleInterstitialOpened event received"); }
void MobAdsNetwork::HandleInterstitialLeftApplication() {
  logInfo("HandleInterstitialLeftApplication event received");
}

void MobAdsNetwork::HandleInterstitialClosed() {
  logInfo("HandleInterstitialClosed event received");
  // Unsubscribing comes first because LoadInterstitial replaces the handle, after which the closed
  // ad could no longer be named.
  if (AdsService* service = ads()) service->unsubscribe(interstitial);
  LoadInterstitial();
}

// No new request is made here; the next ShowInterstitial finds nothing loaded and moves on to the
// following unit.
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
  logInfo("HandleInterstitialFailedToLoad event received with message: " + message);
  if (AdsService* service = ads()) service->unsubscribe(interstitial);
}

// Rewarded ads.

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  AdsService* service = ads();
  if (!service) return;
  rewardedAd = service->create(AdKind::Rewarded, RewardedVideoId);
  Ref<MobAdsNetwork> self(this);
  auto with = [self](auto handler) {
    return [self, handler](auto&&... args) {
      if (MobAdsNetwork* manager = self.get()) (manager->*handler)(args...);
    };
  };
  service->subscribe(rewardedAd, {with(&MobAdsNetwork::HandleRewardedAdLoaded),
                                  with(&MobAdsNetwork::HandleRewardedAdFailedToLoad),
                                  with(&MobAdsNetwork::HandleRewardedAdOpening),
                                  with(&MobAdsNetwork::HandleRewardedAdFailedToShow),
                                  with(&MobAdsNetwork::OnSuccess),
                                  with(&MobAdsNetwork::HandleRewardedAdClosed),
                                  {}});
  service->load(rewardedAd, CreateAdRequest());
}

// Works on the current handle, so it has to run before CreateAndLoadRewardedAd stores a new one.
void MobAdsNetwork::RemoveRewardedEvents() {
  if (AdsService* service = ads()) service->unsubscribe(rewardedAd);
}

// The argument is one of the two members cleared below, so its content is moved to a local first.
// Running it last also lets a callback start a new ShowRewardedAd without having its fresh
// callbacks wiped.
void MobAdsNetwork::runOnce(std::function<void()>& chosen) {
  // One outcome per request: both callbacks are let go before the chosen one runs, so a second
  // reward event, or a failure after the reward, calls nothing.
  std::function<void()> action = std::move(chosen);
  successAction = nullptr;
  failAction = nullptr;
  if (action) action();
}

// Each call replaces the callbacks of the one before. If no ad is ready, fail runs before this
// method returns, and a new ad may be requested for a later try; the caller is not kept waiting
// for it.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
  successAction = std::move(success);
  failAction = std::move(fail);
  AdsService* service = ads();
  bool held = service && rewardedAd;
  if (held && service->isLoaded(rewardedAd)) {
    service->setApplicationMuted(!GameManager::soundState);
    service->show(rewardedAd);
    return;
  }
  if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  runOnce(failAction);
  if (held) logInfo("Rewarded ad is not ready yet");
}

void MobAdsNetwork::OnSuccess() { runOnce(successAction); }

// Closing runs neither callback, as the reward is reported by its own event through OnSuccess. It
// prepares the next ad, since a rewarded ad can be shown once.
void MobAdsNetwork::HandleRewardedAdClosed() {
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  logInfo("RewardedAdClosed event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
  RemoveRewardedEvents();
  // Calls nothing if the request has already had its outcome, because runOnce emptied both
  // callbacks then.
  runOnce(failAction);
  CreateAndLoadRewardedAd();
  logInfo("RewardedAdFailedToShow event received with message: " + message);
}

// Does not load again by itself; a later ShowRewardedAd finds no ad ready and makes the new
// request.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
  RemoveRewardedEvents();
  logInfo("RewardedAdFailedToLoad event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdLoaded() { logInfo("RewardedAdLoaded event received"); }
void MobAdsNetwork::HandleRewardedAdOpening() { logInfo("RewardedAdOpening event received"); }

// The market scheme opens the store page of the app named by PackageName, so that field must be
// filled in; onEnable logs an error when it is empty.
void MobAdsNetwork::RateUs() { runtime().device().openUrl("market://details?id=" + PackageName); }

}  // namespace playtown

using playtown::MobAdsNetwork;
PLAYTOWN_REGISTER_COMPONENT(MobAdsNetwork)
