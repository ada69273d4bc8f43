/*
 * Plays out a test's plan for each kind of ad and notes the calls made on it. load() and show()
 * read the plan at the moment of the call and queue the outcome with later(); the inherited
 * frame() posts it when due.
 */
#include "platform/ads/scripted_ads_backend.h"

#include <algorithm>

namespace playtown {

void ScriptedAdsBackend::note(const std::string& what, AdId id) {
  std::string line = what;
  // Kind and unit can be added only while the ad exists, so create() notes after adding it and
  // destroy() before erasing it.
  if (const Ad* ad = find(id)) line += std::string(" ") + toString(ad->kind) + " " + ad->adUnit;
  calls.push_back(std::move(line));
}

void ScriptedAdsBackend::initialize() {
  note("initialize");
  if (initializes) later(initFrames, 0, AdEvent::Initialized);
}

void ScriptedAdsBackend::create(AdId id, AdKind kind, const std::string& adUnit) {
  TimedAdsBackend::create(id, kind, adUnit);
  note("create", id);
}

void ScriptedAdsBackend::load(AdId id, const AdRequest&) {
  note("load", id);
  Ad* ad = find(id);
  if (!ad) return;
  ad->loaded = false;
  const ScriptedAdPlan& p = plan(ad->kind);
  if (p.fill)
    later(p.loadFrames, id, AdEvent::Loaded);
  else
    later(p.loadFrames, id, AdEvent::FailedToLoad, "No fill");
}

void ScriptedAdsBackend::show(AdId id) {
  note("show", id);
  Ad* ad = find(id);
  if (!ad) return;
  const ScriptedAdPlan& p = plan(ad->kind);
  if (ad->kind == AdKind::Banner) return;
  if (p.failToShow || !ad->loaded) {
    later(0, id, AdEvent::FailedToShow, "Scripted failure to show");
    return;
  }
  ad->loaded = false;  // a shown ad is used up
  later(0, id, AdEvent::Opening);
  // With negative showFrames the ad stays open until the test calls close().
  if (p.showFrames >= 0) close(id, ad->kind == AdKind::Rewarded && p.closeAfterReward);
}

void ScriptedAdsBackend::close(AdId id, bool rewarded) {
  const Ad* ad = find(id);
  int frames = ad ? std::max(plan(ad->kind).showFrames, 0) : 0;
  // Both events get the same count and fall due in the order queued, so the reward arrives before
  // the close.
  if (rewarded) later(frames, id, AdEvent::EarnedReward);
  later(frames, id, AdEvent::Closed);
}

void ScriptedAdsBackend::destroy(AdId id) {
  note("destroy", id);
  TimedAdsBackend::destroy(id);
}

}  // namespace playtown
