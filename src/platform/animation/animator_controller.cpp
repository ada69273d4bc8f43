/*
 * Looks up the states of an animator controller and reads and writes the controller as a field.
 * Reading takes a bare list of states or an object with "states" and "defaultState", and each
 * state as a clip's name or as an object. Clips are loaded through the FieldContext during the
 * read, so a state's name and loop flag can default to the clip's. State names must be unique
 * there, because find() and Animator identify a state by name alone.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <set>
#include <typeindex>

namespace playtown {

const AnimatorState* AnimatorController::find(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// A default state that names nothing gives null, not the first state; Animator::awake logs that
// case. The pointer leads into `states` and holds only until that list changes.
const AnimatorState* AnimatorController::initialState() const {
  if (!defaultState.empty()) return find(defaultState);
  return states.empty() ? nullptr : &states.front();
}

// Clips are compared by pointer, so two states sharing one loaded clip give one entry. States
// without a clip are skipped.
std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::clips() const {
  std::vector<std::shared_ptr<const AnimationClip>> out;
  for (const AnimatorState& s : states)
    if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
  return out;
}

namespace {

// Returns false so that callers can report and leave in one statement.
bool fail(FieldContext& ctx, const std::string& where, const std::string& message) {
  ctx.error(where + ": " + message);
  return false;
}

// Also sets the state's name and loop flag from the clip, as defaults that readState may
// overwrite.
bool readClip(const Value& v, AnimatorState& state, FieldContext& ctx, const std::string& where) {
  if (!v.isString() || v.asString().empty()) return fail(ctx, where, "expected an animation clip's name");
  std::string error;
  auto clip = ctx.loadAsset(typeid(AnimationClip), v.asString(), &error);
  if (!clip) return fail(ctx, where, error);
  state.clip = std::static_pointer_cast<const AnimationClip>(clip);
  state.name = state.clip->stateName;
  state.loop = state.clip->loop;
  return true;
}

bool readState(const Value& v, AnimatorState& state, FieldContext& ctx, const std::string& where) {
  if (v.isString()) return readClip(v, state, ctx, where);
  if (!v.isObject())
    return fail(ctx, where, std::string("expected a state or a clip's name, found ") + v.kindName());
  for (const auto& [key, _] : v.asObject())
    if (key != "name" && key != "clip" && key != "loop")
      return fail(ctx, where, "unknown key \"" + key + "\"");
  // The clip has to come before name and loop, or it would overwrite what the file gives for them.
  // With {"clip": "door/open.json", "loop": true} the state keeps the clip's name but loops.
  if (const Value* clip = v.find("clip"); clip && !readClip(*clip, state, ctx, where + ".clip")) return false;
  if (const Value* name = v.find("name")) {
    if (!name->isString() || name->asString().empty())
      return fail(ctx, where + ".name", "expected the state's name");
    state.name = name->asString();
  }
  if (state.name.empty()) return fail(ctx, where, "a state needs a \"name\" or a \"clip\"");
  if (const Value* loop = v.find("loop")) {
    if (!loop->isBool()) return fail(ctx, where + ".loop", "expected true or false");
    state.loop = loop->asBool();
  }
  // A state can turn on looping for a clip that was loaded as playing once, so its length may be 0
  // and has to be tested here too.
  if (state.loop && state.clip && !(state.clip->length > 0))
    return fail(ctx, where + ".loop", "clip \"" + state.clip->name + "\" has no length to loop");
  return true;
}

}  // namespace

// Clearing `out` first makes null read as an empty controller. After a failure it may still hold
// the states read so far.
bool FieldCodec<AnimatorController>::read(const Value& v, AnimatorController& out, FieldContext& ctx) {
  out = {};
  const Value* states = &v;
  if (v.isObject()) {
    for (const auto& [key, _] : v.asObject())
      if (key != "states" && key != "defaultState") return fail(ctx, key, "unknown key \"" + key + "\"");
    states = v.find("states");
    if (!states) return fail(ctx, "states", "a controller needs its list of states");
    if (const Value* d = v.find("defaultState")) {
      if (!d->isString()) return fail(ctx, "defaultState", "expected a state's name");
      out.defaultState = d->asString();
    }
  } else if (v.isNull()) {
    return true;
  }
  if (!states->isArray())
    return fail(ctx, "states", std::string("expected an array of states, found ") + states->kindName());
  std::set<std::string> names;
  for (std::size_t i = 0; i < states->asArray().size(); ++i) {
    std::string where = "states[" + std::to_string(i) + "]";
    AnimatorState state;
    if (!readState(states->asArray()[i], state, ctx, where)) return false;
    // Names taken from clips count as well, so listing one clip twice needs a "name" on one of the
    // entries.
    if (!names.insert(state.name).second)
      return fail(ctx, where, "a second state named \"" + state.name + "\"");
    out.states.push_back(std::move(state));
  }
  // Checked after the loop, since the default may be any state in the list.
  if (!out.defaultState.empty() && !out.find(out.defaultState))
    return fail(ctx, "defaultState", "no state named \"" + out.defaultState + "\"");
  return true;
}

// Writes the object form with name and loop spelled out even where they equal the clip's, so
// reading it back does not depend on the clip's own defaults.
Value FieldCodec<AnimatorController>::write(const AnimatorController& controller, FieldContext&) {
  Value::Array states;
  for (const AnimatorState& s : controller.states) {
    Value state;
    state["name"] = Value(s.name);
    if (s.clip) state["clip"] = Value(s.clip->name);
    state["loop"] = Value(s.loop);
    states.push_back(std::move(state));
  }
  Value out;
  out["states"] = Value(std::move(states));
  if (!controller.defaultState.empty()) out["defaultState"] = Value(controller.defaultState);
  return out;
}

}  // namespace playtown
