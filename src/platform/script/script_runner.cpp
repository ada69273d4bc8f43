/*
 * Plays a script against a Runtime, one tick per runFrame call. When no timed step is under way,
 * runInstantSteps carries out instant steps back to back until it meets a timed step that lasts at
 * least one frame; runFrame then delivers that step's pointer event and ticks. current_ points at
 * the step in progress and is cleared when it ends, while frame_ and length_ measure its progress.
 * A failure anywhere goes through fail, which records the error and ends the run.
 */
#include "platform/script/script_runner.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/script/offscreen_view.h"
#include "platform/script/state_dump.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

namespace {

using Kind = ScriptStep::Kind;

// Gestures are one finger, as a child plays; the Input makes it the mouse's button 0 as well.
constexpr std::int64_t kScriptFinger = 1;

bool isTimed(Kind kind) {
  return kind == Kind::Wait || kind == Kind::Frames || kind == Kind::Tap || kind == Kind::Hold ||
         kind == Kind::Drag;
}

bool isGesture(Kind kind) { return kind == Kind::Tap || kind == Kind::Hold || kind == Kind::Drag; }

std::string stepName(const ScriptStep& step) {
  return "step " + std::to_string(step.index) + " (\"" + stepVerb(step.kind) + "\")";
}

// Worded to fit the error in call, as in "takes a whole number argument, not ...".
const char* argumentName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "no";
    case ArgumentKind::Int:
      return "a whole number";
    case ArgumentKind::Float:
      return "a number";
    case ArgumentKind::String:
      return "a string";
    case ArgumentKind::Bool:
      return "a true or false";
    case ArgumentKind::Object:
      return "an object path";
  }
  return "an unknown";
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, Script script, OffscreenView* view)
    : runtime_(runtime), script_(std::move(script)), view_(view) {}

bool ScriptRunner::run() {
  while (runFrame()) {
  }
  return error_.empty();
}

// The pointer event goes in before the tick so that this tick can see it. Instant steps at the end
// of the script run in the call that returns false, with no further tick after them.
bool ScriptRunner::runFrame() {
  if (finished_) return false;
  if (!current_ && !runInstantSteps()) return false;
  deliverPointer(frame_);
  runtime_.tick();
  ++framesRun_;
  if (++frame_ == length_) current_ = nullptr;
  return true;
}

bool ScriptRunner::runInstantSteps() {
  while (next_ < script_.size()) {
    const ScriptStep& step = script_[next_++];
    logDebug("script " + stepName(step));
    if (isTimed(step.kind)) {
      if (!beginTimed(step)) return false;
      // A timed step of zero frames, such as a wait of 0 seconds, costs no tick, and the loop goes
      // straight on to the next step.
      if (length_ > 0) return true;
    } else if (!runInstant(step)) {
      return false;
    }
  }
  finished_ = true;
  return false;
}

// Rounds to the nearest frame: at a frame time of 0.02, 0.5 seconds is 25 frames and 0.005 seconds
// is none.
std::int64_t ScriptRunner::framesFor(double seconds) const {
  return std::llround(seconds / static_cast<double>(runtime_.options().frameTime));
}

bool ScriptRunner::beginTimed(const ScriptStep& step) {
  current_ = &step;
  frame_ = 0;
  switch (step.kind) {
    case Kind::Wait:
      length_ = framesFor(step.seconds);
      break;
    case Kind::Frames:
      length_ = step.frames;
      break;
    case Kind::Tap:
      length_ = 2;
      break;
    // A hold lasts its seconds from down to up; a drag reaches its end point after its seconds and
    // lifts on the next frame.
    case Kind::Hold:
      // For 25 frames the length is 26: down on frame 0, up on frame 25. The minimum of 1 keeps
      // down and up on separate frames even for a hold of 0 seconds.
      length_ = std::max<std::int64_t>(1, framesFor(step.seconds)) + 1;
      break;
    case Kind::Drag:
      // For 25 moves the length is 27: down on frame 0, moves on frames 1 to 25, up on frame 26.
      moves_ = std::max<std::int64_t>(1, framesFor(step.seconds));
      length_ = moves_ + 2;
      break;
    default:
      length_ = 0;
      break;
  }
  // Only a wait or a frames step can have no length; gestures last at least two frames, so
  // current_ is still set when a check below fails and the error can name the step.
  if (length_ == 0) current_ = nullptr;
  if (!isGesture(step.kind)) return true;
  if (!runtime_.system<Input>()) return fail("the runtime has no Input system to deliver pointer events to");
  // Targets are turned into screen points once, before the first frame, so a gesture does not
  // follow an object that moves meanwhile.
  if (!resolve(step.target, from_)) return false;
  // A tap or hold lifts where it went down; only a drag replaces the end point.
  to_ = from_;
  return step.kind != Kind::Drag || resolve(step.to, to_);
}

void ScriptRunner::deliverPointer(std::int64_t frame) {
  if (!current_ || !isGesture(current_->kind)) return;
  // Dereferenced without a test because beginTimed fails a gesture when there is no Input.
  Input& input = *runtime_.system<Input>();
  const std::int64_t last = length_ - 1;
  if (frame == 0) {
    input.pointerDown(kScriptFinger, from_);
  } else if (frame == last) {
    input.pointerUp(kScriptFinger, to_);
  } else if (current_->kind == Kind::Drag) {
    float t = static_cast<float>(frame) / static_cast<float>(moves_);
    // With 4 moves, frame 1 is a quarter of the way. The last move uses the end point itself, so
    // float rounding cannot leave it slightly off. A hold sends nothing between down and up.
    input.pointerMove(kScriptFinger, frame == moves_ ? to_ : lerp(from_, to_, t));
  }
}

