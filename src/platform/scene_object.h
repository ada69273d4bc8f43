#pragma once
// A scene object: name, tag, physics layer, active flag, transform, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace playtown {

class Scene;

class SceneObject : public Tracked {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  std::string_view layerName() const;
  void setLayerByName(std::string_view name);

  // Active flag: own and in hierarchy. Changing it enables or disables the components of this
  // object and of its descendants whose effective state changes, parents before children.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Re-parenting keeps the world position, rotation and scale unless keepWorld is false.
  void setParent(SceneObject* parent, bool keepWorld = true);
  bool isDescendantOf(const SceneObject* ancestor) const;
  SceneObject* root();
  // First direct child with this name.
  SceneObject* findChild(std::string_view name) const;
  // A relative path below this object: "Shelf/Point2", with "[n]" for the n-th same-named sibling.
  SceneObject* findPath(std::string_view path) const;
  // The path from the scene root, as tests, scripts and the state dump name objects.
  std::string path() const;

  // Transform. Rotation is Euler degrees; the game turns objects about z only.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++transformVersion_;
  }
  Vec3 localEulerAngles() const { return localRotation_; }
  void setLocalEulerAngles(Vec3 r) {
    localRotation_ = r;
    ++transformVersion_;
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    ++transformVersion_;
  }
  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world rotation
  void setEulerAngles(Vec3 world);
  Vec3 lossyScale() const;  // world scale, the product of the scales above
  void setLossyScale(Vec3 world);
  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }
  // Grows with every write to any object's transform and every re-parenting, so a cache of
  // world transforms (the physics world's) knows at a glance whether anything moved.
  static std::uint64_t transformVersion() { return transformVersion_; }

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then descendants depth first in child order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const;
  Component* getComponentByTypeName(std::string_view typeName) const;
  // Calls the operation on every component of this object that has it; false when none has.
  bool sendMessage(std::string_view operation, const Value& argument = {});

  // Survives scene loads (for example the background music and the ad manager).
  bool keepAlive() const { return keepAlive_; }
  void setKeepAlive(bool keep);
  // Destroyed, or waiting for the end of the frame to be, itself or with an ancestor. A child
  // moved out from under a destroyed parent before the frame ends is not destroyed.
  bool isDestroyed() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (o->destroyed_) return true;
    return false;
  }
  Scene* scene() const { return scene_; }

 private:
  friend class Scene;
  friend struct ObjectBatch;
  template <class F>
  void forEachInHierarchy(bool includeInactive, F&& f) const;
  void attachComponent(Component& component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool keepAlive_ = false;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{};
  Vec3 localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  static inline std::uint64_t transformVersion_ = 0;
};

// The object named by one path segment ("Point" or "Point[1]") in a list of siblings.
SceneObject* findInList(const std::vector<SceneObject*>& list, std::string_view segment);

template <class T>
T* findComponentOn(SceneObject& object) {
  return object.getComponent<T>();
}

template <class F>
void SceneObject::forEachInHierarchy(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy()) return;
  if (!f(*this)) return;
  for (SceneObject* c : children_) {
    if (!includeInactive && !c->activeSelf_) continue;
    c->forEachInHierarchy(includeInactive, f);
  }
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->isAlive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  // The object itself is searched even when inactive if includeInactive is set.
  forEachInHierarchy(includeInactive, [&](const SceneObject& o) {
    if (found) return false;
    found = o.getComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  forEachInHierarchy(includeInactive, [&](const SceneObject& o) {
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace playtown
