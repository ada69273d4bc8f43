/*
 * Turns an animation clip's JSON into a checked AnimationClip and samples its curves at a given
 * time. loadClip, registered at the bottom as the loader for this asset kind, parses the file,
 * hands the document to a ClipReader and turns a thrown Failure into an error string. The reader
 * works from the length down, since key and event times are checked against it, and fills each
 * track's value list in step with its times. The samplers index those lists unchecked, so they
 * rely on what the reader enforces: at least one key, times in order, one value per time.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <typeindex>

#include "platform/assets.h"
#include "platform/field_codec.h"
#include "platform/json_value.h"

namespace playtown {

// upper_bound finds the first key later than `time`, so the one before it is the last at or
// before. With times 0, 1, 1, 2 a time of 1 gives index 2: of keys that share a time the last
// wins. Before the first key the result is 0, where the subtraction would underflow.
std::size_t AnimationTrack::keyAt(float time) const {
  auto after = std::upper_bound(times.begin(), times.end(), time);
  return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

namespace {

// The two keys around `time` and how far between them it lies.
struct Segment {
  std::size_t from, to;
  float t;
};

// Outside the keys both ends are the same index and t is 0, so the lerp yields that end's value.
// With times 0, 2, 4 and a time of 3, `after` points at index 2 and the result is {1, 2, 0.5}.
// `times` must not be empty, or index 0 would be returned for a list with no values.
Segment segmentAt(const std::vector<float>& times, float time) {
  auto after = std::upper_bound(times.begin(), times.end(), time);
  if (after == times.begin()) return {0, 0, 0};
  if (after == times.end()) return {times.size() - 1, times.size() - 1, 0};
  auto to = static_cast<std::size_t>(after - times.begin());
  float span = times[to] - times[to - 1];
  return {to - 1, to, span > 0 ? (time - times[to - 1]) / span : 1};
}

}  // namespace

Vec3 AnimationTrack::vectorAt(float time) const {
  Segment s = segmentAt(times, time);
  return lerp(vectors[s.from], vectors[s.to], s.t);
}

Color AnimationTrack::colorAt(float time) const {
  Segment s = segmentAt(times, time);
  return lerp(colors[s.from], colors[s.to], s.t);
}

namespace {

// Thrown by ClipReader::fail and caught in loadClip. `where` is the JSON path, empty when the
// whole document is wrong.
struct Failure {
  std::string where, message;
};

// The field codecs read vectors and colours exactly as scene files write them; this context only
// collects their complaint.
class Complaint final : public FieldContext {
 public:
  std::string message;
  // Vectors and colours refer to no objects or assets, so this override and the next only satisfy
  // the interface.
  void deferObject(const Value&, std::function<std::string(SceneObject*)>) override {}
  std::shared_ptr<const void> loadAsset(std::type_index, const std::string&, std::string* error) override {
    if (error) *error = "no assets here";
    return nullptr;
  }
  // The first complaint is kept and later ones are dropped.
  void error(std::string m) override {
    if (message.empty()) message = std::move(m);
  }
  Value writeObject(const SceneObject*) override { return {}; }
};

// A stream prints 1.5 as 1.5, where std::to_string would give 1.500000.
std::string formatSeconds(float seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}

// Must follow the order of AnimatedProperty's enumerators: track() casts an index in this table to
// the enum, so "sprite" at index 3 becomes Sprite. A property added to one goes into the other at
// the same place.
constexpr const char* kPropertyNames[] = {"position", "rotation", "scale",  "sprite",
                                          "active",   "color",    "enabled"};

// The reading methods take the JSON path of their node as `where` and throw when the node is
// wrong, so a value that comes back has passed its checks and callers do not test for failure.
class ClipReader {
 public:
  explicit ClipReader(std::filesystem::path spritesFolder) : spritesFolder_(std::move(spritesFolder)) {}

  AnimationClip read(const Value& doc) {
    if (!doc.isObject())
      fail("",
           "an animation clip file holds {\"length\": seconds, \"loop\": "
           "..., \"curves\": [...], \"events\": [...]}");
    checkKeys(doc, {"name", "length", "loop", "curves", "events"}, "");
    AnimationClip clip;
    if (const Value* v = doc.find("name")) {
      if (!v->isString() || v->asString().empty()) fail("name", "expected the state's name");
      clip.stateName = v->asString();
    }
    const Value* length = doc.find("length");
    if (!length) fail("length", "a clip needs its length in seconds");
    clip.length = seconds(*length, "length");
    if (const Value* v = doc.find("loop")) {
      if (!v->isBool()) fail("loop", "expected true or false");
      clip.loop = v->asBool();
    }
    // Length 0 is fine for a clip that plays once. A loop needs more, because Animator::advance
    // subtracts the length once per pass.
    if (clip.loop && clip.length <= 0) fail("length", "a looping clip needs a length above 0");
    if (const Value* v = doc.find("curves")) {
      if (!v->isArray()) fail("curves", "expected an array of curves");
      for (std::size_t i = 0; i < v->asArray().size(); ++i)
        clip.tracks.push_back(track(v->asArray()[i], clip.length, "curves[" + std::to_string(i) + "]"));
    }
    if (const Value* v = doc.find("events")) {
      if (!v->isArray()) fail("events", "expected an array of events");
      for (std::size_t i = 0; i < v->asArray().size(); ++i)
        clip.events.push_back(event(v->asArray()[i], clip.length, "events[" + std::to_string(i) + "]"));
      // Events may be listed in any order, unlike keyframes. They are sorted here because
      // Animator::fireEvents walks them with a single index and stops at the first one still
      // ahead.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
  }

 private:
  [[noreturn]] static void fail(const std::string& where, const std::string& message) {
    throw Failure{where, message};
  }

  // At the top level `where` is empty and the unknown key itself becomes the path; deeper down the
  // path names the object that holds it. The caller must have checked that `node` is an object.
  static void checkKeys(const Value& node, const std::set<std::string>& allowed, const std::string& where) {
    for (auto& [key, _] : node.asObject())
      if (!allowed.count(key)) fail(where.empty() ? key : where, "unknown key \"" + key + "\"");
  }

  // NaN would slip past the `< 0` comparison, hence the separate test for finite numbers.
  static float seconds(const Value& v, const std::string& where) {
    if (!v.isNumber() || !std::isfinite(v.asNumber()) || v.asNumber() < 0)
      fail(where, "expected a number of seconds, 0 or more");
    return static_cast<float>(v.asNumber());
  }

  // Both times went through the same conversion to float, so an event written at exactly the
  // clip's length is accepted, not lost to rounding.
  static float timeWithin(const Value* v, float length, const std::string& where) {
    if (!v) fail(where, "expected a time \"t\" in seconds");
    float t = seconds(*v, where);
    if (t > length) fail(where, "after the end of the clip, at " + formatSeconds(length) + " s");
    return t;
  }

  AnimationTrack track(const Value& node, float length, const std::string& where) {
    if (!node.isObject()) fail(where, std::string("expected a curve object, found ") + node.kindName());
    checkKeys(node, {"path", "property", "component", "keyframes"}, where);
    AnimationTrack track;
    if (const Value* v = node.find("path")) {
      if (!v->isString()) fail(where + ".path", "expected an object path below the animated object");
      track.path = v->asString();
    }
    const Value* property = node.find("property");
    if (!property || !property->isString()) fail(where + ".property", "a curve needs its \"property\"");
    auto known = std::find(std::begin(kPropertyNames), std::end(kPropertyNames), property->asString());
    if (known == std::end(kPropertyNames))
      fail(where + ".property", "unknown property \"" + property->asString() +
                                    "\" (position, rotation, scale, sprite, active, color or enabled)");
    track.property = static_cast<AnimatedProperty>(known - std::begin(kPropertyNames));
    const Value* component = node.find("component");
    if (track.property == AnimatedProperty::Enabled) {
      if (!component || !component->isString() || component->asString().empty())
        fail(where + ".component", "an enabled curve names the component it switches by its type");
      track.component = component->asString();
    } else if (component) {
      fail(where + ".component", "only an enabled curve names a component");
    }

    const Value* keys = node.find("keyframes");
    if (!keys || !keys->isArray() || keys->asArray().empty())
      fail(where + ".keyframes", "a curve needs an array of at least one keyframe");
    for (std::size_t i = 0; i < keys->asArray().size(); ++i) {
      const Value& key = keys->asArray()[i];
      std::string at = where + ".keyframes[" + std::to_string(i) + "]";
      if (!key.isObject())
        fail(at, std::string("expected a keyframe {\"t\", \"v\"}, found ") + key.kindName());
      checkKeys(key, {"t", "v"}, at);
      float t = timeWithin(key.find("t"), length, at + ".t");
      // The binary search in the samplers needs this order. Equal times are allowed and make a
      // jump: with keys at 0, 1, 1, 2 a sample just before 1 is close to the second value, and at
      // 1 it is the third.
      if (!track.times.empty() && t < track.times.back()) fail(at + ".t", "keyframes must be in time order");
      track.times.push_back(t);
      const Value* v = key.find("v");
      if (!v) fail(at + ".v", "a keyframe needs its value \"v\"");
      value(track, *v, at + ".v", i == 0);
    }
    return track;
  }

  // Appends one key's value to the list its property uses and works out which axes the file gave:
  // [x, y] is 0b011, a rotation given as a number is 0b100, and properties without axes keep
  // 0b111.
  void value(AnimationTrack& track, const Value& v, const std::string& where, bool first) {
    Complaint complaint;
    unsigned axes = 0b111;
    switch (track.property) {
      case AnimatedProperty::Position:
      case AnimatedProperty::Scale: {
        bool scale = track.property == AnimatedProperty::Scale;
        Vec3 p;
        // A scale of 2 becomes {2, 2, 1}; the mask 0b011 marks the z of 1 as not set by the file.
        if (scale && v.isNumber()) {
          float f = static_cast<float>(v.asNumber());
          p = {f, f, 1};
          axes = 0b011;
        } else {
          if (!FieldCodec<Vec3>::read(v, p, complaint)) fail(where, complaint.message);
          // p.z holds a value either way, so only the mask tells [1, 2] from [1, 2, 0].
          if (v.asArray().size() == 2) axes = 0b011;
        }
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
          fail(where, "expected finite numbers");
        track.vectors.push_back(p);
        break;
      }
      case AnimatedProperty::Rotation: {
        // A plain number goes straight to z; for other forms the codec fills the vector below.
        Vec3 r(0, 0, v.isNumber() ? static_cast<float>(v.asNumber()) : 0);
        if (v.isNumber())
          axes = 0b100;
        else if (!FieldCodec<Vec3>::read(v, r, complaint))
          fail(where, complaint.message);
        else if (v.asArray().size() == 2)
          fail(where, "a rotation is z degrees or [x, y, z]");
        track.vectors.push_back(r);
        break;
      }
      case AnimatedProperty::Color: {
        Color c;
        if (!FieldCodec<Color>::read(v, c, complaint)) fail(where, complaint.message);
        track.colors.push_back(c);
        break;
      }
      case AnimatedProperty::Active:
      case AnimatedProperty::Enabled:
        if (!v.isBool()) fail(where, std::string("expected true or false, found ") + v.kindName());
        track.flags.push_back(v.asBool());
        break;
      case AnimatedProperty::Sprite: {
        // The name is tested before the path is built, so the lookup on disk only sees names the
        // library accepts.
        if (!v.isString() || !AssetLibrary::isValidName(v.asString()))
          fail(where, "expected a sprite's name, a file below assets/sprites");
        // Sprites load when the clip plays; a missing one is a content error found now.
        if (!std::filesystem::is_regular_file(spritesFolder_ / v.asString()))
          fail(where, "missing sprite " + (spritesFolder_ / v.asString()).string());
        track.sprites.push_back(v.asString());
        break;
      }
    }
    // The track has one mask for its whole length, set by the first key. A position curve with [0,
    // 0] and then [1, 1, 5] is rejected, as 0b011 differs from 0b111.
    if (first)
      track.axes = axes;
    else if (axes != track.axes)
      fail(where, "every keyframe of a curve gives its value in the same form");
  }

  static AnimationEvent event(const Value& node, float length, const std::string& where) {
    if (!node.isObject()) fail(where, std::string("expected an event object, found ") + node.kindName());
    checkKeys(node, {"t", "operation", "argument"}, where);
    AnimationEvent e;
    e.time = timeWithin(node.find("t"), length, where + ".t");
    const Value* op = node.find("operation");
    if (!op || !op->isString() || op->asString().empty())
      fail(where + ".operation", "an event needs an \"operation\"");
    e.operation = op->asString();
    // Any JSON value passes here; whether a component takes it shows only when
    // Animator::fireEvents sends it.
    if (const Value* a = node.find("argument")) e.argument = *a;
    return e;
  }

  std::filesystem::path spritesFolder_;
};

// Returns null on failure, with the reason in `error` if the caller gave one. The clip travels as
// a pointer to const void, and the code that asked for it casts it back.
std::shared_ptr<const void> loadClip(const std::filesystem::path& file, const std::string& name,
                                     std::string* error) {
  std::string why;
  auto doc = readJsonFile(file, &why);
  if (!doc) {
    if (error) *error = why;
    return nullptr;
  }
  // The file is assets/animations/<name>; its sprites are in assets/sprites.
  std::filesystem::path root = file;
  // One step up per part of the name leads back to the animations folder however deep the clip
  // lies: "door/open.json" has two parts, so assets/animations/door/open.json becomes
  // assets/animations, and sprites is its sibling.
  for ([[maybe_unused]] auto& part : std::filesystem::path(name)) root = root.parent_path();
  try {
    auto clip = std::make_shared<AnimationClip>(ClipReader(root.parent_path() / "sprites").read(*doc));
    clip->name = name;
    // Without a "name" in the file, "door/open.json" gets the state name "open".
    if (clip->stateName.empty()) clip->stateName = std::filesystem::path(name).stem().string();
    return clip;
  } catch (const Failure& f) {
    if (error) *error = (f.where.empty() ? "" : f.where + ": ") + f.message;
    return nullptr;
  }
}

// Registration is a side effect of initialising this constant; its value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool kRegistered =
    AssetLibrary::registerKind(typeid(AnimationClip), "animations", loadClip);

}  // namespace
}  // namespace playtown
