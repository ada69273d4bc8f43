/*
 * Turns a JSON list into ScriptStep values and gives up on the whole script at the first fault.
 * parseScript finds the verb key of each step in kVerbs, checks the other keys against that verb's
 * companions, and hands the object to parseBody, which reads the fields through a StepParser. The
 * reason for a failure travels back up: parseScript puts the step's index and verb before it, and
 * readScriptFile puts the file name before that. No scene is consulted, so object paths and
 * component names are checked only for being non-empty strings.
 */
#include "platform/script/script.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/json_value.h"

namespace playtown {

namespace {

using Kind = ScriptStep::Kind;

struct VerbInfo {
  Kind kind;
  const char* verb;
  std::array<const char*, 3> companions;  // the other keys the step may have
};

// This table drives verb lookup, the unknown key check, the verb list in errors and stepVerb. A
// new Kind needs a row here, a larger array size and a case in parseBody.
constexpr std::array<VerbInfo, 11> kVerbs = {{
    {Kind::Wait, "wait", {}},
    {Kind::Frames, "frames", {}},
    {Kind::Tap, "tap", {}},
    {Kind::Hold, "hold", {"seconds"}},
    {Kind::Drag, "drag", {"to", "seconds"}},
    {Kind::Press, "press", {}},
    {Kind::Call, "call", {"component", "operation", "argument"}},
    {Kind::Screenshot, "screenshot", {}},
    {Kind::Dump, "dump", {}},
    {Kind::Load, "load", {}},
    {Kind::TimeScale, "timeScale", {}},
}};

const VerbInfo* findVerb(const std::string& key) {
  for (const VerbInfo& v : kVerbs)
    if (key == v.verb) return &v;
  return nullptr;
}

// Slots a verb leaves unfilled are null pointers, and comparing a std::string with null is
// undefined, so each slot is tested first.
bool isCompanion(const VerbInfo& verb, const std::string& key) {
  for (const char* c : verb.companions)
    if (c && key == c) return true;
  return false;
}

std::string verbList() {
  std::string out;
  for (const VerbInfo& v : kVerbs) out += std::string(out.empty() ? "" : ", ") + "\"" + v.verb + "\"";
  return out;
}

// Parses one step; on error fills `why` with the text after the step's name.
class StepParser {
 public:
  explicit StepParser(const Value::Object& object) : object_(object) {}

  bool seconds(const char* key, double& out) {
    return nonNegative(key, out, " must be a number of seconds >= 0");
  }

  bool nonNegative(const char* key, double& out, const char* what) {
    const Value* v = find(key);
    constexpr double kMax = 1e9;
    // The range test is negated as a whole so that NaN, which fails both comparisons, is rejected
    // too.
    if (!v || !v->isNumber() || !(v->asNumber() >= 0 && v->asNumber() <= kMax))
      return fail(quoted(key) + what);
    out = v->asNumber();
    return true;
  }

  bool wholeNumber(const char* key, int& out) {
    const Value* v = find(key);
    // The largest 32-bit int, so the cast below cannot overflow. 3 passes, 3.5 fails because its
    // floor is 3, and 2147483648 fails the limit.
    constexpr double kMax = 2147483647.0;
    if (!v || !v->isNumber() || v->asNumber() < 0 || v->asNumber() > kMax ||
        v->asNumber() != std::floor(v->asNumber()))
      return fail(quoted(key) + " must be a whole number >= 0");
    out = static_cast<int>(v->asNumber());
    return true;
  }

  bool name(const char* key, std::string& out, const char* what) {
    const Value* v = find(key);
    if (!v || !v->isString() || v->asString().empty()) return fail(quoted(key) + " must be " + what);
    out = v->asString();
    return true;
  }

  // An absent key passes and leaves the output as it was, but a key that is present must still
  // hold a non-empty string.
  bool optionalName(const char* key, std::string& out, const char* what) {
    return !find(key) || name(key, out, what);
  }

  bool target(const char* key, ScriptTarget& out) {
    const Value* v = find(key);
    const std::string expected =
        quoted(key) + " must be an object path, {\"world\": [x, y]} or {\"screen\": [x, y]}";
    if (!v) return fail(expected);
    if (v->isString() && !v->asString().empty()) {
      out.kind = ScriptTarget::Kind::Object;
      out.path = v->asString();
      return true;
    }
    // With exactly one key required, begin() is the whole object: {"world": [2, 3]} gives form
    // "world" and point [2, 3], while naming both "world" and "screen" is an error.
    if (!v->isObject() || v->asObject().size() != 1) return fail(expected);
    const auto& [form, point] = *v->asObject().begin();
    if (form == "world")
      out.kind = ScriptTarget::Kind::World;
    else if (form == "screen")
      out.kind = ScriptTarget::Kind::Screen;
    else
      return fail(expected);
    if (!point.isArray() || point.asArray().size() != 2 || !isFinite(point.asArray()[0]) ||
        !isFinite(point.asArray()[1]))
      return fail(quoted(key) + "." + form + " must be [x, y]");
    out.point = {static_cast<float>(point.asArray()[0].asNumber()),
                 static_cast<float>(point.asArray()[1].asNumber())};
    return true;
  }

