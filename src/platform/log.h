#pragma once
// The game's debug log: every line goes to one process-wide sink, which keeps the most recent
// lines for the state dump and echoes them to stderr for whoever is watching the terminal.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace playtown {

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning", "error".
std::string_view toString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  static constexpr std::size_t kCapacity = 10'000;

  // Safe from any thread: SDL's audio callback may log while the game loop does.
  void write(LogLevel level, std::string_view text);

  // The most recent kCapacity lines, oldest first. Read it from the game loop only: the
  // reference is not guarded against a concurrent write.
  const std::deque<LogLine>& lines() const { return lines_; }
  void clear();

  // Echo prints each captured line to stderr as "[info] text". Lines below the echo level are
  // still captured, only not printed.
  void setEcho(bool enabled);
  void setEchoLevel(LogLevel minimum);

 private:
  mutable std::mutex mutex_;
  std::deque<LogLine> lines_;
  bool echo_ = true;
  LogLevel echoLevel_ = LogLevel::Info;
};

LogSink& logSink();

void logDebug(std::string_view text);
void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

}  // namespace playtown
