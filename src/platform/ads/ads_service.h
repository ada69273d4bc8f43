#pragma once
// The advertising service the game talks to. It forwards every operation to its backend, records
// each call (for the state dump's logs.ads) and hands the backend's events to the listeners of
// their ad object on the main thread, at the start of the frame. With the pause-on-background
// option on, a full-screen ad pauses the game (time scale 0) while it is open, as a phone pauses
// an app that an ad covers, and the game resumes at its own time scale when the ad closes.
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/ads/ads_backend.h"
#include "platform/system.h"

namespace playtown {

// The handlers of one ad object; an empty handler is not called.
struct AdListener {
  std::function<void()> loaded;
  std::function<void(const std::string&)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string&)> failedToShow;
  std::function<void()> earnedReward;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

// One call the game made: operation, ad unit (if any) and the request (for a load).
struct AdCall {
  double realTime = 0;
  std::string operation;
  std::string adUnit;
  AdRequest request;
};

class AdsService : public System {
 public:
  static constexpr std::size_t kHistory = 10'000;

  explicit AdsService(std::unique_ptr<AdsBackend> backend);
  AdsBackend& backend() { return *backend_; }
  // Chosen before the game makes its first call (the command line's --ads, a test's script).
  void setBackend(std::unique_ptr<AdsBackend> backend);

  void initialize(std::function<void()> onComplete);
  void setMediationConsent(bool consent);
  void setPauseOnBackground(bool on);
  void setApplicationMuted(bool muted);
  AdId create(AdKind kind, const std::string& adUnit);
  // Subscribing replaces the object's handlers; unsubscribing drops them.
  void subscribe(AdId id, AdListener listener);
  void unsubscribe(AdId id);
  void load(AdId id, const AdRequest& request);
  bool isLoaded(AdId id);
  void show(AdId id);
  void hide(AdId id);
  void destroy(AdId id);

  const std::deque<AdCall>& calls() const { return calls_; }
  bool paused() const { return pausedScale_ >= 0; }

  void beforeFrame(Scene& scene) override;

 private:
  struct Object {
    AdKind kind;
    std::string adUnit;
    AdListener listener;
  };
  void record(std::string operation, AdId id = 0, const AdRequest* request = nullptr);
  void deliver(Scene& scene, const PostedAdEvent& event);
  void pause(Scene& scene);
  void resume(Scene& scene);

  std::unique_ptr<AdsBackend> backend_;
  AdEventQueue queue_;
  std::unordered_map<AdId, Object> objects_;
  AdId nextId_ = 1;
  std::vector<std::function<void()>> initCallbacks_;
  bool pauseOnBackground_ = false;
  float pausedScale_ = -1;  // the time scale to come back to; negative while not paused
  Scene* scene_ = nullptr;
  std::deque<AdCall> calls_;
};

}  // namespace playtown
