#pragma once
// The analytics service: custom events with a name and a parameter map. Each event sent is
// queued; flush() appends the queue to <data-dir>/analytics.jsonl, one JSON line per event
// ({"time": seconds since the epoch, "name": ..., "params": {...}}), synced to disk before it
// returns. Without a data folder the events are only kept in memory (tests, --list-scenes).
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/value.h"

namespace playtown {

class DataFolder;

struct AnalyticsEvent {
  double time = 0;     // seconds since the epoch (the wall clock: what the analytics file keeps)
  double runTime = 0;  // seconds of the run's real time (fixed-step headless, so replays match)
  std::string name;
  std::map<std::string, Value> params;
};

class AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::size_t kHistory = 10'000;

  explicit AnalyticsService(DataFolder* folder = nullptr, std::function<double()> runClock = {})
      : folder_(folder), runClock_(std::move(runClock)) {}

  // The service's "initialize on startup" setting (on by default).
  bool initializeOnStartup() const { return initializeOnStartup_; }
  void setInitializeOnStartup(bool on) { initializeOnStartup_ = on; }

  void sendCustomEvent(std::string name, std::map<std::string, Value> params);
  // Writes the queued events; false (and one log line) when the file cannot be written. The
  // events not written stay queued for the next flush.
  bool flush();

  // Every event sent in this run, oldest first (the newest kHistory), for the state dump.
  const std::deque<AnalyticsEvent>& history() const { return history_; }

 private:
  DataFolder* folder_;
  std::function<double()> runClock_;
  bool initializeOnStartup_ = true;
  std::vector<AnalyticsEvent> queue_;
  std::deque<AnalyticsEvent> history_;
};

}  // namespace playtown
