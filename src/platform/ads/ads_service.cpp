/*
 * Stands between the game and an ad backend. A call on a known ad is recorded and then passed to
 * the backend; the answer comes back later as an event in queue_. beforeFrame() drains that queue
 * and deliver() finds the ad's listener by its id, so handlers run inside beforeFrame() and not
 * inside the call that caused them. Full-screen ads also stop and restart the scene's time there,
 * through pausedScale_.
 */
#include "platform/ads/ads_service.h"

#include "platform/scene.h"

namespace playtown {

AdsService::AdsService(std::unique_ptr<AdsBackend> backend) : backend_(std::move(backend)) {
  backend_->attach(queue_);
}

void AdsService::setBackend(std::unique_ptr<AdsBackend> backend) {
  backend_ = std::move(backend);
  // A backend drops what it posts until it has a queue, so each new one is attached at once.
  backend_->attach(queue_);
}

void AdsService::record(std::string operation, AdId id, const AdRequest* request) {
  AdCall call;
  // The scene is known only from the first beforeFrame() on; calls made earlier are logged at time
  // 0.
  call.realTime = scene_ ? scene_->time().realTime() : 0;
  call.operation = std::move(operation);
  // Ids start at 1, so the default id 0 finds no object and leaves the ad unit empty.
  if (auto found = objects_.find(id); found != objects_.end()) call.adUnit = found->second.adUnit;
  if (request) call.request = *request;
  calls_.push_back(std::move(call));
  if (calls_.size() > kHistory) calls_.pop_front();
}

void AdsService::initialize(std::function<void()> onComplete) {
  record("initialize");
  if (onComplete) initCallbacks_.push_back(std::move(onComplete));
  backend_->initialize();
}

void AdsService::setMediationConsent(bool consent) {
  record(consent ? "setMediationConsent true" : "setMediationConsent false");
  backend_->setMediationConsent(consent);
}

void AdsService::setPauseOnBackground(bool on) {
  record(on ? "setPauseOnBackground true" : "setPauseOnBackground false");
  pauseOnBackground_ = on;
  backend_->setPauseOnBackground(on);
}

void AdsService::setApplicationMuted(bool muted) {
  record(muted ? "setApplicationMuted true" : "setApplicationMuted false");
  backend_->setApplicationMuted(muted);
}

AdId AdsService::create(AdKind kind, const std::string& adUnit) {
  AdId id = nextId_++;
  // Entered before record(), which looks the ad unit up by id.
  objects_[id] = Object{kind, adUnit, {}};
  record(std::string("create ") + toString(kind), id);
  backend_->create(id, kind, adUnit);
  return id;
}

void AdsService::subscribe(AdId id, AdListener listener) {
  if (auto found = objects_.find(id); found != objects_.end()) found->second.listener = std::move(listener);
}

void AdsService::unsubscribe(AdId id) { subscribe(id, {}); }

void AdsService::load(AdId id, const AdRequest& request) {
  if (!objects_.contains(id)) return;
  record("load", id, &request);
  backend_->load(id, request);
}

bool AdsService::isLoaded(AdId id) {
  if (!objects_.contains(id)) return false;
  record("isLoaded", id);
  return backend_->isLoaded(id);
}

void AdsService::show(AdId id) {
  if (!objects_.contains(id)) return;
  record("show", id);
  backend_->show(id);
}

void AdsService::hide(AdId id) {
  if (!objects_.contains(id)) return;
  record("hide", id);
  backend_->hide(id);
}

void AdsService::destroy(AdId id) {
  if (!objects_.contains(id)) return;
  // Recorded while the object still exists, or the log entry would lose its ad unit.
  record("destroy", id);
  backend_->destroy(id);
  objects_.erase(id);
}

void AdsService::beforeFrame(Scene& scene) {
  scene_ = &scene;
  backend_->frame(scene, scene.time().unscaledDeltaTime());
  // The backend's frame() runs first, so what it posts is delivered in this same frame. take()
  // empties the queue beforehand: events that handlers cause wait for the next frame.
  for (const PostedAdEvent& event : queue_.take()) deliver(scene, event);
}

void AdsService::pause(Scene& scene) {
  // A second opening while paused must not save the scale 0 as the one to come back to.
  if (!pauseOnBackground_ || paused()) return;
  pausedScale_ = scene.time().timeScale();
  scene.time().setTimeScale(0);
}

void AdsService::resume(Scene& scene) {
  // An ad can fail to show without ever having opened; then there is no saved scale to restore.
  if (!paused()) return;
  scene.time().setTimeScale(pausedScale_);
  pausedScale_ = -1;
}

void AdsService::deliver(Scene& scene, const PostedAdEvent& event) {
  if (event.event == AdEvent::Initialized) {
    // The list is moved out before the loop, so a callback that calls initialize() again adds to a
    // fresh list and not to the one being walked.
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (auto& callback : callbacks) callback();
    return;
  }
  auto found = objects_.find(event.id);
  if (found == objects_.end()) return;  // destroyed meanwhile: its events go nowhere
  bool fullScreen = found->second.kind != AdKind::Banner;
  // A copy: a handler may destroy or re-subscribe its own object.
  AdListener listener = found->second.listener;
  switch (event.event) {
    case AdEvent::Initialized:
      break;
    case AdEvent::Loaded:
      if (listener.loaded) listener.loaded();
      break;
    case AdEvent::FailedToLoad:
      if (listener.failedToLoad) listener.failedToLoad(event.message);
      break;
    case AdEvent::Opening:
      if (fullScreen) pause(scene);
      if (listener.opening) listener.opening();
      break;
    case AdEvent::FailedToShow:
      if (fullScreen) resume(scene);
      if (listener.failedToShow) listener.failedToShow(event.message);
      break;
    case AdEvent::EarnedReward:
      if (listener.earnedReward) listener.earnedReward();
      break;
    case AdEvent::Closed:
      // Time runs again before the handler is called, so the handler sees the game's own time
      // scale.
      if (fullScreen) resume(scene);
      if (listener.closed) listener.closed();
      break;
    case AdEvent::LeftApplication:
      if (listener.leftApplication) listener.leftApplication();
      break;
  }
}

}  // namespace playtown
