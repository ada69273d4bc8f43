/*
 * Turns scene and template JSON into a batch of objects that belong to no scene yet. A Builder
 * walks the document, creating each object before its components and children, and queues
 * references to other objects, since a target may not exist yet. resolve() then fills the queued
 * references and validate() runs the components' own checks, so these steps must keep that order.
 * The first error goes into the caller's SceneLoadError and is thrown as Failure, which loadFile
 * and loadTemplate turn into an empty result. The current file name and the stack of open
 * templates tie errors and references to the file they came from.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <utility>

#include "platform/json_value.h"
#include "platform/layers.h"
#include "platform/printable.h"
#include "platform/type_registry.h"

namespace playtown {

// Gives "file: where: message", or "file: message" when the fault has no position inside the file.
std::string SceneLoadError::describe() const {
  std::string s = file;
  if (!where.empty()) s += ": " + where;
  return s + ": " + message;
}

// The name becomes part of a file path, so slashes and dots are refused along with other
// punctuation. The length limit counts bytes. The cast matters because std::isalnum is undefined
// for a negative char.
bool isValidSceneName(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ')) return false;
  return true;
}

namespace {

struct Failure {};  // unwinds the build on the first error; the error itself is recorded

// Every key a scene object's JSON may have, and where: on a plain object, on a template
// instance, in a template override (which changes an object's properties, not its contents).
enum KeyUse : unsigned { kOnObject = 1, kOnInstance = 2, kInOverride = 4 };
constexpr unsigned kEverywhere = kOnObject | kOnInstance | kInOverride;
struct ObjectKey {
  std::string_view name;
  unsigned uses;
};
constexpr std::array<ObjectKey, 12> kObjectKeys = {{
    {"name", kEverywhere},
    {"tag", kEverywhere},
    {"layer", kEverywhere},
    {"active", kEverywhere},
    {"keepAlive", kOnObject | kOnInstance},
    {"position", kEverywhere},
    {"rotation", kEverywhere},
    {"scale", kEverywhere},
    {"components", kOnObject | kOnInstance},
    {"children", kOnObject | kOnInstance},
    {"template", kOnInstance},
    {"overrides", kOnInstance},
}};

// The use is tested as a bit: "keepAlive" carries 1 and 2, so a test for kInOverride (4) gives 0
// and the key is refused. applyOverrides relies on that answer to tell a property from a component
// type.
bool allowsKey(std::string_view key, KeyUse use) {
  return std::any_of(kObjectKeys.begin(), kObjectKeys.end(),
                     [&](const ObjectKey& k) { return k.name == key && (k.uses & use); });
}

// Serves one load. It keeps references to the asset library and the caller's error, so both must
// outlive it. After a Failure its file name and template stack are left as they were, and it must
// not be used again.
class Builder {
 public:
  Builder(AssetLibrary& assets, SceneLoadError& error) : assets_(assets), error_(error) {}

  // Owns the objects while they are built. The caller moves it out on success; after a failure the
  // half-built objects are destroyed with the builder.
  ObjectBatch batch;

  void buildRoots(const Value& list, const std::string& where) {
    if (!list.isArray()) fail(where, "expected an array of objects");
    for (std::size_t i = 0; i < list.asArray().size(); ++i)
      build(list.asArray()[i], nullptr, nullptr, where + "[" + std::to_string(i) + "]");
  }

  // base is the object that reference paths start from. It is null for a scene's own objects,
  // whose paths start at the roots, and also while a template's own content is read, until
  // buildInstance fills it in.
  SceneObject& build(const Value& node, SceneObject* parent, SceneObject* base, const std::string& where) {
    if (!node.isObject()) fail(where, std::string("expected an object, found ") + node.kindName());
    // Decided before the key check because an instance allows other keys than a plain object:
    // "overrides" is valid there and an error here.
    if (const Value* t = node.find("template")) return buildInstance(node, *t, parent, base, where);
    checkKeys(node, kOnObject, where);
    SceneObject& o = batch.create(stringOr(node, "name", "Object", where), parent);
    applyProperties(o, node, where);
    if (const Value* cs = node.find("components")) addComponents(o, *cs, base, where + ".components");
    if (const Value* ch = node.find("children")) addChildren(o, *ch, base, where + ".children");
    return o;
  }

  // References are resolved once every object exists, against the scene or the template root.
  void resolve() {
    // A path is looked up from its base, or from the batch's roots when there is none. An empty
    // string with a base means the base itself, and a JSON null assigns a null target. Errors use
    // the file and position saved with the entry, since the builder has moved on since it was
    // read.
    for (auto& d : deferred_) {
      SceneObject* target = nullptr;
      if (d.value.isString() && !(d.base && d.value.asString().empty())) {
        const std::string& path = d.value.asString();
        target = d.base ? d.base->findPath(path) : findAbsolute(path);
        if (!target)
          fail(d.file, d.where, "no object \"" + path + "\"" + (d.base ? " in this template" : ""));
      } else if (d.value.isString()) {
        target = d.base;
      } else if (!d.value.isNull()) {
        fail(d.file, d.where, std::string("expected an object path, found ") + d.value.kindName());
      }
      // The callback can still refuse an object that was found; a non-empty answer is its reason
      // and ends the load.
      std::string why = d.assign(target);
      if (!why.empty()) fail(d.file, d.where, why);
    }
    deferred_.clear();
  }

  // Each component's own content check, now that its references point where they should.
  void validate() {
    // Throws directly instead of calling fail(), which would add a note from the template stack as
    // it is now. That stack has been unwound by this point, so the note saved when the component
    // was built is used.
    for (auto& b : built_) {
      std::string why = b.component->validate();
      if (why.empty()) continue;
      error_.file = b.file;
      error_.where = b.where;
      error_.message = "\"" + b.component->object().path() + "\" " + std::string(b.component->typeName()) +
                       ": " + why + b.instanceNote;
      throw Failure{};
    }
    built_.clear();
  }

  // Call this before building, because errors and queued references copy the name as they are
  // made.
  void setFile(std::string file) { file_ = std::move(file); }

 private:
  using Slot = std::pair<const Component*, const FieldInfo*>;
  // One reference waiting for resolve(). The slot names the component and field it belongs to, so
  // that setFields can drop the entry when the same field is set again.
  struct Deferred {
    Value value;
    SceneObject* base;
    std::function<std::string(SceneObject*)> assign;
    std::string file;
    std::string where;
    Slot slot;
  };

  // One value being read: where it stands in the file, the object its references are relative
  // to, and the field it fills (so a template override can replace the references it left).
  class FieldScope final : public FieldContext {
   public:
    // The default slot holds two null pointers. It suits values that fill no component field, such
    // as the vectors read by readVector.
    FieldScope(Builder& builder, std::string where, SceneObject* base, Slot slot = {})
        : builder_(builder), where_(std::move(where)), base_(base), slot_(slot) {}

    const std::string& where() const { return where_; }
    const std::string& message() const { return message_; }

    // Stores the callback without calling it, so a field that holds a reference is still unset
    // when its read returns.
    void deferObject(const Value& value, std::function<std::string(SceneObject*)> assign) override {
      builder_.deferred_.push_back({value, base_, std::move(assign), builder_.file_, where_, slot_});
    }
    std::shared_ptr<const void> loadAsset(std::type_index kind, const std::string& name,
                                          std::string* error) override {
      return builder_.assets_.load(kind, name, error);
    }
    // Keeps the first message, so a later, more general one from the same read does not hide the
    // original cause.
    void error(std::string message) override {
      if (message_.empty()) message_ = std::move(message);
    }
    Value writeObject(const SceneObject* object) override { return object ? Value(object->path()) : Value(); }

   private:
    Builder& builder_;
    std::string where_;
    SceneObject* base_;
    Slot slot_;
    std::string message_;
  };
  struct Built {
    Component* component;
    std::string file;
    std::string where;
    std::string instanceNote;
  };

  // Being noreturn, a failed check needs no else branch: code after it can rely on the condition
  // that was tested.
  [[noreturn]] void fail(const std::string& where, const std::string& message) {
    fail(file_, where, message);
  }
  [[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& message) {
    error_.file = file;
    error_.where = where;
    error_.message = message + instanceNote();
    throw Failure{};
  }
  // Names the innermost open template and the place that uses it, for example: (in template
  // "Chair" used at Room.json: objects[2]). Outside a template it adds nothing.
  std::string instanceNote() const {
    if (instanceStack_.empty()) return "";
    return " (in template \"" + instanceStack_.back().name + "\" used at " + instanceStack_.back().file +
           ": " + instanceStack_.back().where + ")";
  }

  // A misspelt key such as "postion" stops the load here instead of being silently ignored.
  void checkKeys(const Value& node, KeyUse use, const std::string& where) {
    for (auto& [key, _] : node.asObject())
      if (!allowsKey(key, use)) fail(where, "unknown key \"" + key + "\"");
  }

  // The fallback covers a missing key alone; a key that is present with another kind of value is
  // an error.
  std::string stringOr(const Value& node, const char* key, const char* fallback, const std::string& where) {
    const Value* v = node.find(key);
    if (!v) return fallback;
    if (!v->isString()) fail(where + "." + key, "expected a string");
    return v->asString();
  }

  // A single number fills x and y, while z comes from uniformZ: a scale of 2 gives (2, 2, 1) and a
  // position of 3 gives (3, 3, 0). Anything else goes to the Vec3 codec, whose message becomes the
  // error.
  Vec3 readVector(const Value& v, const std::string& where, float uniformZ) {
    if (v.isNumber()) {
      float f = static_cast<float>(v.asNumber());
      return {f, f, uniformZ};
    }
    Vec3 out;
    FieldScope scope(*this, where, nullptr);
    if (!FieldCodec<Vec3>::read(v, out, scope)) fail(where, scope.message());
    return out;
  }

  // Touches just the properties present in the node. That lets instances and overrides run it
  // again over a finished template object without resetting what they leave out.
  void applyProperties(SceneObject& o, const Value& node, const std::string& where) {
    if (const Value* v = node.find("name")) {
      if (!v->isString()) fail(where + ".name", "expected a string");
      o.setName(v->asString());
    }
    if (const Value* v = node.find("tag")) {
      if (!v->isString()) fail(where + ".tag", "expected a string");
      o.setTag(v->asString());
    }
    if (const Value* v = node.find("layer")) {
      // Stays -1 for an unknown name, an out-of-range number or another kind of value, so one test
      // below catches them all. The range is checked before the cast, and a fraction is cut off:
      // 2.7 selects layer 2.
      int layer = -1;
      if (v->isString())
        layer = layerFromName(v->asString());
      else if (v->isNumber() && v->asNumber() >= 0 && v->asNumber() < layers::kCount)
        layer = static_cast<int>(v->asNumber());
      if (layer < 0 || layer >= layers::kCount) fail(where + ".layer", "unknown physics layer");
      o.setLayer(layer);
    }
    if (const Value* v = node.find("active")) {
      if (!v->isBool()) fail(where + ".active", "expected true or false");
      o.setActive(v->asBool());
    }
    if (const Value* v = node.find("keepAlive")) {
      if (!v->isBool()) fail(where + ".keepAlive", "expected true or false");
      // Refused here because setKeepAlive(true) would detach the child from its parent. This also
      // stops a template whose root is keep-alive from being placed under another object. An
      // explicit false is accepted on a child.
      if (o.parent() && v->asBool())
        fail(where + ".keepAlive", "only a root object can be kept across scene loads");
      o.setKeepAlive(v->asBool());
    }
    if (const Value* v = node.find("position")) {
      const Vec3 p = readVector(*v, where + ".position", 0);
      if (!insideWorld(p.xy())) {
        // A position may be a single number, which has no array to index, so it is doubled into a
        // pair first. The const reference keeps the temporary array alive for the next lines.
        const Value::Array& xy = v->isArray() ? v->asArray() : Value::Array{*v, *v};
        // Reports x when x is the coordinate out of range, otherwise y, using the number as
        // written in the file instead of its float copy.
        const double far = std::abs(xy[0].asNumber()) > kWorldExtent ? xy[0].asNumber() : xy[1].asNumber();
        fail(where + ".position", numberText(far) + " lies beyond the world's edge, " +
                                      numberText(kWorldExtent) + " units from the origin");
      }
      o.setLocalPosition(p);
    }
    if (const Value* v = node.find("rotation")) {
      // A single number is the angle about z, so 90 gives (0, 0, 90). readVector would have spread
      // it over x and y.
      o.setLocalEulerAngles(v->isNumber() ? Vec3(0, 0, static_cast<float>(v->asNumber()))
                                          : readVector(*v, where + ".rotation", 0));
    }
    if (const Value* v = node.find("scale")) o.setLocalScale(readVector(*v, where + ".scale", 1));
  }

  void addComponents(SceneObject& o, const Value& list, SceneObject* base, const std::string& where) {
    if (!list.isArray()) fail(where, "expected an array of components");
    for (std::size_t i = 0; i < list.asArray().size(); ++i) {
      const Value& c = list.asArray()[i];
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!c.isObject()) fail(at, "expected a component object");
      const Value* type = c.find("type");
      if (!type || !type->isString()) fail(at, "a component needs \"type\"");
      auto component = TypeRegistry::instance().create(type->asString());
      if (!component) {
        // create() returns null both for an unknown type and for one that cannot be created, so a
        // second lookup picks the right message.
        const TypeInfo* info = TypeRegistry::instance().find(type->asString());
        fail(at + ".type",
             info ? "component type \"" + type->asString() + "\" cannot be created from a scene file"
                  : "unknown component type \"" + type->asString() + "\"");
      }
      // The component is attached before its fields are read, because attaching sets its object
      // and type information, and setFields dereferences the latter.
      Component& added = o.addComponent(std::move(component));
      built_.push_back({&added, file_, at, instanceNote()});
      setFields(added, c, base, at, true);
    }
  }

  // hasType is true for a component listed in a file, where "type" has already been used. In an
  // override the flag is false, so "type" is looked up like another field name.
  void setFields(Component& c, const Value& fields, SceneObject* base, const std::string& where,
                 bool hasType) {
    const TypeInfo& info = *c.typeInfo();
    for (auto& [key, value] : fields.asObject()) {
      if (hasType && key == "type") continue;
      if (key == "enabled") {
        if (!value.isBool()) fail(where + ".enabled", "expected true or false");
        c.setEnabled(value.asBool());
        continue;
      }
      const FieldInfo* field = info.findField(key);
      if (!field) fail(where + "." + key, info.name + " has no field \"" + key + "\"");
      // Identifies this field on this one component. Old entries must be erased before read()
      // runs, because read() queues its new references under the same slot. Left in place, an
      // overridden path would still be looked up and could fail the load.
      const Slot slot{&c, field};
      // A field set again (by a template override) replaces the earlier value, references too.
      std::erase_if(deferred_, [&](const Deferred& d) { return d.slot == slot; });
      FieldScope scope(*this, where + "." + key, base, slot);
      if (!field->read(c, value, scope))
        fail(scope.where(), scope.message().empty() ? "bad value" : scope.message());
    }
  }

  void addChildren(SceneObject& o, const Value& list, SceneObject* base, const std::string& where) {
    if (!list.isArray()) fail(where, "expected an array of objects");
    for (std::size_t i = 0; i < list.asArray().size(); ++i)
      build(list.asArray()[i], &o, base, where + "[" + std::to_string(i) + "]");
  }

  // Builds the template's tree in the context of its own file, then lays the instance's changes
  // over it. Overrides come before the added components and children, so their paths and "Type#n"
  // indices count just what the template itself holds.
  SceneObject& buildInstance(const Value& node, const Value& templateName, SceneObject* parent,
                             SceneObject* base, const std::string& where) {
    checkKeys(node, kOnInstance, where);
    if (!templateName.isString() || !isValidSceneName(templateName.asString()))
      fail(where + ".template", "expected a template name");
    const std::string& name = templateName.asString();
    // The stack holds templates still being built, so a loop such as A using B using A is caught
    // at the second A. Using one template several times side by side is fine, since each use is
    // popped when finished.
    for (auto& i : instanceStack_)
      if (i.name == name) fail(where + ".template", "template \"" + name + "\" contains itself");
    // This reference stays valid while nested templates are loaded, because inserting into a
    // std::map does not move its existing values.
    const Value& doc = templateDocument(name, where);

    instanceStack_.push_back({name, file_, where});
    std::string outerFile = std::exchange(file_, templateFile(name).string());
    // Entries from this index on were queued by the template. Their base is null because the root
    // did not exist when they were read; nested templates have already set theirs. Setting fields
    // inside the template erases no earlier entry, since it reaches just components created there,
    // so the index holds.
    std::size_t firstDeferred = deferred_.size();
    SceneObject& root = build(*doc.find("object"), parent, nullptr, "object");
    // The template's own references are relative to its root.
    for (std::size_t i = firstDeferred; i < deferred_.size(); ++i)
      if (!deferred_[i].base && deferred_[i].file == file_) deferred_[i].base = &root;
    // Restored after the loop above, which still compares against the template's file name.
    file_ = outerFile;
    instanceStack_.pop_back();

    // What the instance says is read in the instance's own file, against its own base.
    applyProperties(root, node, where);
    if (const Value* ov = node.find("overrides")) applyOverrides(root, *ov, base, where + ".overrides");
    if (const Value* cs = node.find("components")) addComponents(root, *cs, base, where + ".components");
    if (const Value* ch = node.find("children")) addChildren(root, *ch, base, where + ".children");
    return root;
  }

  // Each path is looked up from the template root, and "" is the root itself. Component fields are
  // set as they are met, while plain properties are gathered and applied together at the end.
  void applyOverrides(SceneObject& root, const Value& overrides, SceneObject* base,
                      const std::string& where) {
    if (!overrides.isObject()) fail(where, "expected an object of paths");
    for (auto& [path, changes] : overrides.asObject()) {
      std::string at = where + "[\"" + path + "\"]";
      SceneObject* target = path.empty() ? &root : root.findPath(path);
      if (!target) fail(at, "no object \"" + path + "\" in the template");
      if (!changes.isObject()) fail(at, "expected an object of changes");
      Value::Object properties;
      for (auto& [key, value] : changes.asObject()) {
        // A key that is not a property is treated as a component type, so "children" fails below
        // as a missing component unless a type has that name.
        if (allowsKey(key, kInOverride)) {
          properties[key] = value;
          continue;
        }
        // "Type" names the first component of that type, "Type#2" the third.
        std::string typeName = key;
        int index = 0;
        if (auto hash = key.find('#'); hash != std::string::npos) {
          // "Door#2" splits into "Door" and 2. "Door#", "Door#2x" and "Door#-1" are errors, as is
          // a number too large for int.
          typeName = key.substr(0, hash);
          const char* first = key.data() + hash + 1;
          const char* last = key.data() + key.size();
          auto [end, problem] = std::from_chars(first, last, index);
          if (problem != std::errc() || end != last || first == last || index < 0)
            fail(at + "." + key,
                 "\"" + key + "\": after '#' comes the component's index among its type, 0 or more");
        }
        Component* found = nullptr;
        int seen = 0;
        // The counter advances on matching types alone, because && skips seen++ for the others. It
        // equals the index once, so the loop needs no break.
        for (auto& c : target->components())
          if (c->typeInfo() && c->typeInfo()->isA(typeName) && seen++ == index) found = c.get();
        if (!found) fail(at + "." + key, "\"" + path + "\" has no component " + key);
        if (!value.isObject()) fail(at + "." + key, "expected an object of fields");
        setFields(*found, value, base, at + "." + key, false);
      }
      // Applied before the next path is looked up, so a name changed here is the one that later
      // paths must use.
      applyProperties(*target, Value(properties), at);
    }
  }

  std::filesystem::path templateFile(const std::string& name) const {
    return assets_.root() / "templates" / (name + ".json");
  }

  // Each template file is read once per builder, and later uses get the stored document. The name
  // must already have passed isValidSceneName.
  const Value& templateDocument(const std::string& name, const std::string& where) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    auto file = templateFile(name);
    std::string why;
    auto doc = readJsonFile(file, &why);
    if (!doc) fail(where + ".template", "template \"" + name + "\": " + file.string() + ": " + why);
    if (!doc->isObject() || !doc->find("object") || !doc->find("object")->isObject()) {
      // Filled in by hand because the fault lies in the template file, while file_ still names the
      // file that uses it.
      error_.file = file.string();
      error_.where = "";
      error_.message = "a template file holds {\"object\": {...}}";
      throw Failure{};
    }
    return templates_[name] = std::move(*doc);
  }

  // "Room/Shelf" finds the root "Room" in the batch, then "Shelf" below it. Just the batch is
  // searched, so a file cannot refer to an object that is already in the running scene.
  SceneObject* findAbsolute(const std::string& path) const {
    auto slash = path.find('/');
    SceneObject* root = findInList(batch.roots, std::string_view(path).substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->findPath(std::string_view(path).substr(slash + 1));
  }

  struct Instance {
    std::string name, file, where;
  };

  AssetLibrary& assets_;
  SceneLoadError& error_;
  std::string file_;
  std::vector<Deferred> deferred_;
  std::vector<Built> built_;
  std::vector<Instance> instanceStack_;
  std::map<std::string, Value> templates_;
};

}  // namespace

SceneLoader::SceneLoader(AssetLibrary& assets) : assets_(assets) {}

std::filesystem::path SceneLoader::sceneFile(const std::string& sceneName) const {
  return assets_.root() / "scenes" / (sceneName + ".json");
}

// A missing folder gives an empty list, because the error code stops the iterator from throwing
// when it is opened. The sort is needed since directory order is unspecified.
std::vector<std::string> SceneLoader::sceneNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(assets_.root() / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<ObjectBatch> SceneLoader::loadScene(const std::string& sceneName, SceneLoadError& error) {
  if (!isValidSceneName(sceneName)) {
    error = {sceneName, "", "not a scene name (letters, digits, '-', '_' and spaces only)"};
    return std::nullopt;
  }
  auto file = sceneFile(sceneName);
  std::error_code unreadable;
  // With an error code, exists() returns false instead of throwing, so a path that cannot be
  // examined is also reported as no scene.
  if (!std::filesystem::exists(file, unreadable)) {
    error = {file.string(), "", "no scene \"" + sceneName + "\""};
    return std::nullopt;
  }
  return loadFile(file, error);
}

std::optional<ObjectBatch> SceneLoader::loadFile(const std::filesystem::path& file, SceneLoadError& error) {
  std::string why;
  auto doc = readJsonFile(file, &why);
  if (!doc) {
    error = {file.string(), "", why};
    return std::nullopt;
  }
  Builder builder(assets_, error);
  builder.setFile(file.string());
  try {
    if (!doc->isObject()) {
      error = {file.string(), "", "a scene file holds {\"scene\": name, \"objects\": [...]}"};
      return std::nullopt;
    }
    for (auto& [key, _] : doc->asObject())
      if (key != "scene" && key != "objects") {
        error = {file.string(), key, "unknown key \"" + key + "\""};
        return std::nullopt;
      }
    const Value* name = doc->find("scene");
    // Garden.json must contain "scene": "Garden", so a file that was copied or renamed without
    // editing is rejected.
    if (!name || !name->isString() || name->asString() != file.stem().string()) {
      error = {file.string(), "scene", "must be the scene's name, \"" + file.stem().string() + "\""};
      return std::nullopt;
    }
    // A file without "objects" is a valid empty scene.
    const Value* objects = doc->find("objects");
    builder.buildRoots(objects ? *objects : Value(Value::Array{}), "objects");
    builder.resolve();
    builder.validate();
  } catch (const Failure&) {
    return std::nullopt;
  }
  // The explicit move is required: a member is not moved implicitly on return, and the batch's
  // unique_ptrs cannot be copied. The objects keep their addresses, so resolved references stay
  // valid.
  return std::move(builder.batch);
}

// Wraps the name in a small instance node so that it takes the same route as a template used in a
// scene, including the name check. Errors in that node are reported under "(instantiate)", as no
// file contains it.
std::optional<ObjectBatch> SceneLoader::loadTemplate(const std::string& templateName, SceneLoadError& error) {
  Builder builder(assets_, error);
  builder.setFile("(instantiate)");
  Value node = Value::Object{{"template", templateName}};
  try {
    builder.build(node, nullptr, nullptr, templateName);
    builder.resolve();
    builder.validate();
  } catch (const Failure&) {
    return std::nullopt;
  }
  return std::move(builder.batch);
}

}  // namespace playtown
