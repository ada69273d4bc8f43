#pragma once
// Plays a script written inline in a test (docs/scripting.md) on a runtime, and writes the steps
// the scenario tests share.
#include <cstdio>
#include <string>

#include "platform/json_value.h"
#include "platform/math.h"
#include "platform/runtime.h"
#include "platform/script/script.h"
#include "platform/script/script_runner.h"

namespace playtown::testing {

// Plays the steps (a JSON list) to their end; the runner's error, "" when every step ran.
inline std::string playSteps(Runtime& runtime, const std::string& steps) {
  std::string why;
  auto json = parseJson(steps, &why);
  if (!json) return "json: " + why;
  auto script = parseScript(*json, &why);
  if (!script) return "parse: " + why;
  ScriptRunner runner(runtime, std::move(*script), nullptr);
  runner.run();
  return runner.error();
}

// A point in the world as a step's target: {"world": [x, y]}.
inline std::string worldTarget(Vec2 p) {
  char text[96];
  std::snprintf(text, sizeof text, R"({"world": [%.4f, %.4f]})", p.x, p.y);
  return text;
}

// A finger down at `from`, moved to `to` over half a second, lifted, then a second to land.
inline std::string dragSteps(Vec2 from, Vec2 to) {
  return "[{\"drag\": " + worldTarget(from) + ", \"to\": " + worldTarget(to) +
         ", \"seconds\": 0.5}, {\"wait\": 1.0}]";
}

}  // namespace playtown::testing
