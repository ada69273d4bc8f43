/*
 * Builds one JSON tree that describes a running game and can write it to a file. stateDump() walks
 * the scene from its roots into a flat object list, adds the draw order, preferences and logs read
 * from the runtime, then passes the finished tree through tidyNumbers(). Systems elsewhere add to
 * the logs through a process-wide table of callbacks, which logs() calls at each dump.
 * writeStateDump() wraps this with folder creation and error reporting.
 */
#include "platform/script/state_dump.h"

#include <charconv>
#include <fstream>
#include <map>

#include "platform/audio/audio_system.h"
#include "platform/json_value.h"
#include "platform/log.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/type_registry.h"

namespace playtown {

namespace {

// Entries are Values filled key by key: GCC 12 warns falsely when a braced list or a map becomes a
// Value on its way into an array.
using Object = Value::Object;
using Array = Value::Array;

std::map<std::string, DumpSection, std::less<>>& sections() {
  // Built on first use, so a section can be registered while other statics are still being
  // initialised. The transparent comparator lets a string_view be looked up without making a
  // string.
  static std::map<std::string, DumpSection, std::less<>> registered;
  return registered;
}

// A renderable's layer index out of range draws on the first layer, and is named so.
std::string layerName(int index) {
  const std::vector<std::string>& names = sortingLayers();
  const bool known = index >= 0 && index < static_cast<int>(names.size());
  // Index 0 is the fallback, so the list of layers must hold at least one name.
  return names[known ? index : 0];
}

bool isOwnSection(std::string_view name) {
  // "ads" is left out on purpose: logs() gives it an empty default, which a registered section may
  // replace.
  return name == "debug" || name == "sounds" || name == "analytics";
}

// Object references as the paths scripts and scene files name objects by.
class PathFieldContext final : public FieldContext {
 public:
  // Dumping only writes fields, so the calls that serve reading do nothing here.
  void deferObject(const Value&, std::function<std::string(SceneObject*)>) override {}
  std::shared_ptr<const void> loadAsset(std::type_index, const std::string&, std::string*) override {
    return nullptr;
  }
  void error(std::string) override {}
  Value writeObject(const SceneObject* object) override { return object ? Value(object->path()) : Value(); }
};

Value vec(Vec3 v) { return Array{v.x, v.y, v.z}; }
Value color(Color c) { return Array{c.r, c.g, c.b, c.a}; }
Value pathOrNull(const SceneObject* object) { return object ? Value(object->path()) : Value(); }

Value componentEntry(const Component& component, FieldContext& context) {
  Object fields;
  // A component without type info still gets a "fields" entry, an empty object.
  if (const TypeInfo* type = component.typeInfo())
    for (const FieldInfo* field : type->allFields()) fields[field->name] = field->write(component, context);
  Value entry;
  entry["type"] = std::string(component.typeName());
  entry["enabled"] = component.enabled();
  entry["fields"] = std::move(fields);
  return entry;
}

Value spriteEntry(const SpriteRenderer& sprite) {
  Value entry;
  entry["layer"] = layerName(sprite.sortingLayerIndex());
  entry["order"] = sprite.sortingOrder();
  entry["color"] = color(sprite.color);
  entry["sprite"] = sprite.sprite ? Value(sprite.sprite->name) : Value();
  entry["enabled"] = sprite.enabled();
  return entry;
}

// Appends the object, then its children depth first, so a parent comes before its descendants in
// the flat list. Readers rebuild the tree from "path" and "parent".
void addObjects(const SceneObject& object, FieldContext& context, Array& out) {
  Array components, sprites;
  for (const auto& c : object.components()) {
    // A component that is no longer alive can still be in the object's list; it is kept out of the
    // dump.
    if (!c->isAlive()) continue;
    components.push_back(componentEntry(*c, context));
    // A sprite renderer shows up twice: with its fields under "components" and as a short summary
    // under "sprites".
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()))
      sprites.push_back(spriteEntry(*sprite));
  }
  Value entry;
  entry["path"] = object.path();
  entry["name"] = object.name();
  entry["tag"] = object.tag();
  entry["layer"] = std::string(object.layerName());
  entry["active"] = object.activeSelf();
  entry["activeInHierarchy"] = object.activeInHierarchy();
  entry["parent"] = pathOrNull(object.parent());
  entry["localPosition"] = vec(object.localPosition());
  entry["position"] = vec(object.position());
  entry["localRotation"] = vec(object.localEulerAngles());
  entry["rotation"] = vec(object.eulerAngles());
  entry["localScale"] = vec(object.localScale());
  entry["scale"] = vec(object.lossyScale());
  entry["sprites"] = std::move(sprites);
  entry["components"] = std::move(components);
  out.push_back(std::move(entry));
  for (const SceneObject* child : object.children()) addObjects(*child, context, out);
}

Value preferences(Runtime& runtime) {
  Object out;
  for (const Preferences::Entry& e : runtime.preferences().entries()) {
    using Kind = Preferences::Entry::Kind;
    Value entry;
    entry["type"] = e.kind == Kind::Int ? "int" : e.kind == Kind::Float ? "float" : "string";
    // The branches have different types, so each is wrapped in a Value to give the conditional one
    // common type.
    entry["value"] = e.kind == Kind::Int     ? Value(e.intValue)
                     : e.kind == Kind::Float ? Value(e.floatValue)
                                             : Value(e.stringValue);
    out[e.key] = std::move(entry);
  }
  return out;
}

