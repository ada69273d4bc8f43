/*
 * Gives ad kinds and events short fixed names, and carries events from the thread that posts them
 * to the one that drains them. The threads share one vector behind a mutex, which is held only for
 * a push or a swap.
 */
#include "platform/ads/ads_backend.h"

namespace playtown {

const char* toString(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "?";
}

const char* toString(AdEvent event) {
  switch (event) {
    case AdEvent::Initialized:
      return "initialized";
    case AdEvent::Loaded:
      return "loaded";
    case AdEvent::FailedToLoad:
      return "failedToLoad";
    case AdEvent::Opening:
      return "opening";
    case AdEvent::FailedToShow:
      return "failedToShow";
    case AdEvent::EarnedReward:
      return "earnedReward";
    case AdEvent::Closed:
      return "closed";
    case AdEvent::LeftApplication:
      return "leftApplication";
  }
  return "?";
}

void AdEventQueue::post(PostedAdEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<PostedAdEvent> AdEventQueue::take() {
  std::lock_guard lock(mutex_);
  std::vector<PostedAdEvent> taken;
  // Swapping leaves the queue empty, so an event posted while the caller works through this batch
  // waits for the next take().
  taken.swap(events_);
  return taken;
}

}  // namespace playtown
