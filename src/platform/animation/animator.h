#pragma once
// An animation controller on a scene object: it plays one state of its controller at a time, in
// game time times `speed`, writing the state's clip onto the object and the objects below it, and
// calls the clip's events on the object's components as the play head passes them.
//
// - The AnimationSystem evaluates every active and enabled Animator once a frame, after the
//   components' update, sequences and tweens, so an animated property shows the clip's value.
//   Without an AnimationSystem in the runtime nothing animates (a warning says so once).
// - Only the current clip's properties are written, every frame, the last pose held once a clip
//   that does not loop has ended. Entering a state first puts back the default pose of the
//   properties the other states animate and this one does not.
// - Events fire once per pass of the clip: also when one frame steps past several of them, and
//   again on every pass of a looping clip. An event at 0 fires as the pass begins.
// - The default pose is what the animated properties were when the Animator woke.
// - Disabling the Animator holds the pose and the place in the state; enabling it goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/pose_binding.h"
#include "platform/type_registry.h"

namespace playtown {

class AnimationSystem;

class Animator : public Component {
 public:
  static void describe(TypeBuilder<Animator>& t);

  AnimatorController controller;
  float speed = 1;  // below 0 counts as 0

  // Switches to the named state from its beginning; playing the state that plays now leaves it
  // going as it is. An unknown name is logged as an error and changes nothing.
  void play(std::string_view stateName);
  // The same, but starts the state over even when it plays now.
  void playFromStart(std::string_view stateName);
  // Puts back the default pose and starts the default state over.
  void rebind();

  // The current state's name; empty when the controller has no states.
  const std::string& currentState() const { return state_; }
  bool hasState(std::string_view stateName) const { return controller.find(stateName) != nullptr; }
  // Seconds into the current pass of the state's clip.
  double stateTime() const { return time_; }
  // Passes of the current state completed since it started (looping clips).
  int completedPasses() const { return passes_; }
  // The state's clip does not loop and has reached its end.
  bool stateFinished() const;
  // The clips of the controller, distinct, in state order; the names are what a state defaults to,
  // so play(clipNames().front()) plays the first clip.
  std::vector<std::shared_ptr<const AnimationClip>> clips() const { return controller.clips(); }
  std::vector<std::string> clipNames() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationSystem;
  static constexpr int kMaxPassesPerFrame = 1000;

  // One frame of `seconds` game time.
  void advance(double seconds);
  void enter(const AnimatorState* state);
  const AnimatorState* current() const;
  // Fires the events of the current pass up to `time`; false when an event changed the state or
  // stopped this animator.
  bool fireEvents(const AnimationClip& clip, double time);
  std::string owner() const;

  PoseBinding pose_;
  std::string state_;
  double time_ = 0;
  int passes_ = 0;
  std::size_t nextEvent_ = 0;
  bool entering_ = false;                  // the state starts on the next frame
  bool restoreOnEntry_ = false;            // and first puts back the pose the other states changed
  std::uint64_t generation_ = 0;           // counts state changes
  std::vector<std::string> silentEvents_;  // events already reported as having no receiver
};

}  // namespace playtown
