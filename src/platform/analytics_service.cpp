/*
 * Stamps game events with the time and keeps them in two lists: a capped history_ and a queue_ of
 * those still to be written. flush() appends the queue to a file in the data folder, one JSON line
 * per event.
 */
#include "platform/analytics_service.h"

#include <chrono>
#include <utility>

#include "platform/data_folder.h"
#include "platform/json_value.h"
#include "platform/log.h"

namespace playtown {

void AnalyticsService::sendCustomEvent(std::string name, std::map<std::string, Value> params) {
  using namespace std::chrono;
  double now = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
  AnalyticsEvent e{now, runClock_ ? runClock_() : 0.0, std::move(name), std::move(params)};
  history_.push_back(e);
  if (history_.size() > kHistory) history_.pop_front();
  queue_.push_back(std::move(e));
}

bool AnalyticsService::flush() {
  // With no folder to write to, the queue is dropped and this counts as success.
  if (!folder_) {
    queue_.clear();
    return true;
  }
  auto queued = std::exchange(queue_, {});
  for (std::size_t i = 0; i < queued.size(); ++i) {
    const AnalyticsEvent& e = queued[i];
    Value::Object params(e.params.begin(), e.params.end());
    Value::Object fields;
    fields["time"] = e.time;
    fields["name"] = e.name;
    fields["params"] = std::move(params);
    Value line(std::move(fields));
    std::string error;
    if (!folder_->appendLine(kFileName, toJson(line), &error)) {
      // Events before i are already in the file and must not be queued twice. If the third of five
      // fails, the last three stay.
      logError("analytics: " + error);
      // Keep what was not written (this event and the later ones) for the next flush.
      queue_.insert(queue_.begin(), queued.begin() + static_cast<std::ptrdiff_t>(i), queued.end());
      return false;
    }
  }
  return true;
}

}  // namespace playtown
