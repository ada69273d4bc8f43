#pragma once
// A play script: a JSON list of steps (waits, pointer gestures, button presses, operation calls,
// screenshots, dumps, scene loads, time scale) that the script runner plays frame by frame.
// docs/scripting.md is the reference of every step and its timing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/value.h"

namespace playtown {

// Where a pointer gesture lands: an object's world position, a world point, or a screen point
// (pixels, origin bottom-left), the first two seen through the main camera.
struct ScriptTarget {
  enum class Kind { Object, World, Screen };
  Kind kind = Kind::Screen;
  std::string path;  // Kind::Object
  Vec2 point;        // Kind::World and Kind::Screen
};

struct ScriptStep {
  enum class Kind { Wait, Frames, Tap, Hold, Drag, Press, Call, Screenshot, Dump, Load, TimeScale };
  Kind kind = Kind::Frames;
  int index = 0;          // position in the list, from 0, for error messages
  double seconds = 0;     // Wait, Hold, Drag
  int frames = 0;         // Frames
  ScriptTarget target;    // Tap, Hold, Drag (where it starts)
  ScriptTarget to;        // Drag
  std::string path;       // Press, Call: an object path; Screenshot, Dump: a file;
                          // Load: a scene
  std::string component;  // Call: a type name, empty for every component with
                          // the operation
  std::string operation;  // Call
  Value argument;         // Call: null when absent
  float timeScale = 1;    // TimeScale
};

// The step's verb as scripts spell it ("tap", "timeScale").
const char* stepVerb(ScriptStep::Kind kind);

using Script = std::vector<ScriptStep>;

// An error names the step by index and the key at fault: `step 2 ("hold"):
// "seconds" must be a number >= 0`.
std::optional<Script> parseScript(const Value& steps, std::string* error);
std::optional<Script> readScriptFile(const std::filesystem::path& file, std::string* error);

}  // namespace playtown
