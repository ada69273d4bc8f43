/*
 * Holds events back for a number of frames. later() adds them to pending_, and each frame() counts
 * them down, updates the loaded flag of the ad concerned and posts those that are due.
 */
#include "platform/ads/timed_ads_backend.h"

#include <algorithm>

namespace playtown {

void TimedAdsBackend::later(int frames, AdId id, AdEvent event, std::string message) {
  pending_.push_back({std::max(frames, 0), id, event, std::move(message)});
}

TimedAdsBackend::Ad* TimedAdsBackend::find(AdId id) {
  auto found = ads_.find(id);
  return found == ads_.end() ? nullptr : &found->second;
}

const TimedAdsBackend::Ad* TimedAdsBackend::find(AdId id) const {
  auto found = ads_.find(id);
  return found == ads_.end() ? nullptr : &found->second;
}

bool TimedAdsBackend::isLoaded(AdId id) const {
  const Ad* ad = find(id);
  return ad && ad->loaded;
}

void TimedAdsBackend::destroy(AdId id) {
  ads_.erase(id);
  // Id 0 belongs to no ad, so a waiting Initialized event is kept.
  std::erase_if(pending_, [&](const Pending& p) { return p.id == id && id != 0; });
}

void TimedAdsBackend::frame(Scene&, float) {
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Tested before counting down: 0 is due at the next frame() call, and 2 waits through two
    // calls and is due at the third.
    if (it->frames-- <= 0) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    if (Ad* ad = find(p.id)) {
      if (p.event == AdEvent::Loaded) ad->loaded = true;
      if (p.event == AdEvent::FailedToLoad) ad->loaded = false;
    }
    post(p.id, p.event, std::move(p.message));
  }
}

void NoAdsBackend::load(AdId id, const AdRequest&) {
  later(1, id, AdEvent::FailedToLoad, "No fill: this build shows no ads");
}

void NoAdsBackend::show(AdId id) {
  // Only a rewarded ad reports the failure; showing another kind posts nothing.
  if (Ad* ad = find(id); ad && ad->kind == AdKind::Rewarded)
    later(0, id, AdEvent::FailedToShow, "No ad loaded");
}

}  // namespace playtown
