#pragma once
// The ad test panel: buttons that call the ad manager directly and two counters of the rewarded
// successes and failures. It lives in a scene of its own, reached only from the command line.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class Text;

class AdsCallingScript : public Component {
 public:
  static void describe(TypeBuilder<AdsCallingScript>& t);

  std::int32_t success = 0;
  std::int32_t fails = 0;
  Ref<Text> successCount;
  Ref<Text> failCOunt;

  void InitializeAds();
  void ShowIntersitial();
  void ShowBanner();
  void HideBanner();
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();
};

}  // namespace playtown
