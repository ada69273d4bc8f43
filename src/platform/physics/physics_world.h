#pragma once
// The 2D physics world of a scene, on Box2D. Add it to the runtime once; it adopts every
// enabled collider and rigid body of the scene.
//
// Each fixed step (1/60 s of game time, after the components' fixedUpdate) it
//   1. carries every collider's object transform into the world (position, z rotation, and the
//      scale of the object and its parents into the shape),
//   2. steps the simulation: kinematic bodies move by their velocities, dynamic ones also by
//      gravity and contacts, and their new pose is written back to their objects,
//   3. finds the pairs of colliders that touch, including pairs in which neither collider has a
//      dynamic body (a prop carried by the finger touching a cup that never moves), and
//   4. tells the components of both objects about the pairs that began or ended touching:
//      onTriggerEnter2D / onTriggerExit2D when either collider is a trigger, else
//      onCollisionEnter2D / onCollisionExit2D, each side with the other collider. Exits come
//      before enters, each in the order of the pair's colliders (see Order below). Events are
//      delivered after the step, so handlers may destroy, disable or move anything. A collider
//      that is disabled or destroyed leaves silently: its pairs raise no exit.
//
// Queries see colliders where their objects stand now: a query made after any transform
// changed since the last step brings the world up to date first (so a drag, a tween or a prop
// just placed is seen without a step), and a query after none pays nothing for it.
//
// Order: every collider gets a serial number the first time it is enabled; overlap results,
// pairs and events follow it, so a loaded scene reports colliders in hierarchy order.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/layers.h"
#include "platform/math.h"
#include "platform/system.h"

namespace playtown {

class Collider2D;
class Rigidbody2D;
class Scene;

// Every layer but "Ignore Raycast": what game queries use unless they name layers.
constexpr unsigned kDefaultRaycastLayers = ~(1u << layers::kIgnoreRaycast);
constexpr unsigned kAllLayers = ~0u;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;   // where the ray enters the collider (the origin when it starts inside)
  Vec2 normal;  // of the surface hit; against the ray when it starts inside
  float distance = 0;
};

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a scene, having adopted the scene's colliders; nullptr when it has none.
  static PhysicsWorld* of(Scene& scene);

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);  // (0, -9.81) to begin with

  // Colliders overlapping the circle (touching counts; radius 0 tests a point), on the layers of
  // the mask, in serial order.
  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                            unsigned layerMask = kDefaultRaycastLayers);
  // One hit per collider along the ray, nearest first (equal distances in serial order). A ray
  // that starts inside a collider hits it at distance 0. A zero direction hits nothing.
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       unsigned layerMask = kDefaultRaycastLayers);
  // Carries every transform into the world now, as the step does (queries do so by themselves
  // when a transform changed).
  void syncTransforms();
  std::size_t colliderCount() const;

  void fixedStep(Scene& scene, float seconds) override;

  // Called by the components as they are enabled and disabled.
  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  void add(Rigidbody2D& body);
  void remove(Rigidbody2D& body);
  bool overlapPoint(const Collider2D& collider, Vec2 world) const;

 private:
  struct Impl;
  void adopt(Scene& scene);
  std::unique_ptr<Impl> impl_;
};

}  // namespace playtown
