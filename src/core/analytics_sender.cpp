/*
 * Turns typed scene and event values into custom analytics events. The public reporting methods
 * look up both names and pass them to send, which hands one event to the service of the attached
 * runtime and flushes it. Attachment objects set the shared runtime_ pointer that the sending and
 * logging steps check first.
 */
#include "core/analytics_sender.h"

#include <map>
#include <string>

#include "platform/log.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

template <class E>
std::string_view nameOf(E value) {
  // The value is used as an index, so each name table must keep its enum's order; a value past the
  // end makes at() throw, even with no runtime attached.
  return EnumNames<E>::names.at(static_cast<std::size_t>(value));
}

}  // namespace

AnalyticsSender::Attachment::Attachment(Runtime& runtime) : previous_(runtime_) { runtime_ = &runtime; }

// The chain is restored correctly only if attachments end in the reverse order of their creation.
AnalyticsSender::Attachment::~Attachment() { runtime_ = previous_; }

void AnalyticsSender::EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                                  const Value& parametersRequired) {
  logStartupSetting();
  send(nameOf(scene), nameOf(eventType), parametersRequired);
}

void AnalyticsSender::EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                                     const Value& parametersRequired) {
  logStartupSetting();
  send(nameOf(scene), nameOf(eventType), parametersRequired);
}

void AnalyticsSender::EventReport(analyticsScenes scene, analyticsGameEvents eventType) {
  send(nameOf(scene), nameOf(eventType), Value("None"));
}

void AnalyticsSender::logStartupSetting() {
  if (!runtime_) return;
  logDebug(runtime_->analytics().initializeOnStartup() ? "Initialize on Startup"
                                                       : "Not Initialize on Startup");
}

void AnalyticsSender::send(std::string_view group, std::string_view event, const Value& text) {
  if (!runtime_) return;
  AnalyticsService& service = runtime_->analytics();
  service.sendCustomEvent(std::string(group), {{std::string(event), text}});
  // The service's answer is ignored: a report that cannot be delivered is lost.
  service.flush();
}

}  // namespace playtown
