#pragma once
// The common part of the backends that answer after a number of frames, as a network answers
// after a while: the scripted backend of the tests, the house ads and the backend without ads.
#include <map>

#include "platform/ads/ads_backend.h"

namespace playtown {

class TimedAdsBackend : public AdsBackend {
 public:
  void frame(Scene& scene, float realSeconds) override;

 protected:
  struct Ad {
    AdKind kind = AdKind::Banner;
    std::string adUnit;
    bool loaded = false;
    bool shown = false;
  };
  // Posts the event after this many frames (0: at the next drain); a due change of the ad's
  // loaded flag goes with it.
  void later(int frames, AdId id, AdEvent event, std::string message = {});
  Ad* find(AdId id);
  const Ad* find(AdId id) const;

  std::map<AdId, Ad> ads_;

 public:
  void create(AdId id, AdKind kind, const std::string& adUnit) override { ads_[id] = Ad{kind, adUnit}; }
  bool isLoaded(AdId id) const override;
  void destroy(AdId id) override;

 private:
  struct Pending {
    int frames;
    AdId id;
    AdEvent event;
    std::string message;
  };
  std::vector<Pending> pending_;
};

// Nothing ever fills: every load fails with a message (headless runs and --offline).
class NoAdsBackend : public TimedAdsBackend {
 public:
  std::string name() const override { return "none"; }
  void initialize() override { later(0, 0, AdEvent::Initialized); }
  void load(AdId id, const AdRequest&) override;
  void show(AdId id) override;
};

}  // namespace playtown
