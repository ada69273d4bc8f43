#pragma once
// Plays a script against a runtime, one frame at a time. Instant steps (press, call, screenshot,
// dump, load, timeScale) run between frames; waits and pointer gestures take frames, their pointer
// events queued into the Input system before the frame that reports them. The timing of every phase
// is in docs/scripting.md.
#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/script/script.h"

namespace playtown {

class Runtime;
class OffscreenView;

class ScriptRunner {
 public:
  // `view` is where screenshot steps draw; without one they fail.
  ScriptRunner(Runtime& runtime, Script script, OffscreenView* view);

  // Runs the instant steps due, then one frame of the current waiting or gesture step. False when
  // no frame was run: the script has ended or a step failed.
  bool runFrame();
  // Plays to the end; false when a step failed.
  bool run();

  bool finished() const { return finished_; }
  // Names the step: `step 4 ("press"): no object "Canvas/Play"`; empty while all is well.
  const std::string& error() const { return error_; }
  // Frames run so far by this runner.
  std::int64_t framesRun() const { return framesRun_; }

 private:
  bool runInstantSteps();
  bool runInstant(const ScriptStep& step);
  bool beginTimed(const ScriptStep& step);
  void deliverPointer(std::int64_t frame);
  bool resolve(const ScriptTarget& target, Vec2& screen);
  bool press(const ScriptStep& step);
  bool call(const ScriptStep& step);
  bool fail(std::string why);
  std::int64_t framesFor(double seconds) const;

  Runtime& runtime_;
  Script script_;
  OffscreenView* view_;
  std::size_t next_ = 0;                 // the next step to begin
  const ScriptStep* current_ = nullptr;  // the timed step running, if any
  std::int64_t frame_ = 0;               // frames of the current step run so far
  std::int64_t length_ = 0;              // frames the current step takes
  std::int64_t moves_ = 0;               // a drag's move frames
  Vec2 from_, to_;                       // screen points of the current gesture
  bool finished_ = false;
  std::string error_;
  std::int64_t framesRun_ = 0;
};

}  // namespace playtown
