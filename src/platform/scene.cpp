/*
 * Owns the object tree and drives its components through awake, enable, start, the update calls,
 * disable and destroy. objects_ holds the memory, while roots_ and each object's children hold
 * plain pointers that give the order of every walk. tick() runs one frame in a fixed order:
 * systems, starts, fixed steps, updates, sequences, delayed calls, tweens, late updates. Game code
 * may change the tree from nearly any callback, so destruction is queued and flushed at the end of
 * the frame, and loops walk copies or indices. Changes to the tree call hierarchyChanged(), which
 * the cached list of active components relies on.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/type_registry.h"

namespace playtown {

namespace {
constexpr int kMaxFixedStepsPerFrame = 5;

template <class F>
void preOrder(SceneObject& o, bool includeInactive, F&& f) {
  // Tests the object's own flag alone, pruning its whole subtree; a caller starting below a root
  // must check the ancestors itself, as enableTree does.
  if (!includeInactive && !o.activeSelf()) return;
  f(o);
  // Index loop: callbacks may add children.
  for (std::size_t i = 0; i < o.children().size(); ++i) preOrder(*o.children()[i], includeInactive, f);
}

// Frees a sequence with everything it awaits, innermost first; the child has to be read from the
// promise before the parent's frame is gone.
void destroyChain(Sequence::Handle h) {
  if (!h) return;
  destroyChain(h.promise().child);
  h.destroy();
}
}  // namespace

// Builds the tree without a scene: no callback runs and scene_ stays unset until replaceWith
// adopts the batch.
SceneObject& ObjectBatch::create(std::string name, SceneObject* parent) {
  owned.push_back(std::make_unique<SceneObject>(std::move(name)));
  SceneObject& o = *owned.back();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    roots.push_back(&o);
  }
  return o;
}

Scene::Scene(Runtime* runtime) : runtime_(runtime) {}

Scene::~Scene() {
  // A copy, because destroyNowAll erases from roots_ while it still reads the list it was given.
  std::vector<SceneObject*> all(roots_.begin(), roots_.end());
  destroyNowAll(all);
  for (auto& s : sequences_) destroyChain(s.handle);
}

Runtime& Scene::runtime() const {
  assert(runtime_ && "this scene runs without a runtime");
  return *runtime_;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(std::move(name));
  SceneObject& o = *owned;
  adopt(std::move(owned));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  hierarchyChanged();
  return o;
}

void Scene::adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

void Scene::detachRoot(SceneObject& object) { std::erase(roots_, &object); }

void Scene::attachRoot(SceneObject& object) { roots_.push_back(&object); }

void Scene::replaceWith(std::string sceneName, ObjectBatch batch) {
  // Replacing the scene in the middle of its own frame would free what the frame is walking;
  // game code asks for a load with Runtime::requestSceneLoad, which runs after the frame.
  assert(!ticking_ && "a scene cannot be replaced during its own frame: use Runtime::requestSceneLoad");
  for (System* s : systems_) s->sceneWillUnload(*this);
  std::vector<SceneObject*> leaving;
  // keepAlive counts on roots alone: a child goes with its root whatever its own flag says.
  // Survivors keep their place ahead of the new roots.
  for (SceneObject* r : roots_)
    if (!r->keepAlive()) leaving.push_back(r);
  destroyNowAll(leaving);
  tweens_.removeDead();
  name_ = std::move(sceneName);
  for (auto& o : batch.owned) adopt(std::move(o));
  for (SceneObject* r : batch.roots) roots_.push_back(r);
  hierarchyChanged();
  time_.markSceneLoaded();
  // Every object of the scene is created before any of them is enabled or started.
  for (SceneObject* r : batch.roots) awakeTree(*r);
  for (SceneObject* r : batch.roots) enableTree(*r);
  for (System* s : systems_) s->sceneDidLoad(*this);
}

void Scene::awakeTree(SceneObject& root) {
  // Inactive objects are awoken too, so a later activation only has to call onEnable.
  preOrder(root, true, [](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.awoken_ || !c.isAlive()) continue;
      // Set before the call, as for components added during awake, which onComponentAdded has
      // already awoken by the time this loop reaches them.
      c.awoken_ = true;
      c.awake();
    }
  });
}

void Scene::enableTree(SceneObject& root) {
  if (!root.activeInHierarchy()) return;
  preOrder(root, false, [this](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) callEnable(*o.components_[i]);
  });
}

// enabledCalled_ pairs the callbacks: onEnable runs once until callDisable clears the flag,
// however often the object or component is toggled in between. It is set before the callback so
// that a nested change cannot enable twice.
void Scene::callEnable(Component& c) {
  if (!c.awoken_ || c.enabledCalled_ || !c.enabled_ || !c.isAlive()) return;
  if (!c.object_->activeInHierarchy() || c.object_->isDestroyed()) return;
  c.enabledCalled_ = true;
  c.onEnable();
}

void Scene::callDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

// awake runs at once, even on an inactive object, and onEnable follows if the object is active.
// start waits for the start phase of a tick.
void Scene::onComponentAdded(Component& c) {
  hierarchyChanged();
  c.awoken_ = true;
  c.awake();
  callEnable(c);
}

// "was" is the effective state before the change. Switching an object on under an inactive parent
// gives false and false, so nothing is called.
void Scene::activeChanged(SceneObject& object, bool was) {
  hierarchyChanged();
  bool now = object.activeInHierarchy();
  if (was == now) return;
  // The objects whose effective state flips: this one and the descendants active on their own.
  auto flip = [this, now](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (now) {
        callEnable(c);
      } else {
        callDisable(c);
        stopSequences(c);
      }
    }
  };
  // The object itself is flipped directly, since preOrder would skip it when its own flag has just
  // been turned off.
  flip(object);
  for (std::size_t i = 0; i < object.children().size(); ++i) preOrder(*object.children()[i], false, flip);
}

// Unlike deactivating the object, disabling a component leaves its sequences running; runSequences
// looks at the object's active state, not at enabled_.
void Scene::enabledChanged(Component& c) {
  hierarchyChanged();
  if (c.enabled_)
    callEnable(c);
  else
    callDisable(c);
}

// Marks the object at once but frees it in flushDestroyed, so pointers held by the current frame's
// loops stay valid.
void Scene::destroy(SceneObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  pendingDestroy_.push_back(&object);
  hierarchyChanged();
}

void Scene::destroy(Component& component) {
  // A second entry would make flushDestroyed call destroyComponentNow on freed memory.
  if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), &component) !=
      pendingComponentDestroy_.end())
    return;
  pendingComponentDestroy_.push_back(&component);
}

// Works in passes over the whole group: mark, disable, onDestroy, mark dead, unlink, free. Each
// callback can therefore still reach the other doomed objects. The roots passed in must not
// contain one another.
void Scene::destroyNowAll(const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> doomed;
  for (SceneObject* r : roots) preOrder(*r, true, [&](SceneObject& o) { doomed.push_back(&o); });
  if (doomed.empty()) return;
  for (SceneObject* o : doomed) o->destroyed_ = true;
  // Index loops: onDisable and onDestroy are game code and may add components to their object.
  for (SceneObject* o : doomed)
    for (std::size_t i = 0; i < o->components_.size(); ++i) callDisable(*o->components_[i]);
  // A component that was never awoken gets no onDestroy, matching the awake it never had.
  for (SceneObject* o : doomed)
    for (std::size_t i = 0; i < o->components_.size(); ++i)
      if (Component& c = *o->components_[i]; c.awoken_ && c.isAlive()) c.onDestroy();
  for (SceneObject* o : doomed) {
    o->markDead();
    for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->markDead();
  }
  for (SceneObject* r : roots) {
    if (r->parent_)
      std::erase(r->parent_->children_, r);
    else
      std::erase(roots_, r);
  }
  std::unordered_set<SceneObject*> set(doomed.begin(), doomed.end());
  // Queued requests for doomed objects and components are dropped before the memory goes; the
  // component test reads object_, so it cannot come after the erase from objects_.
  std::erase_if(pendingDestroy_, [&](SceneObject* o) { return set.count(o) > 0; });
  std::erase_if(pendingComponentDestroy_, [&](Component* c) { return set.count(c->object_) > 0; });
  std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) { return set.count(o.get()) > 0; });
  hierarchyChanged();
}

void Scene::destroyComponentNow(Component& c) {
  callDisable(c);
  if (c.awoken_ && c.isAlive()) c.onDestroy();
  c.markDead();
  // Taken before the erase, which frees c.
  SceneObject* o = c.object_;
  std::erase_if(o->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  hierarchyChanged();
}

void Scene::flushDestroyed() {
  // onDisable and onDestroy may queue further destruction, so this repeats until both queues are
  // empty.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto components = std::exchange(pendingComponentDestroy_, {});
    // Components go before objects: this local list is out of reach of the purge in destroyNowAll,
    // so freeing an owner first would leave dangling pointers in it.
    for (Component* c : components) destroyComponentNow(*c);
    auto objects = std::exchange(pendingDestroy_, {});
    // A destroyed object whose ancestor is also destroyed goes with it.
    std::vector<SceneObject*> tops;
    for (SceneObject* o : objects) {
      bool underAnother = false;
      for (SceneObject* p = o->parent_; p; p = p->parent_)
        if (std::find(objects.begin(), objects.end(), p) != objects.end()) underAnother = true;
      // With both A and its child B queued, only A is passed on; passing both would run onDestroy
      // twice on B's components.
      if (!underAnother) tops.push_back(o);
    }
    destroyNowAll(tops);
  }
  sweepSequences();
}

// Rebuilt in hierarchy order when the version has moved. Callers that run game code must copy the
// result, because a callback can trigger a rebuild of this same vector.
const std::vector<Component*>& Scene::activeComponents() {
  if (activeComponentsVersion_ == hierarchyVersion_) return activeComponents_;
  activeComponents_.clear();
  for (SceneObject* r : roots_)
    preOrder(*r, false, [this](SceneObject& o) {
      for (auto& c : o.components_)
        if (c->enabled_) activeComponents_.push_back(c.get());
    });
  activeComponentsVersion_ = hierarchyVersion_;
  return activeComponents_;
}

void Scene::tick(float unscaledSeconds) {
  ticking_ = true;
  time_.advance(unscaledSeconds);
  for (System* s : systems_) s->beforeFrame(*this);

  std::vector<Component*> snapshot = activeComponents();
  for (Component* c : snapshot) {
    // Components added by a start() are not in the snapshot and start next frame; until then the
    // started_ checks below keep them out of every update.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }

  fixedAccumulator_ += time_.deltaTime();
  const float step = time_.fixedDeltaTime();
  int steps = 0;
  // Time left over carries to the next frame: with a 0.02 second step, a 0.05 second frame runs
  // two steps and keeps 0.01. The small tolerance stops rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-6 >= step) {
    fixedAccumulator_ -= step;
    if (++steps > kMaxFixedStepsPerFrame) {
      // A long stall: drop the backlog rather than spiral.
      fixedAccumulator_ = 0;
      break;
    }
    snapshot = activeComponents();
    for (Component* c : snapshot)
      if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    for (System* s : systems_) s->fixedStep(*this, step);
  }

  snapshot = activeComponents();
  for (Component* c : snapshot)
    if (c->started_ && c->isActiveAndEnabled()) c->update();

  // Sequences, delayed calls and tweens run after every update and before lateUpdate, so
  // lateUpdate sees their results.
  runSequences();
  runDelayedCalls();
  tweens_.update(time_.deltaTime());
  for (System* s : systems_) s->afterUpdate(*this);
  snapshot = activeComponents();
  for (Component* c : snapshot)
    if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
  flushDestroyed();
  ticking_ = false;
}

void Scene::removeSystem(System& system) { std::erase(systems_, &system); }

// ---- Sequences ----

void Scene::setWaitTarget(Sequence::promise_type& p) {
  switch (p.waitKind) {
    case WaitKind::GameTime:
      p.waitUntil = time_.time() + p.waitLength;
      break;
    case WaitKind::RealTime:
      p.waitUntil = time_.realTime() + p.waitLength;
      break;
    case WaitKind::NextFrame:
      // Suspending in frame 41 gives 42, so the wait ends in the next frame's runSequences.
      p.waitUntil = static_cast<double>(time_.frameCount() + 1);
      break;
    default:
      break;
  }
}

// Runs a sequence until it finishes (true) or has to wait (false). When an awaited child finishes
// without waiting, the loop goes straight back into the parent, so no frame is lost.
bool Scene::resume(Sequence::Handle h) {
  for (;;) {
    h.resume();
    auto& p = h.promise();
    if (p.finished) return true;
    if (p.waitKind != WaitKind::Child) {
      setWaitTarget(p);
      return false;
    }
    // An awaited sequence starts at once, as a function call would.
    if (!p.child || !resume(p.child)) return false;
    destroyChain(p.child);
    p.child = {};
  }
}

// More than a test: for an awaited child that is ready it also resumes the child, and reports the
// parent ready once that child has finished. Nested sequences advance through this call.
bool Scene::ready(Sequence::promise_type& p) {
  switch (p.waitKind) {
    case WaitKind::None:
      return true;
    case WaitKind::GameTime:
      return time_.time() + 1e-9 >= p.waitUntil;
    case WaitKind::RealTime:
      return time_.realTime() + 1e-9 >= p.waitUntil;
    case WaitKind::NextFrame:
      return static_cast<double>(time_.frameCount()) >= p.waitUntil;
    case WaitKind::Child: {
      if (!p.child) return true;
      if (!ready(p.child.promise()) || !resume(p.child)) return false;
      destroyChain(p.child);
      p.child = {};
      return true;
    }
  }
  return true;
}

SequenceId Scene::startSequence(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return 0;
  SequenceId id = nextSequenceId_++;
  // Stored before the first resume so that stopSequences can already find it. The entry is looked
  // up by id afterwards, because sequences started inside may have moved the vector.
  sequences_.push_back({id, Ref<Component>(&owner), h, false});
  if (resume(h)) {
    for (auto& s : sequences_)
      if (s.id == id) s.stopped = true;
  }
  return id;
}

void Scene::stopSequence(SequenceId id) {
  // Only marks: the sequence may be the one calling this, and a running coroutine must not be
  // destroyed. sweepSequences frees it later.
  for (auto& s : sequences_)
    if (s.id == id) s.stopped = true;
}

void Scene::stopSequences(const Component& owner) {
  for (auto& s : sequences_)
    if (s.owner.get() == &owner) s.stopped = true;
}

void Scene::runSequences() {
  // Index loop: a running sequence may start others, which resume from the next frame.
  std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (sequences_[i].stopped) continue;
    Component* owner = sequences_[i].owner.get();
    // Deactivation ends a sequence for good; reactivating the owner does not resume it.
    if (!owner || !owner->object().activeInHierarchy()) {
      sequences_[i].stopped = true;
      continue;
    }
    Sequence::Handle h = sequences_[i].handle;
    if (!ready(h.promise())) continue;
    if (resume(h)) sequences_[i].stopped = true;
  }
  sweepSequences();
}

void Scene::sweepSequences() {
  for (auto& s : sequences_)
    if (!s.stopped && !s.owner) s.stopped = true;
  // Entries leave the list before any frame is destroyed, since destroying a frame runs the
  // destructors of its locals.
  std::vector<Sequence::Handle> done;
  std::erase_if(sequences_, [&](const RunningSequence& s) {
    if (s.stopped) done.push_back(s.handle);
    return s.stopped;
  });
  for (auto h : done) destroyChain(h);
}

bool Scene::isSequenceRunning(SequenceId id) const {
  for (auto& s : sequences_)
    if (s.id == id) return !s.stopped;
  return false;
}

// ---- Delayed calls ----

void Scene::invoke(Component& owner, std::string operation, float delaySeconds) {
  // Due in game time. A zero delay asked for in update runs the same frame; asked for from a
  // delayed call, it waits for the next.
  delayedCalls_.push_back({Ref<Component>(&owner), std::move(operation), time_.time() + delaySeconds});
}

void Scene::cancelInvoke(const Component& owner, std::string_view operation) {
  auto matches = [&](const DelayedCall& d) {
    return d.owner.get() == &owner && (operation.empty() || d.operation == operation);
  };
  std::erase_if(delayedCalls_, matches);
  // Calls of the batch being run are flagged, not erased, as runDelayedCalls is walking them by
  // index. An empty operation matches all of the owner's calls.
  for (auto& d : dueCalls_)
    if (matches(d)) d.cancelled = true;
}

bool Scene::isInvoking(const Component& owner, std::string_view operation) const {
  for (auto& d : delayedCalls_)
    if (d.owner.get() == &owner && (operation.empty() || d.operation == operation)) return true;
  return false;
}

void Scene::runDelayedCalls() {
  std::erase_if(delayedCalls_, [&](const DelayedCall& d) {
    if (!d.owner) return true;
    if (time_.time() + 1e-9 < d.due) return false;
    dueCalls_.push_back(d);
    return true;
  });
  // By index and by copy: a call may cancel a later one of this batch or invoke new ones.
  for (std::size_t i = 0; i < dueCalls_.size(); ++i) {
    if (dueCalls_[i].cancelled) continue;
    const DelayedCall d = dueCalls_[i];
    Component* c = d.owner.get();
    // An object destroyed earlier in the frame still exists here, so its flag has to be checked as
    // well as the reference.
    if (!c || c->object().isDestroyed()) continue;
    if (!c->call(d.operation))
      logWarning("delayed call of unknown operation " + d.operation + " on " + c->object().path());
  }
  dueCalls_.clear();
}

// ---- Finding ----

SceneObject* Scene::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  auto slash = path.find('/');
  // "a/b/c" looks for root "a", then hands "b/c" to findPath; without a slash the whole text names
  // the root.
  SceneObject* root = findInList(roots_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->findPath(path.substr(slash + 1));
}

// Inactive objects count here, unlike in findAllWithTag, and the first match in hierarchy order
// wins.
SceneObject* Scene::findByName(std::string_view name) const {
  SceneObject* found = nullptr;
  for (SceneObject* r : roots_) {
    preOrder(*r, true, [&](SceneObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    if (found) break;
  }
  return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_)
    preOrder(*r, false, [&](SceneObject& o) {
      if (o.tag() == tag) out.push_back(&o);
    });
  return out;
}

}  // namespace playtown
