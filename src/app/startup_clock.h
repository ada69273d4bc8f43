#pragma once
// How long the program took to show its first frame: main() marks the start, the host reads the
// clock once the first frame is drawn (`--timing`).
#include <chrono>

namespace playtown {

inline std::chrono::steady_clock::time_point& processStart() {
  static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}

inline double millisecondsSinceProcessStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart()).count();
}

}  // namespace playtown
