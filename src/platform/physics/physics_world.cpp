#include "platform/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "platform/physics/colliders.h"
#include "platform/physics/convex_pieces.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDensity = 1;
constexpr float kFriction = 0.4f;
// Shapes this close count as touching, so an edge meeting an edge is a contact.
constexpr float kTouchSlack = 1e-5f;
constexpr float kMinRadius = 1e-4f;
// The relative change of a shape's scale or shear that makes the world rebuild it.
constexpr float kShapeTolerance = 1e-5f;

// Serials are handed out across worlds so that a collider keeps its place in every order.
std::uint64_t nextSerial = 1;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The part of an object's world matrix that is not its rotation: scale and shear, in the frame
// of its body.
struct Linear {
  float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  bool near(const Linear& o) const {
    float size = std::max({1.0f, std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    float tol = kShapeTolerance * size;
    return std::fabs(a - o.a) <= tol && std::fabs(b - o.b) <= tol && std::fabs(c - o.c) <= tol &&
           std::fabs(d - o.d) <= tol;
  }
};

struct Pose {
  Vec2 position;
  float angle = 0;  // radians
  Linear linear;
};

bool same(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// World matrices of one pass over the bodies: siblings share their parent's, computed once.
struct MatrixMemo {
  const SceneObject* parent = nullptr;
  Affine2 parentMatrix;
  Affine2 of(const SceneObject& o) {
    const SceneObject* p = o.parent();
    if (!p) return o.localMatrix();
    if (p != parent) {
      parent = p;
      parentMatrix = p->worldMatrix();
    }
    return parentMatrix * o.localMatrix();
  }
};

Pose poseOf(const Affine2& m) {
  Pose pose;
  pose.position = {m.tx, m.ty};
  pose.angle = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a);
  float cs = std::cos(pose.angle), sn = std::sin(pose.angle);
  pose.linear = {cs * m.a + sn * m.b, -sn * m.a + cs * m.b, cs * m.c + sn * m.d, -sn * m.c + cs * m.d};
  return pose;
}

b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_staticBody;
}

bool shapesTouch(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = xa;
  input.transformB = xb;
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // Polygons carry a thin skin for the solver; queries and contacts use their exact outline.
  float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0;
  float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0;
  return output.distance <= ra + rb + kTouchSlack;
}

// The engine's tree holds enlarged boxes; the shapes' own boxes rule most candidates out.
bool touchingBoxes(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x <= b.upperBound.x + kTouchSlack && b.lowerBound.x <= a.upperBound.x + kTouchSlack &&
         a.lowerBound.y <= b.upperBound.y + kTouchSlack && b.lowerBound.y <= a.upperBound.y + kTouchSlack;
}

template <class F>
struct QueryCallback : b2QueryCallback {
  explicit QueryCallback(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    fn(fixture);
    return true;
  }
  F fn;
};

template <class F>
void queryAabb(const b2World& world, const b2AABB& box, F&& f) {
  QueryCallback<std::decay_t<F>> callback(std::forward<F>(f));
  world.QueryAABB(&callback, box);
}

struct BodyEntry;

struct ColliderEntry {
  Collider2D* collider = nullptr;
  BodyEntry* body = nullptr;
  std::uint64_t serial = 0;
  std::vector<b2Fixture*> fixtures;
  std::vector<float> key;  // the geometry the fixtures were built from
  bool trigger = false;
};

struct BodyEntry {
  SceneObject* object = nullptr;
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  std::vector<ColliderEntry*> colliders;
  Affine2 matrix;  // the object's world matrix when last seen
  Pose pose;       // the transform as last carried into the body or written from it
  b2Vec2 stepPosition;
  float stepAngle = 0;
  bool moved = true;  // since its contacts with non-dynamic bodies were last looked for
  bool dynamic() const { return body->GetType() == b2_dynamicBody; }
};

// Two touching colliders, the lower serial first; ordered by serials.
struct Pair {
  std::uint64_t sa = 0, sb = 0;
  ColliderEntry* a = nullptr;
  ColliderEntry* b = nullptr;
  bool trigger = false;  // the form it began in, once reported
  static Pair of(ColliderEntry* x, ColliderEntry* y) {
    if (y->serial < x->serial) std::swap(x, y);
    return {x->serial, y->serial, x, y, false};
  }
  bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool operator==(const Pair& o) const { return sa == o.sa && sb == o.sb; }
};

ColliderEntry* entryOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
}

}  // namespace

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0, -9.81f)};
  Scene* scene = nullptr;
  std::vector<std::unique_ptr<BodyEntry>> bodies;  // in creation order
  std::unordered_map<const SceneObject*, BodyEntry*> bodyOf;
  std::unordered_map<const Collider2D*, std::unique_ptr<ColliderEntry>> colliders;
  std::unordered_map<std::uint64_t, ColliderEntry*> bySerial;
  std::vector<Pair> staticPairs;  // sorted: touching pairs without a dynamic body, found by us
  std::vector<Pair> touching;     // sorted: touching pairs as last reported
  std::vector<float> scratchKey;
  std::vector<LocalShape> scratchShapes;
  std::uint64_t syncedVersion = 0;
  bool boundsValid = false;
  bool hasBounds = false;
  b2AABB bounds;

  Impl() {
    // Bodies never sleep: a sleeping body would miss a trigger moved onto it by a tween.
    world.SetAllowSleeping(false);
  }

  BodyEntry& bodyFor(SceneObject& object) {
    if (auto it = bodyOf.find(&object); it != bodyOf.end()) return *it->second;
    auto entry = std::make_unique<BodyEntry>();
    entry->object = &object;
    entry->matrix = object.worldMatrix();
    entry->pose = poseOf(entry->matrix);
    if (!std::isfinite(entry->pose.position.x) || !std::isfinite(entry->pose.position.y) ||
        !std::isfinite(entry->pose.angle)) {
      entry->pose.position = {};
      entry->pose.angle = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(entry->pose.position);
    def.angle = entry->pose.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
    entry->body = world.CreateBody(&def);
    BodyEntry& ref = *entry;
    bodyOf[&object] = entry.get();
    bodies.push_back(std::move(entry));
    return ref;
  }

  void dropBodyIfUnused(BodyEntry& entry) {
    if (entry.rigidbody || !entry.colliders.empty()) return;
    world.DestroyBody(entry.body);
    bodyOf.erase(entry.object);
    std::erase_if(bodies, [&](const std::unique_ptr<BodyEntry>& b) { return b.get() == &entry; });
  }

  void destroyFixtures(ColliderEntry& c) {
    for (b2Fixture* f : c.fixtures) c.body->body->DestroyFixture(f);
    c.fixtures.clear();
  }

  void buildFixtures(ColliderEntry& c) {
    destroyFixtures(c);
    BodyEntry& body = *c.body;
    scratchShapes.clear();
    c.collider->localShapes(scratchShapes);
    c.key.clear();
    c.collider->geometryKey(c.key);
    c.trigger = c.collider->isTrigger;
    const Linear& lin = body.pose.linear;
    b2FixtureDef def;
    def.density = kDensity;
    def.friction = kFriction;
    def.isSensor = c.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const LocalShape& s : scratchShapes) {
      if (s.kind == LocalShape::Kind::Circle) {
        float scale = std::max(std::hypot(lin.a, lin.b), std::hypot(lin.c, lin.d));
        b2CircleShape circle;
        circle.m_p = toB2(lin.apply(s.center));
        circle.m_radius = std::fabs(s.radius) * scale;
        // A shape beyond the world's edge (an offset, a size or a scale set in code) has none:
        // Box2D's sums over such coordinates overflow and trip its assertions.
        if (!(circle.m_radius > kMinRadius) || !(circle.m_radius <= kWorldExtent) ||
            !insideWorld(lin.apply(s.center)))
          continue;
        def.shape = &circle;
        c.fixtures.push_back(body.body->CreateFixture(&def));
      } else {
        std::vector<Vec2> points;
        points.reserve(s.points.size());
        for (Vec2 p : s.points) points.push_back(lin.apply(p));
        if (!std::all_of(points.begin(), points.end(), [](Vec2 p) { return insideWorld(p); })) continue;
        if (convex::signedArea(points) < 0) std::reverse(points.begin(), points.end());
        // A collider scaled to nothing (a coin shrinking away) has no shape until it grows back.
        if (!convex::isUsablePiece(points)) continue;
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < points.size(); ++i) vertices[i] = toB2(points[i]);
        b2PolygonShape polygon;
        polygon.Set(vertices, static_cast<int32>(points.size()));
        def.shape = &polygon;
        c.fixtures.push_back(body.body->CreateFixture(&def));
      }
    }
    body.moved = true;
    boundsValid = false;
  }

  void applyBodyType(BodyEntry& e) {
    b2BodyType want = e.rigidbody ? toB2(e.rigidbody->bodyType) : b2_staticBody;
    if (e.body->GetType() == want) return;
    e.body->SetType(want);
    e.moved = true;
  }

  void pushRigidbody(BodyEntry& e) {
    Rigidbody2D* rb = e.rigidbody;
    if (!rb) return;
    applyBodyType(e);
    if (e.body->GetGravityScale() != rb->gravityScale) e.body->SetGravityScale(rb->gravityScale);
    if (rb->velocity != rb->appliedVelocity_) {
      e.body->SetLinearVelocity(toB2(rb->velocity));
      rb->appliedVelocity_ = rb->velocity;
    }
    if (rb->angularVelocity != rb->appliedAngularVelocity_) {
      e.body->SetAngularVelocity(rb->angularVelocity * kDegToRad);
      rb->appliedAngularVelocity_ = rb->angularVelocity;
    }
  }

  // Carries the object's transform and the colliders' fields into the body.
  void sync(BodyEntry& e, MatrixMemo& memo) {
    Affine2 matrix = memo.of(*e.object);
    // Most objects stand still: an unchanged matrix needs no angle worked out.
    const bool still = same(matrix, e.matrix);
    e.matrix = matrix;
    Pose now = still ? e.pose : poseOf(matrix);
    bool reshaped = !still && !now.linear.near(e.pose.linear);
    if (reshaped) e.pose.linear = now.linear;
    for (ColliderEntry* c : e.colliders) {
      scratchKey.clear();
      c->collider->geometryKey(scratchKey);
      if (reshaped || scratchKey != c->key) {
        buildFixtures(*c);
      } else if (c->trigger != c->collider->isTrigger) {
        c->trigger = c->collider->isTrigger;
        for (b2Fixture* f : c->fixtures) f->SetSensor(c->trigger);
        e.moved = true;
      }
    }
    // A transform broken by a division by zero somewhere must not poison the engine's tree.
    bool finite = std::isfinite(now.position.x) && std::isfinite(now.position.y) && std::isfinite(now.angle);
    if (finite && (now.position != e.pose.position || now.angle != e.pose.angle)) {
      e.pose.position = now.position;
      e.pose.angle = now.angle;
      e.body->SetTransform(toB2(now.position), now.angle);
      e.moved = true;
      boundsValid = false;
    }
    pushRigidbody(e);
  }

  void syncAll() {
    // Syncing only reads transforms, so the version after it is the one the bodies show.
    syncedVersion = SceneObject::transformVersion();
    MatrixMemo memo;
    for (auto& b : bodies) sync(*b, memo);
  }

  // Before a query: a transform written since the last sync (a drag, a tween, a tap's placement,
  // the step's own write-back) brings every body up to date; otherwise nothing is recomputed.
  void syncIfMoved() {
    if (SceneObject::transformVersion() != syncedVersion) syncAll();
  }

  // A kinematic or dynamic body moved in the step: its object takes the new pose.
  void writeBack(BodyEntry& e) {
    Rigidbody2D* rb = e.rigidbody;
    if (!rb || e.body->GetType() == b2_staticBody) return;
    if (e.dynamic()) {
      rb->velocity = rb->appliedVelocity_ = fromB2(e.body->GetLinearVelocity());
      rb->angularVelocity = rb->appliedAngularVelocity_ = e.body->GetAngularVelocity() * kRadToDeg;
    }
    b2Vec2 p = e.body->GetPosition();
    float a = e.body->GetAngle();
    if (p == e.stepPosition && a == e.stepAngle) return;
    SceneObject& o = *e.object;
    if (p != e.stepPosition) o.setPosition(Vec3(fromB2(p), o.position().z));
    if (a != e.stepAngle) {
      // Turning is counter-clockwise on screen; under a mirrored parent that is clockwise locally.
      float sign = 1;
      if (SceneObject* parent = o.parent()) {
        Affine2 pm = parent->worldMatrix();
        if (pm.a * pm.d - pm.b * pm.c < 0) sign = -1;
      }
      Vec3 r = o.localEulerAngles();
      r.z += sign * (a - e.stepAngle) * kRadToDeg;
      o.setLocalEulerAngles(r);
    }
    e.matrix = o.worldMatrix();
    Pose now = poseOf(e.matrix);
    e.pose.position = now.position;
    e.pose.angle = now.angle;
    e.moved = true;
    boundsValid = false;
  }

  // Pairs touching now in which neither body is dynamic (the engine looks only at pairs with a
  // dynamic body). Pairs of bodies that did not move keep their state.
  bool updateStaticPairs() {
    bool anyMoved = false;
    for (auto& b : bodies)
      if (b->moved && !b->colliders.empty()) anyMoved = true;
    if (!anyMoved) return false;
    std::erase_if(staticPairs, [](const Pair& p) { return p.a->body->moved || p.b->body->moved; });
    for (auto& b : bodies) {
      if (!b->moved || b->dynamic()) continue;
      for (ColliderEntry* c : b->colliders)
        for (b2Fixture* f : c->fixtures)
          queryAabb(world, f->GetAABB(0), [&](b2Fixture* g) {
            ColliderEntry* other = entryOf(g);
            if (other->body == b.get() || other->body->dynamic()) return;
            // A pair of two moved bodies is looked at from its lower serial only.
            if (other->body->moved && other->serial < c->serial) return;
            if (!touchingBoxes(f->GetAABB(0), g->GetAABB(0))) return;
            if (shapesTouch(*f->GetShape(), b->body->GetTransform(), *g->GetShape(),
                            other->body->body->GetTransform()))
              staticPairs.push_back(Pair::of(c, other));
          });
    }
    for (auto& b : bodies) b->moved = false;
    sortUnique(staticPairs);
    return true;
  }

  static void sortUnique(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  }

  std::vector<Pair> currentPairs() {
    std::vector<Pair> now = staticPairs;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
      if (!contact->IsTouching()) continue;
      ColliderEntry* a = entryOf(contact->GetFixtureA());
      ColliderEntry* b = entryOf(contact->GetFixtureB());
      if (a != b) now.push_back(Pair::of(a, b));
    }
    sortUnique(now);
    return now;
  }

  struct Event {
    std::uint64_t a, b;
    PhysicsEvents::Contact kind;
  };

  void deliver(const std::vector<Event>& events) {
    for (const Event& e : events) {
      auto a = bySerial.find(e.a);
      auto b = bySerial.find(e.b);
      if (a == bySerial.end() || b == bySerial.end()) continue;  // left during an earlier handler
      Ref<Collider2D> ca(a->second->collider), cb(b->second->collider);
      auto live = [](const Ref<Collider2D>& c) { return c && c->isActiveAndEnabled(); };
      if (!live(ca) || !live(cb)) continue;
      PhysicsEvents::contact(ca->object(), *cb, e.kind);
      if (live(ca) && live(cb)) PhysicsEvents::contact(cb->object(), *ca, e.kind);
    }
  }

  void reportContacts(bool staticPairsChanged) {
    // Nothing moved and the engine has no contacts: the touching pairs are as they were.
    if (!staticPairsChanged && world.GetContactCount() == 0 && touching.size() == staticPairs.size()) return;
    std::vector<Pair> now = currentPairs();
    std::vector<Event> events;
    using C = PhysicsEvents::Contact;
    // Both lists are sorted: one walk finds the pairs that ended and those that began.
    std::size_t i = 0, j = 0;
    std::vector<Event> enters;
    while (i < touching.size() || j < now.size()) {
      if (j == now.size() || (i < touching.size() && touching[i] < now[j])) {
        const Pair& p = touching[i++];
        events.push_back({p.sa, p.sb, p.trigger ? C::TriggerExit : C::CollisionExit});
      } else if (i == touching.size() || now[j] < touching[i]) {
        Pair& p = now[j++];
        p.trigger = p.a->trigger || p.b->trigger;
        enters.push_back({p.sa, p.sb, p.trigger ? C::TriggerEnter : C::CollisionEnter});
      } else {
        now[j++].trigger = touching[i++].trigger;  // a pair ends in the form it began in
      }
    }
    events.insert(events.end(), enters.begin(), enters.end());
    touching = std::move(now);
    deliver(events);
  }

  void forgetPairs(std::uint64_t serial) {
    auto involves = [serial](const Pair& p) { return p.sa == serial || p.sb == serial; };
    std::erase_if(staticPairs, involves);
    std::erase_if(touching, involves);
  }

  const b2AABB* worldBounds() {
    if (!boundsValid) {
      hasBounds = false;
      for (auto& [collider, c] : colliders)
        for (b2Fixture* f : c->fixtures) {
          const b2AABB& box = f->GetAABB(0);
          if (!hasBounds)
            bounds = box;
          else
            bounds.Combine(box);
          hasBounds = true;
        }
      boundsValid = true;
    }
    return hasBounds ? &bounds : nullptr;
  }

  static bool reportable(const ColliderEntry& c, unsigned layerMask) {
    const SceneObject& o = c.collider->object();
    int layer = o.layer();
    bool onLayer = layer >= 0 && layer < layers::kCount && ((layerMask >> layer) & 1u);
    return onLayer && !o.isDestroyed();
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [collider, c] : impl_->colliders) c->collider->world_ = nullptr;
  for (auto& b : impl_->bodies)
    if (b->rigidbody) b->rigidbody->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::of(Scene& scene) {
  PhysicsWorld* world = scene.system<PhysicsWorld>();
  if (world) world->adopt(scene);
  return world;
}

