#pragma once
// Plays a script written inline in a test (docs/scripting.md) on a runtime.
#include <string>

#include "platform/json_value.h"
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

}  // namespace playtown::testing
