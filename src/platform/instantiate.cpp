// Copying a live object tree: what instantiating a template object at run time does.
#include <unordered_map>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/type_registry.h"

namespace playtown {

namespace {

// Registered fields travel through Values; object references travel as pointers and are
// redirected to the copies when they point into the copied tree.
class CopyContext final : public FieldContext {
 public:
  explicit CopyContext(AssetLibrary* assets) : assets_(assets) {}
  std::unordered_map<const SceneObject*, SceneObject*> copies;

  // Queues the assignment until resolve(), which runs once every field has been read. A value that
  // is not an object pointer is queued as null, so assign still runs and can report the missing
  // target.
  void deferObject(const Value& value, std::function<std::string(SceneObject*)> assign) override {
    deferred_.push_back(
        {value.isObjectPointer() ? value.asObjectPointer().object : nullptr, std::move(assign)});
  }
  std::shared_ptr<const void> loadAsset(std::type_index kind, const std::string& name,
                                        std::string* error) override {
    if (!assets_) {
      if (error) *error = "no asset library";
      return nullptr;
    }
    return assets_->load(kind, name, error);
  }
  void error(std::string message) override { logWarning("instantiate: " + message); }
  Value writeObject(const SceneObject* object) override {
    // The cast only lets the pointer travel in a Value; resolve() uses it as a lookup key or hands
    // it on as the target.
    return Value::ObjectPointer{const_cast<SceneObject*>(object)};
  }
  void resolve() {
    for (auto& [original, assign] : deferred_) {
      auto it = copies.find(original);
      // A reference into the copied tree goes to the copy, one to a live object outside it stays
      // shared with the original, and a null or dead one becomes null.
      SceneObject* target =
          it != copies.end() ? it->second : (original && original->isAlive() ? original : nullptr);
      std::string why = assign(target);
      if (!why.empty()) logWarning("instantiate: " + why);
    }
  }

 private:
  AssetLibrary* assets_;
  std::vector<std::pair<SceneObject*, std::function<std::string(SceneObject*)>>> deferred_;
};

void copyTree(const SceneObject& from, SceneObject* parent, ObjectBatch& batch, CopyContext& ctx,
              std::vector<std::pair<const Component*, Component*>>& components) {
  SceneObject& to = batch.create(from.name(), parent);
  ctx.copies[&from] = &to;
  to.setTag(from.tag());
  to.setLayer(from.layer());
  to.setActive(from.activeSelf());
  to.setLocalPosition(from.localPosition());
  to.setLocalEulerAngles(from.localEulerAngles());
  to.setLocalScale(from.localScale());
  for (auto& c : from.components()) {
    const TypeInfo* type = c->typeInfo();
    // Skipped components never enter the pair list, so instantiate() can use typeInfo() there
    // without a null check.
    if (!type || !type->create || !c->isAlive()) continue;
    auto copy = type->create();
    Component& added = to.addComponent(std::move(copy));
    added.setEnabled(c->enabled());
    // Only the pair is recorded here; field values follow once the whole tree exists.
    components.push_back({c.get(), &added});
  }
  for (SceneObject* child : from.children()) copyTree(*child, &to, batch, ctx, components);
}

}  // namespace

// Builds the copy in stages: objects and bare components, then field values, then references, then
// entry into the scene. Waking and enabling come last, so component code starts on an object whose
// fields and parent are already set.
SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
  CopyContext ctx(runtime_ ? &runtime_->assets() : nullptr);
  ObjectBatch batch;
  std::vector<std::pair<const Component*, Component*>> components;
  // Copied without a parent, so the new root is the batch's first root, whatever parent was asked
  // for.
  copyTree(original, nullptr, batch, ctx, components);
  // Writing and reading share one context, which is how object references reach deferObject().
  for (auto& [from, to] : components)
    for (const FieldInfo* f : from->typeInfo()->allFields()) f->read(*to, f->write(*from, ctx), ctx);
  ctx.resolve();

  // Taken before the loop below moves the owners out of the batch.
  SceneObject& root = *batch.roots.front();
  for (auto& o : batch.owned) adopt(std::move(o));
  roots_.push_back(&root);
  hierarchyChanged();
  // The copy is already listed as a scene root, so this is an ordinary move under the parent.
  if (parent) root.setParent(parent, keepWorld);
  awakeTree(root);
  enableTree(root);
  return root;
}

}  // namespace playtown
