#pragma once
// The ad manager: the one component that talks to the advertising service. It initializes the
// service (retrying every 5 s of real time while the device is offline), keeps one banner, one
// interstitial and one rewarded ad, rotates through the interstitial ad units, and hands the
// outcome of a rewarded ad back to its caller. Its object survives scene loads; a second manager
// in a later scene destroys its own object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/type_registry.h"

namespace playtown {

enum class BannerStatus : std::int32_t { Show = 0, Hide = 1 };

class MobAdsNetwork : public Component {
 public:
  static void describe(TypeBuilder<MobAdsNetwork>& t);

  static inline Ref<MobAdsNetwork> instance;
  // The ad objects held (0: none); a new banner or interstitial destroys the one before.
  static inline AdId bannerView = 0;
  static inline AdId interstitial = 0;
  static inline AdId rewardedAd = 0;

  BannerStatus statusOfBanner = BannerStatus::Show;
  std::string BannerID = "ca-app-pub-3940256099942544/6300978111";
  std::string RewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
  std::string PackageName;
  std::vector<std::string> InterstitialIds;
  std::int32_t interstitialCounter = -1;
  bool initialized = false;
  bool initializedCalled = false;
  bool bannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  // The callbacks of the rewarded request in progress. At most one of them runs per request.
  std::function<void()> successAction;
  std::function<void()> failAction;

  void InitializeAds();
  void ShowInterstitial();
  void showBanner();
  void HideBanner();
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
  void RateUs();

  void loadBanner();
  void LoadInterstitial(std::int32_t index);
  void LoadInterstitial();
  void CreateAndLoadRewardedAd();
  AdRequest CreateAdRequest();
  void RemoveRewardedEvents();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void OnSuccess();

  // Forgets the class-wide state (a test's fresh start; a run starts with it empty).
  static void reset();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  AdsService* ads();
  bool online();
  Sequence retryLater();
  void completeInitialization();
  void runOnce(std::function<void()>& chosen);

  bool duplicate_ = false;
  bool started_ = false;
};

}  // namespace playtown

template <>
struct playtown::EnumNames<playtown::BannerStatus> {
  static constexpr std::array<std::string_view, 2> names = {"Show", "Hide"};
};
