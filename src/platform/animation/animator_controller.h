#pragma once
// What an Animator can play: its states, each a clip played once or looped, and the state it starts
// in. Scene files write it as the Animator's "controller" field:
//
//   "controller": { "states": [ "door_open.json",
//                               { "name": "Idle" },
//                               { "name": "Spin", "clip": "fan_spin.json", "loop": true } ],
//                   "defaultState": "Idle" }
//
// A state given as a plain string is that clip under its own name and loop flag. A state's name
// defaults to its clip's name, its loop flag to the clip's. A state without a clip is a still state
// that animates nothing. The default state is the first unless named. An array alone is the list of
// states.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/field_codec.h"

namespace playtown {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: a still state
  bool loop = false;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state

  // nullptr when no state has this name.
  const AnimatorState* find(std::string_view name) const;
  // The state the animator starts in and returns to on rebind; nullptr without states.
  const AnimatorState* initialState() const;
  // The distinct clips of the states, in state order.
  std::vector<std::shared_ptr<const AnimationClip>> clips() const;
};

template <>
struct FieldCodec<AnimatorController> {
  static bool read(const Value& v, AnimatorController& out, FieldContext& ctx);
  static Value write(const AnimatorController& controller, FieldContext& ctx);
};

}  // namespace playtown
