#pragma once
// Base of every behaviour attached to a scene object. The life cycle, in the order the scene
// calls it, is documented in docs/architecture.md: awake, onEnable, start, fixedUpdate/update,
// onDisable, onDestroy.
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/sequence.h"
#include "platform/value.h"

namespace playtown {

class SceneObject;
class Scene;
class Runtime;
class Collider2D;
struct TypeInfo;

class Component : public Tracked {
 public:
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Runtime& runtime() const;
  // The registered type; nullptr for a type that was never registered (test helpers).
  const TypeInfo* typeInfo() const { return type_; }
  std::string_view typeName() const;

  // A disabled component gets no ticks; disabling it does not stop its sequences.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Timed sequences owned by this component: they end when it is destroyed or its object is
  // deactivated.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // Calls one of this component's registered operations by name after a delay in game time.
  void invoke(std::string_view operation, float delaySeconds);
  void cancelInvoke(std::string_view operation);
  void cancelAllInvokes();
  bool isInvoking(std::string_view operation) const;

  // Calls a registered operation by name; false when this type has no such operation.
  bool call(std::string_view operation, const Value& argument = {});

  // A content check the scene loader runs on every component it built, once every reference in
  // the scene or template is resolved and before anything wakes. A non-empty answer is a
  // content error: the scene does not load and the error names the file and the object.
  virtual std::string validate() const { return {}; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  // After the frame's tweens and animations have moved things: for what must follow where
  // objects end up this frame (a thread drawn to a balloon that a tween carries).
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Raised by the physics system for the components of a collider's object: contacts begin and
  // end (solid and trigger forms), and a touch or mouse press that begins on the collider and
  // its release.
  virtual void onCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void onCollisionExit2D(Collider2D& /*other*/) {}
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  friend class PhysicsEvents;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class TypeRegistry;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
};

}  // namespace playtown
