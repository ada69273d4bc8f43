#pragma once
// What an ad network offers the game (the SDK side). A backend may run threads of its own (a phone
// SDK does): it never calls the game, it only posts events to the queue, which the frame loop
// drains on the main thread between frames.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace playtown {

class Scene;

enum class AdKind { Banner, Interstitial, Rewarded };
const char* toString(AdKind kind);

// An ad request: keywords and extra parameters ("npa" = "1" asks for non-personalised ads).
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

// 0 is no ad object.
using AdId = std::uint64_t;

enum class AdEvent {
  Initialized,
  Loaded,
  FailedToLoad,
  Opening,
  FailedToShow,
  EarnedReward,
  Closed,
  LeftApplication
};
const char* toString(AdEvent event);

struct PostedAdEvent {
  AdId id = 0;  // 0 for Initialized
  AdEvent event = AdEvent::Loaded;
  std::string message;
};

// The one way into the game. post() is safe from any thread.
class AdEventQueue {
 public:
  void post(PostedAdEvent event);
  std::vector<PostedAdEvent> take();

 private:
  std::mutex mutex_;
  std::vector<PostedAdEvent> events_;
};

class AdsBackend {
 public:
  virtual ~AdsBackend() = default;
  void attach(AdEventQueue& queue) { queue_ = &queue; }

  virtual std::string name() const = 0;
  // Posts Initialized once initialization is complete.
  virtual void initialize() = 0;
  virtual void setMediationConsent(bool) {}
  virtual void setPauseOnBackground(bool) {}
  // Whether the ads' own sounds are silent (the game's sound is switched off).
  virtual void setApplicationMuted(bool) {}
  virtual void create(AdId id, AdKind kind, const std::string& adUnit) = 0;
  virtual void load(AdId id, const AdRequest& request) = 0;
  // True only when show() will display an ad.
  virtual bool isLoaded(AdId id) const = 0;
  virtual void show(AdId id) = 0;
  virtual void hide(AdId) {}
  virtual void destroy(AdId id) = 0;
  // Once a frame on the main thread, before the queue is drained (frame counts, drawing).
  virtual void frame(Scene&, float /*realSeconds*/) {}

 protected:
  void post(AdId id, AdEvent event, std::string message = {}) {
    if (queue_) queue_->post({id, event, std::move(message)});
  }

 private:
  AdEventQueue* queue_ = nullptr;
};

}  // namespace playtown
