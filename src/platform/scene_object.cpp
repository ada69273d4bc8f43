/*
 * Keeps the object tree, its transforms and its components consistent. Position, rotation and
 * scale are stored relative to the parent; world values are worked out on each call by walking up
 * the parents, and the world setters convert back. An object can live without a scene, so the
 * scene is told of hierarchy, active and component changes just when there is one. Paths written
 * by path() use the same "[n]" numbering that the lookups read.
 */
#include "platform/scene_object.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "platform/layers.h"
#include "platform/scene.h"
#include "platform/type_registry.h"

namespace playtown {

std::string pathOf(const SceneObject& object) { return object.path(); }

SceneObject* objectOf(const Component& component) { return &component.object(); }

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// The body runs before components_ is destroyed, so when a component's destructor runs, its object
// and siblings are already marked dead.
SceneObject::~SceneObject() {
  markDead();
  for (auto& c : components_) c->markDead();
}

std::string_view SceneObject::layerName() const { return playtown::layerName(layer_); }

// An unknown name leaves the layer as it was.
void SceneObject::setLayerByName(std::string_view name) {
  if (int l = layerFromName(name); l >= 0) layer_ = l;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, so the scene can compare the old effective state with the new
  // one. Under an inactive parent both are false.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (scene_) scene_->activeChanged(*this, was);
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int SceneObject::siblingIndex() const {
  // A root without a scene falls back to its own children, where it cannot be found, so the result
  // is 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index refers to the list after removal: moving A to 1 in A, B, C gives B, A, C. Out-of-range
// values are clamped, and roots are left alone.
void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  if (scene_) scene_->hierarchyChanged();
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  // Moving an object under itself or a descendant would make a cycle, and the loops that walk up
  // the parents would not end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
  // World values must be read while the old parent is still linked. Without keepWorld the local
  // values stay, so the object may jump.
  Vec3 worldPos = position(), worldRot = eulerAngles(), worldScale = lossyScale();
  bool was = activeInHierarchy();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (scene_) {
    scene_->detachRoot(*this);
  }
  parent_ = parent;
  ++transformVersion_;
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (scene_) {
    scene_->attachRoot(*this);
  }
  if (keepWorld) {
    setLossyScale(worldScale);
    setEulerAngles(worldRot);
    setPosition(worldPos);
  }
  if (scene_) {
    scene_->hierarchyChanged();
    // Tells the scene when the move alone changed the effective state, as when an active object
    // goes under an inactive parent.
    if (was != activeInHierarchy()) scene_->activeChanged(*this, was);
  }
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

namespace {

// Splits "Point[2]" into ("Point", 2); a name without a suffix is index 0.
std::pair<std::string_view, int> parseSegment(std::string_view segment) {
  // The suffix counts when everything between the brackets is a number. "Point[x]" and "Point[2a]"
  // come back whole with index 0.
  if (segment.size() > 2 && segment.back() == ']') {
    auto open = segment.rfind('[');
    if (open != std::string_view::npos) {
      int index = 0;
      auto digits = segment.substr(open + 1, segment.size() - open - 2);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty())
        return {segment.substr(0, open), index};
    }
  }
  return {segment, 0};
}

}  // namespace

// The index counts objects of that name alone: in Point, Lamp, Point, "Point[1]" is the third
// entry.
SceneObject* findInList(const std::vector<SceneObject*>& list, std::string_view segment) {
  auto [name, index] = parseSegment(segment);
  int seen = 0;
  for (SceneObject* o : list) {
    if (o->name() != name) continue;
    if (seen++ == index) return o;
  }
  // A name that itself ends in "[n]" is found whole.
  if (name != segment)
    for (SceneObject* o : list)
      if (o->name() == segment) return o;
  return nullptr;
}

// Empty segments are skipped, so "A//B" equals "A/B", and an empty path returns this object. A
// missing segment ends the search with null.
SceneObject* SceneObject::findPath(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    auto segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    at = findInList(at->children_, segment);
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const SceneObject* o = *it;
    // A root outside a scene has no sibling list, so its name gets no index.
    const auto* siblings = o->parent_ ? &o->parent_->children_ : (o->scene_ ? &o->scene_->roots() : nullptr);
    int index = 0;
    if (siblings)
      for (SceneObject* s : *siblings) {
        if (s == o) break;
        if (s->name_ == o->name_) ++index;
      }
    if (!out.empty()) out += '/';
    out += o->name_;
    if (index > 0) out.append("[").append(std::to_string(index)).append("]");
  }
  return out;
}

Affine2 SceneObject::localMatrix() const {
  return Affine2::trs(localPosition_.xy(), localRotation_.z, localScale_.xy());
}

// The local matrix applies first, then each parent's in turn up to the root.
Affine2 SceneObject::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

// Depth lies outside the 2D matrix and is summed, unaffected by scale: a child at z 2 under a
// parent at z 1 is at 3.
Vec3 SceneObject::position() const {
  float z = localPosition_.z;
  for (const SceneObject* o = parent_; o; o = o->parent_) z += o->localPosition_.z;
  return Vec3(worldMatrix().apply({0, 0}), z);
}

void SceneObject::setPosition(Vec3 world) {
  ++transformVersion_;
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec3 parentWorld = parent_->position();
  // Under an unrotated parent at (10, 0) with scale 2, world (14, 0) becomes local (2, 0).
  Vec2 local = parent_->worldMatrix().inverse().apply(world.xy());
  localPosition_ = Vec3(local, world.z - parentWorld.z);
}

// Angles add up along the parents, 30 and 15 giving 45, and setEulerAngles subtracts the parent's
// sum.
Vec3 SceneObject::eulerAngles() const {
  Vec3 r = localRotation_;
  for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void SceneObject::setEulerAngles(Vec3 world) {
  ++transformVersion_;
  localRotation_ = parent_ ? world - parent_->eulerAngles() : world;
}

Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s = s.scaled(o->localScale_);
  return s;
}

void SceneObject::setLossyScale(Vec3 world) {
  ++transformVersion_;
  if (!parent_) {
    localScale_ = world;
    return;
  }
  Vec3 p = parent_->lossyScale();
  // A zero parent scale cannot be divided out, so the requested value is stored unchanged.
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  localScale_ = {div(world.x, p.x), div(world.y, p.y), div(world.z, p.z)};
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer. The component stays at this address when the vector
  // grows.
  Component& c = *component;
  components_.push_back(std::move(component));
  attachComponent(c);
  return c;
}

void SceneObject::attachComponent(Component& c) {
  c.object_ = this;
  // typeid on the reference gives the most derived type. The scene is told last, once object and
  // type are set.
  if (!c.type_) c.type_ = TypeRegistry::instance().find(typeid(c));
  if (scene_) scene_->onComponentAdded(c);
}

// Walks each type's bases, so a base type's name also finds a derived component. Dead components
// are skipped.
Component* SceneObject::getComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_) {
    if (!c->isAlive() || !c->type_) continue;
    for (const TypeInfo* t = c->type_; t; t = t->base)
      if (t->name == typeName) return c.get();
  }
  return nullptr;
}

// Components added by an operation are reached in the same pass, since the size is read again each
// time. The result is true if at least one component accepted the call.
bool SceneObject::sendMessage(std::string_view operation, const Value& argument) {
  bool any = false;
  // Index loop: an operation may add components.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->isAlive() && components_[i]->call(operation, argument)) any = true;
  return any;
}

void SceneObject::setKeepAlive(bool keep) {
  // Only a root can be kept alive; a child goes with its root.
  if (keep && parent_) setParent(nullptr);
  keepAlive_ = keep;
}

}  // namespace playtown
