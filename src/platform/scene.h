#pragma once
// The scene: every live scene object, the life cycle of their components, the frame loop,
// timed sequences, delayed calls and tweens. Objects marked keep-alive survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_time.h"
#include "platform/scene_object.h"
#include "platform/sequence.h"
#include "platform/system.h"
#include "platform/tween.h"

namespace playtown {

class Runtime;

// Objects built but not yet in a scene: what the scene loader and instantiate produce.
struct ObjectBatch {
  std::vector<std::unique_ptr<SceneObject>> owned;
  std::vector<SceneObject*> roots;
  SceneObject& create(std::string name, SceneObject* parent);
};

class Scene {
 public:
  explicit Scene(Runtime* runtime = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const;
  bool hasRuntime() const { return runtime_ != nullptr; }
  const std::string& name() const { return name_; }
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Tweens& tweens() { return tweens_; }

  // Objects.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A copy of original and its descendants with their components' registered fields;
  // references into the copied tree point at the copies.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           bool keepWorld = false);
  // Destruction takes effect at the end of the frame.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // An absolute path such as "Room/Shelf/Point2" or "Room/Point[1]" (the second "Point").
  SceneObject* find(std::string_view path) const;
  // The first object with this name, searching roots then descendants depth first.
  SceneObject* findByName(std::string_view name) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;
  std::size_t objectCount() const { return objects_.size(); }

  // Replaces every object that is not keep-alive with the batch (the scene loader's output),
  // then wakes the new objects: awake for all, then onEnable for the active ones.
  void replaceWith(std::string sceneName, ObjectBatch batch);

  // One frame of the given real length (the fixed frame time headless).
  void tick(float unscaledSeconds);

  // Systems are called at fixed points of the frame, in the order they were added.
  void addSystem(System& system) { systems_.push_back(&system); }
  void removeSystem(System& system);
  template <class T>
  T* system() const;

  // Called by SceneObject and Component when the hierarchy or an active state changes.
  void hierarchyChanged() { ++hierarchyVersion_; }
  void detachRoot(SceneObject& object);
  void attachRoot(SceneObject& object);
  void onComponentAdded(Component& component);
  void activeChanged(SceneObject& object, bool wasActiveInHierarchy);
  void enabledChanged(Component& component);

  // Sequences and delayed calls, used through Component.
  SequenceId startSequence(Component& owner, Sequence sequence);
  void stopSequence(SequenceId id);
  void stopSequences(const Component& owner);
  void invoke(Component& owner, std::string operation, float delaySeconds);
  void cancelInvoke(const Component& owner, std::string_view operation);
  bool isInvoking(const Component& owner, std::string_view operation) const;
  bool isSequenceRunning(SequenceId id) const;

 private:
  struct RunningSequence {
    SequenceId id;
    Ref<Component> owner;
    Sequence::Handle handle;
    bool stopped;
  };
  struct DelayedCall {
    Ref<Component> owner;
    std::string operation;
    double due;
    bool cancelled = false;  // cancelled while its frame's batch of due calls runs
  };

  void adopt(std::unique_ptr<SceneObject> object);
  void awakeTree(SceneObject& root);
  void enableTree(SceneObject& root);
  void callEnable(Component& c);
  void callDisable(Component& c);
  void destroyNowAll(const std::vector<SceneObject*>& roots);
  void destroyComponentNow(Component& component);
  void flushDestroyed();
  const std::vector<Component*>& activeComponents();
  void setWaitTarget(Sequence::promise_type& promise);
  bool resume(Sequence::Handle handle);
  bool ready(Sequence::promise_type& promise);
  void runSequences();
  void sweepSequences();
  void runDelayedCalls();

  Runtime* runtime_;
  std::string name_;
  GameTime time_;
  Tweens tweens_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<System*> systems_;
  std::vector<Component*> activeComponents_;
  std::uint64_t hierarchyVersion_ = 1;
  std::uint64_t activeComponentsVersion_ = 0;
  std::vector<RunningSequence> sequences_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<DelayedCall> dueCalls_;  // the calls running now (a call may cancel a later one)
  SequenceId nextSequenceId_ = 1;
  double fixedAccumulator_ = 0;
  bool ticking_ = false;
};

template <class T>
T* Scene::findComponent(bool includeInactive) const {
  for (SceneObject* r : roots_)
    if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (SceneObject* r : roots_) {
    auto part = r->getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

template <class T>
T* Scene::system() const {
  for (System* s : systems_)
    if (auto* t = dynamic_cast<T*>(s)) return t;
  return nullptr;
}

}  // namespace playtown