bool ScriptRunner::resolve(const ScriptTarget& target, Vec2& screen) {
  // A finger only reaches the world: points beyond its edge are held there, as a window holds a
  // pointer at its edge, so no gesture hands the game a position it cannot compute with.
  if (target.kind == ScriptTarget::Kind::Screen) {
    screen = clampToWorld(target.point);
    return true;
  }
  Vec3 world(clampToWorld(target.point));
  if (target.kind == ScriptTarget::Kind::Object) {
    SceneObject* object = runtime_.scene().find(target.path);
    if (!object) return fail("no object \"" + target.path + "\"");
    // A UI widget is where its rectangle is on screen; its transform's position means nothing.
    if (const auto* rect = object->getComponent<RectTransform>()) {
      screen = rect->screenRect().center();
      return true;
    }
    world = object->position();
  }
  Camera* camera = Camera::main(runtime_.scene());
  if (!camera) return fail("the scene has no camera to turn world points into screen points");
  // Clamped again after projection, since a world point within bounds can still land far outside
  // the screen.
  screen = clampToWorld(camera->worldToScreenPoint(world).xy());
  return true;
}

bool ScriptRunner::runInstant(const ScriptStep& step) {
  // Set even though the step takes no frame, so that fail can name it; each successful path clears
  // it, or runFrame would take the step for a timed one.
  current_ = &step;
  std::string why;
  switch (step.kind) {
    case Kind::Press:
      return press(step);
    case Kind::Call:
      return call(step);
    case Kind::Screenshot:
      if (!view_) return fail("this run has no offscreen view to draw screenshots in");
      if (!view_->saveScreenshot(runtime_, step.path, &why)) return fail(why);
      break;
    case Kind::Dump:
      if (!writeStateDump(runtime_, step.path, &why)) return fail(why);
      break;
    case Kind::Load: {
      SceneLoadError error;
      if (!runtime_.loadScene(step.path, &error)) return fail(error.describe());
      break;
    }
    case Kind::TimeScale:
      runtime_.scene().time().setTimeScale(step.timeScale);
      break;
    default:
      break;
  }
  current_ = nullptr;
  return true;
}

// A missing object or Button ends the run, but a button that cannot be pressed now only logs a
// warning and the script goes on.
bool ScriptRunner::press(const ScriptStep& step) {
  SceneObject* object = runtime_.scene().find(step.path);
  if (!object) return fail("no object \"" + step.path + "\"");
  Button* button = object->getComponent<Button>();
  if (!button) return fail("object \"" + step.path + "\" has no Button");
  if (button->interactable && button->isActiveAndEnabled())
    button->press();
  else
    logWarning("script " + stepName(step) + ": button \"" + step.path +
               "\" is not interactable or not active; not pressed");
  current_ = nullptr;
  return true;
}

bool ScriptRunner::call(const ScriptStep& step) {
  SceneObject* object = runtime_.scene().find(step.path);
  if (!object) return fail("no object \"" + step.path + "\"");
  std::vector<Component*> targets;
  if (!step.component.empty()) {
    Component* c = object->getComponentByTypeName(step.component);
    if (!c) return fail("object \"" + step.path + "\" has no " + step.component);
    targets.push_back(c);
  } else {
    // Without a component name, every live component that has the operation is a target, so one
    // step may make several calls.
    for (const auto& c : object->components())
      if (c->isAlive() && c->typeInfo() && c->typeInfo()->findOperation(step.operation))
        targets.push_back(c.get());
  }
  if (targets.empty())
    return fail("no component of \"" + step.path + "\" has an operation \"" + step.operation + "\"");

  std::vector<std::pair<Component*, Value>> calls;
  for (Component* c : targets) {
    const OperationInfo* op = c->typeInfo() ? c->typeInfo()->findOperation(step.operation) : nullptr;
    if (!op) return fail(std::string(c->typeName()) + " has no operation \"" + step.operation + "\"");
    Value argument = step.argument;
    // An object path from the script becomes a pointer to the object in the current scene before
    // the type check.
    if (op->argument == ArgumentKind::Object && argument.isString()) {
      SceneObject* named = runtime_.scene().find(argument.asString());
      if (!named) return fail("no object \"" + argument.asString() + "\" for the argument");
      argument = Value::ObjectPointer{named};
    }
    if (op->argument == ArgumentKind::None && !argument.isNull())
      return fail(std::string(c->typeName()) + "." + step.operation + " takes no argument");
    // The conversion serves only as a check: its result is dropped and the argument itself is
    // passed on. A null argument skips the check, whatever type the operation takes.
    Value converted;
    if (!argument.isNull() && !convertArgument(op->argument, argument, converted))
      return fail(std::string(c->typeName()) + "." + step.operation + " takes " + argumentName(op->argument) +
                  " argument, not " + step.argument.kindName());
    calls.emplace_back(c, std::move(argument));
  }
  // Every target is checked before any is called, so a failing step changes nothing.
  for (auto& [c, argument] : calls) callOperation(*c, step.operation, argument);
  current_ = nullptr;
  return true;
}

bool ScriptRunner::fail(std::string why) {
  // The step's name is read before current_ is cleared. Setting finished_ makes later runFrame
  // calls return false, so the steps that follow never run.
  error_ = (current_ ? stepName(*current_) + ": " : std::string()) + why;
  current_ = nullptr;
  finished_ = true;
  return false;
}

}  // namespace playtown
