#pragma once
// The backend for tests: per kind of ad, whether a load fills, how many frames it takes, whether
// showing fails, and whether the player closes a rewarded ad before or after the reward. Every
// call reaches calls() as "operation kind unit".
#include "platform/ads/timed_ads_backend.h"

namespace playtown {

struct ScriptedAdPlan {
  bool fill = true;
  int loadFrames = 0;
  bool failToShow = false;
  bool closeAfterReward = true;  // rewarded ads: earn the reward, then close
  int showFrames = 0;            // how long the ad is open before it closes
};

class ScriptedAdsBackend : public TimedAdsBackend {
 public:
  std::string name() const override { return "scripted"; }
  ScriptedAdPlan& plan(AdKind kind) { return plans_[static_cast<int>(kind)]; }
  bool initializes = true;  // false: initialization never completes
  int initFrames = 0;

  void initialize() override;
  void setMediationConsent(bool consent) override {
    note("consent " + std::string(consent ? "true" : "false"));
  }
  void create(AdId id, AdKind kind, const std::string& adUnit) override;
  void load(AdId id, const AdRequest& request) override;
  void show(AdId id) override;
  void hide(AdId id) override { note("hide", id); }
  void destroy(AdId id) override;

  std::vector<std::string> calls;
  // The open ad closes only now (for a test that closes it itself, with showFrames < 0).
  void close(AdId id, bool rewarded);

 private:
  void note(const std::string& what, AdId id = 0);
  ScriptedAdPlan plans_[3];
};

}  // namespace playtown