Value debugLines() {
  Array out;
  for (const LogLine& line : logSink().lines()) {
    Value entry;
    entry["level"] = std::string(toString(line.level));
    entry["text"] = line.text;
    out.push_back(std::move(entry));
  }
  return out;
}

Value sounds(Runtime& runtime) {
  Array out;
  // A runtime without an audio system yields an empty list, not a missing key.
  if (const AudioSystem* audio = runtime.system<AudioSystem>())
    for (const SoundLogEntry& s : audio->soundLog()) {
      Value entry;
      entry["clip"] = s.clip;
      entry["source"] = s.source;
      entry["volume"] = s.volume;
      entry["muted"] = s.muted;
      entry["loop"] = s.loop;
      entry["time"] = s.time;
      out.push_back(std::move(entry));
    }
  return out;
}

Value analytics(Runtime& runtime) {
  Array out;
  for (const AnalyticsEvent& event : runtime.analytics().history()) {
    Value entry;
    entry["time"] = event.runTime;
    entry["name"] = event.name;
    entry["params"] = event.params;
    out.push_back(std::move(entry));
  }
  return out;
}

// Overlays (faders) are not on a sorting layer; they draw last, over everything.
Value drawOrder(Runtime& runtime) {
  Array out;
  if (SceneRenderer* renderer = runtime.system<SceneRenderer>())
    for (const DrawEntry& e : renderer->drawList(runtime.scene())) {
      Value entry;
      entry["path"] = e.component->object().path();
      entry["type"] = std::string(e.component->typeName());
      // The overlay test comes first because layerName() would give an overlay the name of some
      // sorting layer.
      entry["layer"] = e.pass == DrawPass::Overlay ? std::string("Overlay") : layerName(e.layer);
      entry["order"] = e.order;
      entry["screenSpace"] = e.pass != DrawPass::World;
      out.push_back(std::move(entry));
    }
  return out;
}

Value logs(Runtime& runtime) {
  Object out;
  out["debug"] = debugLines();
  out["sounds"] = sounds(runtime);
  out["analytics"] = analytics(runtime);
  // Set before the loop so that a section registered as "ads" overwrites it.
  out["ads"] = Array{};
  // A section must not unregister itself while it runs: that would erase the map entry this loop
  // stands on.
  for (const auto& [name, section] : sections()) out[name] = section(runtime);
  return out;
}

// Single-precision values (every field, position and scale) are written with the fewest digits that
// read back as the same float: 0.1f shows as 0.1, not 0.10000000149011612.
void tidyNumbers(Value& v) {
  if (v.isNumber()) {
    double d = v.asNumber();
    auto f = static_cast<float>(d);
    // A number that a float cannot hold exactly was not single precision and keeps its full value:
    // 16777217 becomes 16777216 as a float, so it is left alone. NaN compares unequal to itself
    // and leaves here too.
    if (static_cast<double>(f) != d) return;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    double shortest = d;
    // The short text is parsed as a double, so the value stored is the double nearest to those
    // digits, and that prints just as short.
    std::from_chars(text, end, shortest);
    v = shortest;
  } else if (v.isArray()) {
    for (Value& e : v.asArray()) tidyNumbers(e);
  } else if (v.isObject()) {
    for (auto& [_, e] : v.asObject()) tidyNumbers(e);
  }
}

}  // namespace

bool registerDumpSection(std::string name, DumpSection section) {
  // An empty function is refused here because calling it during a dump would throw.
  if (isOwnSection(name) || !section) return false;
  sections()[std::move(name)] = std::move(section);
  return true;
}

void unregisterDumpSection(std::string_view name) {
  // An unknown name is ignored. Removing "ads" brings back its empty list at the next dump.
  if (auto it = sections().find(name); it != sections().end()) sections().erase(it);
}

Value stateDump(Runtime& runtime) {
  Scene& scene = runtime.scene();
  PathFieldContext context;
  Array objects;
  for (const SceneObject* root : scene.roots()) addObjects(*root, context, objects);
  Value dump;
  dump["scene"] = scene.name();
  dump["frame"] = static_cast<double>(scene.time().frameCount());
  dump["time"] = scene.time().time();
  dump["realTime"] = scene.time().realTime();
  dump["timeScale"] = scene.time().timeScale();
  dump["screen"] = Array{runtime.screenSize().x, runtime.screenSize().y};
  dump["objects"] = std::move(objects);
  dump["drawOrder"] = drawOrder(runtime);
  dump["preferences"] = preferences(runtime);
  dump["logs"] = logs(runtime);
  // Comes last so that it also reaches the numbers supplied by registered sections.
  tidyNumbers(dump);
  return dump;
}

bool writeStateDump(Runtime& runtime, const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, opening the file fails and the
  // check below reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << toJson(stateDump(runtime), 2) << '\n';
  // Closing flushes the buffer, so a write that fails late, as on a full disk, sets the stream's
  // error state before it is tested.
  out.close();
  if (!out) {
    if (error) *error = "state dump '" + file.string() + "' could not be written";
    return false;
  }
  return true;
}

}  // namespace playtown