void PhysicsWorld::adopt(Scene& scene) {
  if (impl_->scene) return;
  impl_->scene = &scene;
  for (Rigidbody2D* rb : scene.findComponents<Rigidbody2D>())
    if (rb->isActiveAndEnabled()) add(*rb);
  for (Collider2D* c : scene.findComponents<Collider2D>())
    if (c->isActiveAndEnabled()) add(*c);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }

void PhysicsWorld::setGravity(Vec2 gravity) { impl_->world.SetGravity(toB2(gravity)); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

void PhysicsWorld::add(Collider2D& collider) {
  if (!impl_->scene) adopt(collider.scene());
  if (collider.world_) return;
  collider.world_ = this;
  if (collider.serial_ == 0) collider.serial_ = nextSerial++;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->serial = collider.serial_;
  entry->body = &impl_->bodyFor(collider.object());
  entry->body->colliders.push_back(entry.get());
  ColliderEntry& c = *entry;
  impl_->bySerial[c.serial] = &c;
  impl_->colliders[&collider] = std::move(entry);
  impl_->buildFixtures(c);
}

void PhysicsWorld::remove(Collider2D& collider) {
  if (collider.world_ != this) return;
  collider.world_ = nullptr;
  auto it = impl_->colliders.find(&collider);
  if (it == impl_->colliders.end()) return;
  ColliderEntry& c = *it->second;
  impl_->forgetPairs(c.serial);
  impl_->destroyFixtures(c);
  BodyEntry& body = *c.body;
  std::erase(body.colliders, &c);
  body.moved = true;
  impl_->bySerial.erase(c.serial);
  impl_->colliders.erase(it);
  impl_->boundsValid = false;
  impl_->dropBodyIfUnused(body);
}

void PhysicsWorld::add(Rigidbody2D& rb) {
  if (!impl_->scene) adopt(rb.scene());
  if (rb.world_) return;
  rb.world_ = this;
  BodyEntry& e = impl_->bodyFor(rb.object());
  e.rigidbody = &rb;
  impl_->applyBodyType(e);
  e.body->SetGravityScale(rb.gravityScale);
  e.body->SetLinearVelocity(toB2(rb.velocity));
  e.body->SetAngularVelocity(rb.angularVelocity * kDegToRad);
  rb.appliedVelocity_ = rb.velocity;
  rb.appliedAngularVelocity_ = rb.angularVelocity;
}

void PhysicsWorld::remove(Rigidbody2D& rb) {
  if (rb.world_ != this) return;
  rb.world_ = nullptr;
  auto it = impl_->bodyOf.find(&rb.object());
  if (it == impl_->bodyOf.end() || it->second->rigidbody != &rb) return;
  BodyEntry& e = *it->second;
  e.rigidbody = nullptr;
  e.body->SetLinearVelocity(b2Vec2_zero);
  e.body->SetAngularVelocity(0);
  impl_->applyBodyType(e);
  impl_->dropBodyIfUnused(e);
}

void PhysicsWorld::syncTransforms() { impl_->syncAll(); }

void PhysicsWorld::fixedStep(Scene& scene, float seconds) {
  adopt(scene);
  Impl& m = *impl_;
  m.syncAll();
  for (auto& b : m.bodies) {
    b->stepPosition = b->body->GetPosition();
    b->stepAngle = b->body->GetAngle();
  }
  m.world.Step(seconds, kVelocityIterations, kPositionIterations);
  // Index loop: writing a pose never adds or removes bodies, but stays safe if it did.
  for (std::size_t i = 0; i < m.bodies.size(); ++i) m.writeBack(*m.bodies[i]);
  m.reportContacts(m.updateStaticPairs());
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, unsigned layerMask) {
  std::vector<Collider2D*> out;
  // Nothing of the world lies beyond its extent, and Box2D must only see finite boxes.
  if (!(radius >= 0) || !std::isfinite(radius) || !insideWorld(center)) return out;
  radius = std::min(radius, 4 * kWorldExtent);
  b2CircleShape probe;
  probe.m_p = toB2(center);
  probe.m_radius = radius;
  impl_->syncIfMoved();
  b2AABB box;
  box.lowerBound = toB2(center - Vec2(radius + kTouchSlack, radius + kTouchSlack));
  box.upperBound = toB2(center + Vec2(radius + kTouchSlack, radius + kTouchSlack));
  std::vector<ColliderEntry*> found;
  b2Transform identity;
  identity.SetIdentity();
  queryAabb(impl_->world, box, [&](b2Fixture* f) {
    ColliderEntry* c = entryOf(f);
    if (!Impl::reportable(*c, layerMask)) return;
    if (std::find(found.begin(), found.end(), c) != found.end()) return;
    if (shapesTouch(probe, identity, *f->GetShape(), f->GetBody()->GetTransform())) found.push_back(c);
  });
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  out.reserve(found.size());
  for (ColliderEntry* c : found) out.push_back(c->collider);
  return out;
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   unsigned layerMask) {
  std::vector<RaycastHit2D> out;
  // A ray from beyond the world's extent finds nothing; one from inside it ends within the world,
  // so the segment Box2D normalises is never long enough to overflow to infinity.
  const double dx = direction.x, dy = direction.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0) || !std::isfinite(length) || !(distance >= 0) || !insideWorld(origin)) return out;
  Vec2 dir(static_cast<float>(dx / length), static_cast<float>(dy / length));
  impl_->syncIfMoved();
  const b2AABB* bounds = impl_->worldBounds();
  if (!bounds) return out;
  // An unlimited ray ends just past the farthest corner of everything there is to hit.
  double reach = 0;
  for (Vec2 corner :
       {Vec2(bounds->lowerBound.x, bounds->lowerBound.y), Vec2(bounds->upperBound.x, bounds->lowerBound.y),
        Vec2(bounds->lowerBound.x, bounds->upperBound.y), Vec2(bounds->upperBound.x, bounds->upperBound.y)})
    reach = std::max(reach, std::hypot(double(corner.x) - origin.x, double(corner.y) - origin.y));
  const float maxLength = static_cast<float>(std::min({double(distance), reach + 1, 3.0 * kWorldExtent}));

  std::map<ColliderEntry*, RaycastHit2D> nearest;
  auto offer = [&](ColliderEntry* c, const RaycastHit2D& hit) {
    if (!Impl::reportable(*c, layerMask)) return;
    auto [it, fresh] = nearest.emplace(c, hit);
    if (!fresh && hit.distance < it->second.distance) it->second = hit;
  };
  // Inside a collider the ray hits it where it starts.
  b2AABB at;
  at.lowerBound = toB2(origin - Vec2(kTouchSlack, kTouchSlack));
  at.upperBound = toB2(origin + Vec2(kTouchSlack, kTouchSlack));
  queryAabb(impl_->world, at, [&](b2Fixture* f) {
    if (f->TestPoint(toB2(origin))) offer(entryOf(f), {entryOf(f)->collider, origin, -dir, 0});
  });
  if (maxLength > 0) {
    struct Callback : b2RayCastCallback {
      std::function<void(b2Fixture*, b2Vec2, b2Vec2, float)> fn;
      float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        fn(f, p, n, fraction);
        return 1;  // keep going: every collider along the ray
      }
    } callback;
    callback.fn = [&](b2Fixture* f, b2Vec2 p, b2Vec2 n, float fraction) {
      offer(entryOf(f), {entryOf(f)->collider, fromB2(p), fromB2(n), fraction * maxLength});
    };
    impl_->world.RayCast(&callback, toB2(origin), toB2(origin + dir * maxLength));
  }
  std::vector<std::pair<std::uint64_t, RaycastHit2D>> hits;
  hits.reserve(nearest.size());
  for (auto& [c, hit] : nearest) hits.emplace_back(c->serial, hit);
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  out.reserve(hits.size());
  for (auto& [serial, hit] : hits) out.push_back(hit);
  return out;
}

bool PhysicsWorld::overlapPoint(const Collider2D& collider, Vec2 world) const {
  impl_->syncIfMoved();
  auto it = impl_->colliders.find(&collider);
  if (it == impl_->colliders.end()) return false;
  for (b2Fixture* f : it->second->fixtures)
    if (f->TestPoint(toB2(world))) return true;
  return false;
}

}  // namespace playtown
