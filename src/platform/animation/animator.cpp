/*
 * Plays one state's clip at a time and sends its events to the object's components. State changes
 * go through enter(), which only resets the play head and raises generation_; the new state's pose
 * is first written by the next advance(), which AnimationSystem calls. advance() moves the time,
 * applies the pose and then fires events, so a handler sees this frame's pose and may itself
 * switch states. The generation count tells the event loop to stop when that happens.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace playtown {
namespace {

// Frame lengths add up with rounding: a play head this close to a key time has reached it.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .operation("Play", &Animator::play)
      .operation("PlayFromStart", &Animator::playFromStart)
      .operation("Rebind", &Animator::rebind);
}

std::string Animator::owner() const { return "Animator on \"" + object().path() + "\""; }

// Looked up by name on each call, because the controller is public and may change; a pointer kept
// between frames could dangle.
const AnimatorState* Animator::current() const { return state_.empty() ? nullptr : controller.find(state_); }

bool Animator::stateFinished() const {
  const AnimatorState* s = current();
  return s && s->clip && !s->loop && time_ + kTimeSlack >= s->clip->length;
}

std::vector<std::string> Animator::clipNames() const {
  std::vector<std::string> out;
  for (const auto& clip : controller.clips()) out.push_back(clip->stateName);
  return out;
}

void Animator::enter(const AnimatorState* state) {
  state_ = state ? state->name : std::string();
  time_ = 0;
  passes_ = 0;
  nextEvent_ = 0;
  entering_ = true;
  // Raised even when the same state is entered again, which comparing names would miss.
  ++generation_;
}

void Animator::play(std::string_view stateName) {
  // If the playing state is no longer in the controller, the find test lets the call through to
  // playFromStart, which logs the error.
  if (!state_.empty() && state_ == stateName && controller.find(stateName)) return;
  playFromStart(stateName);
}

void Animator::playFromStart(std::string_view stateName) {
  const AnimatorState* state = controller.find(stateName);
  if (!state) {
    std::string names;
    for (const AnimatorState& s : controller.states) names += (names.empty() ? "" : ", ") + s.name;
    logError(owner() + ": no state \"" + std::string(stateName) +
             "\" to play (its states: " + (names.empty() ? "none" : names) + ")");
    return;
  }
  enter(state);
  // Left to the next advance(), so several switches before it cost one restore, made for the state
  // that is current by then.
  restoreOnEntry_ = true;
}

void Animator::rebind() {
  pose_.restoreDefaults();
  enter(controller.initialState());
  // The defaults were put back just above, so entry need not do it again.
  restoreOnEntry_ = false;
}

void Animator::awake() {
  AssetLibrary* assets = scene().hasRuntime() ? &runtime().assets() : nullptr;
  pose_.bind(object(), controller.clips(), assets, owner());
  if (!controller.defaultState.empty() && !controller.initialState())
    logError(owner() + ": no default state \"" + controller.defaultState + "\"");
  enter(controller.initialState());
  // No clip has been applied yet, so there is no other state's pose to undo.
  restoreOnEntry_ = false;
}

void Animator::onEnable() {
  if (AnimationSystem* system = scene().system<AnimationSystem>()) {
    system->add(*this);
    return;
  }
  static bool warned = false;
  if (!warned && scene().hasRuntime()) {
    warned = true;
    logWarning(owner() + ": the runtime has no AnimationSystem, so animators do not run");
  }
}

void Animator::onDisable() {
  if (AnimationSystem* system = scene().system<AnimationSystem>()) system->remove(*this);
}

bool Animator::fireEvents(const AnimationClip& clip, double time) {
  const std::uint64_t generation = generation_;
  while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= time + kTimeSlack) {
    // The index moves on before the message is sent. If the handler enters a state, the 0 that
    // enter() stores in nextEvent_ is left untouched.
    const AnimationEvent& event = clip.events[nextEvent_++];
    if (!object().sendMessage(event.operation, event.argument)) {
      // Once per animator and event, not once per pass of a looping clip.
      std::string key = clip.name + "#" + std::to_string(nextEvent_ - 1);
      if (std::find(silentEvents_.begin(), silentEvents_.end(), key) == silentEvents_.end()) {
        silentEvents_.push_back(std::move(key));
        logError(owner() + ": event \"" + event.operation + "\" of clip \"" + clip.name +
                 "\" reached no component with that operation and argument");
      }
    }
    // After a state change nextEvent_ belongs to the new state and must not index this clip's
    // events.
    if (generation_ != generation || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::advance(double seconds) {
  const AnimatorState* state = current();
  if (!state) return;
  double step = std::max(0.0, seconds * std::max(0.0f, speed));
  if (entering_) {
    entering_ = false;
    if (restoreOnEntry_) pose_.restoreDefaultsOutside(state->clip.get());
    restoreOnEntry_ = false;
  }
  // Held here: an event may change the controller.
  std::shared_ptr<const AnimationClip> clip = state->clip;
  if (!clip) return;
  const double length = clip->length;
  const std::uint64_t generation = generation_;

  // Past the end the time stays at the length and the pose is still written each frame, but
  // nextEvent_ is beyond the events already fired, so none repeats.
  if (!state->loop) {
    time_ = std::min(time_ + step, length);
    pose_.apply(*clip, static_cast<float>(time_));
    fireEvents(*clip, time_);
    return;
  }
  double t = time_ + step;
  int wraps = 0;
  // Counts the passes this step completes. A 1 s clip at 0.75 with a step of 1.5 reaches 2.25,
  // which leaves t at 0.25 after two wraps. The slack can end a pass slightly early, and max()
  // keeps t from going below 0 then.
  while (t + kTimeSlack >= length && wraps < kMaxPassesPerFrame) {
    t = std::max(0.0, t - length);
    ++wraps;
  }
  // A step longer than kMaxPassesPerFrame passes: the passes beyond are skipped.
  if (t + kTimeSlack >= length) t = std::fmod(t, length);
  time_ = t;
  pose_.apply(*clip, static_cast<float>(t));
  // In that example the first round fires what is left of the pass from 0.75, the second a whole
  // pass, and the call after the loop the events up to 0.25.
  for (int w = 0; w < wraps; ++w) {
    if (!fireEvents(*clip, length)) return;
    nextEvent_ = 0;
    ++passes_;
  }
  if (generation_ == generation) fireEvents(*clip, t);
}

}  // namespace playtown

using playtown::Animator;
PLAYTOWN_REGISTER_COMPONENT(Animator)