  const std::string& why() const { return why_; }

 private:
  static bool isFinite(const Value& v) { return v.isNumber() && std::isfinite(v.asNumber()); }
  static std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

  const Value* find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &it->second;
  }
  bool fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // Borrowed, not copied: the step's object must outlive the parser, which parseBody keeps for a
  // single call.
  const Value::Object& object_;
  std::string why_;
};

// The && chains stop at the first bad key, so the reason names that key: a drag with both "to" and
// "seconds" wrong reports "to".
bool parseBody(const VerbInfo& verb, const Value::Object& object, ScriptStep& step, std::string& why) {
  StepParser p(object);
  bool ok = true;
  switch (verb.kind) {
    case Kind::Wait:
      ok = p.seconds("wait", step.seconds);
      break;
    case Kind::Frames:
      ok = p.wholeNumber("frames", step.frames);
      break;
    case Kind::Tap:
      ok = p.target("tap", step.target);
      break;
    case Kind::Hold:
      ok = p.target("hold", step.target) && p.seconds("seconds", step.seconds);
      break;
    case Kind::Drag:
      ok = p.target("drag", step.target) && p.target("to", step.to) && p.seconds("seconds", step.seconds);
      break;
    case Kind::Press:
      ok = p.name("press", step.path, "the path of an object with a Button");
      break;
    case Kind::Call:
      ok = p.name("call", step.path, "an object path") &&
           p.name("operation", step.operation, "an operation name") &&
           p.optionalName("component", step.component, "a component type name");
      // Copied as it is, whatever its JSON kind, because the operation's argument type is known
      // only once the runner has found the component.
      if (auto it = object.find("argument"); ok && it != object.end()) step.argument = it->second;
      break;
    case Kind::Screenshot:
      ok = p.name("screenshot", step.path, "a PNG file name");
      break;
    case Kind::Dump:
      ok = p.name("dump", step.path, "a JSON file name");
      break;
    case Kind::Load:
      ok = p.name("load", step.path, "a scene name");
      break;
    case Kind::TimeScale: {
      double scale = 0;
      ok = p.nonNegative("timeScale", scale, " must be a number >= 0");
      step.timeScale = static_cast<float>(scale);
      break;
    }
  }
  if (!ok) why = p.why();
  return ok;
}

}  // namespace

const char* stepVerb(ScriptStep::Kind kind) {
  for (const VerbInfo& v : kVerbs)
    if (v.kind == kind) return v.verb;
  return "?";
}

std::optional<Script> parseScript(const Value& steps, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Script> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!steps.isArray())
    return fail(std::string("a script is a JSON list of steps, found ") + steps.kindName());
  Script script;
  for (std::size_t i = 0; i < steps.asArray().size(); ++i) {
    const Value& v = steps.asArray()[i];
    const std::string at = "step " + std::to_string(i);
    if (!v.isObject()) return fail(at + ": a step is a JSON object, found " + v.kindName());
    const VerbInfo* verb = nullptr;
    // The verb is settled before other keys are judged, since it decides which companions are
    // allowed; the order of keys in the object therefore does not matter. A step with both "tap"
    // and "press" fails here.
    for (const auto& [key, _] : v.asObject()) {
      const VerbInfo* found = findVerb(key);
      if (!found) continue;
      if (verb) return fail(at + ": \"" + verb->verb + "\" and \"" + found->verb + "\" in one step");
      verb = found;
    }
    const std::string named = verb ? at + " (\"" + verb->verb + "\")" : at;
    if (!verb) return fail(at + ": a step needs one of " + verbList());
    // A second verb has already failed above, so a verb key met here is the step's own. For
    // example, {"tap": "Door", "seconds": 1} is refused for "seconds", which only hold and drag
    // accept.
    for (const auto& [key, _] : v.asObject())
      if (!findVerb(key) && !isCompanion(*verb, key)) return fail(named + ": unknown key \"" + key + "\"");

    // Fields the verb does not use keep their defaults from ScriptStep.
    ScriptStep step;
    step.kind = verb->kind;
    step.index = static_cast<int>(i);
    std::string why;
    if (!parseBody(*verb, v.asObject(), step, why)) return fail(named + ": " + why);
    script.push_back(std::move(step));
  }
  return script;
}

// Reading and parsing share one reason string, and both kinds of failure come out with the file in
// front, as in: play.json: step 0: a step needs one of ...
std::optional<Script> readScriptFile(const std::filesystem::path& file, std::string* error) {
  std::string why;
  auto json = readJsonFile(file, &why);
  if (!json) {
    if (error) *error = file.string() + ": " + why;
    return std::nullopt;
  }
  auto script = parseScript(*json, &why);
  if (!script && error) *error = file.string() + ": " + why;
  return script;
}

}  // namespace playtown
