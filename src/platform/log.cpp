/*
 * Passes every log call to one shared sink, which stores the line in a bounded queue and then
 * prints it if echo and level allow. Writing, clearing and changing the settings take the same
 * mutex.
 */
#include "platform/log.h"

#include <cstdio>

namespace playtown {

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "unknown";
}

void LogSink::write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (lines_.size() == kCapacity) lines_.pop_front();
  lines_.push_back({level, std::string(text)});
  // Relies on LogLevel being declared in rising severity.
  if (echo_ && level >= echoLevel_) {
    // One formatted write per line so lines from two threads never interleave mid-line.
    std::string out;
    // The longest frame, "[warning] " plus the newline, is 11 characters.
    out.reserve(text.size() + 12);
    out.append("[").append(toString(level)).append("] ").append(text).append("\n");
    std::fwrite(out.data(), 1, out.size(), stderr);
  }
}

void LogSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogSink::setEcho(bool enabled) {
  std::lock_guard lock(mutex_);
  echo_ = enabled;
}

void LogSink::setEchoLevel(LogLevel minimum) {
  std::lock_guard lock(mutex_);
  echoLevel_ = minimum;
}

// A function-local static is initialised once, even when threads race to log first.
LogSink& logSink() {
  static LogSink sink;
  return sink;
}

void logDebug(std::string_view text) { logSink().write(LogLevel::Debug, text); }
void logInfo(std::string_view text) { logSink().write(LogLevel::Info, text); }
void logWarning(std::string_view text) { logSink().write(LogLevel::Warning, text); }
void logError(std::string_view text) { logSink().write(LogLevel::Error, text); }

}  // namespace playtown
