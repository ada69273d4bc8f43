#pragma once
// 2D colliders: a box, a circle or a polygon on a scene object. A collider follows its object's
// world transform (position, z rotation and scale through the parents); a box under a rotated,
// non-uniformly scaled parent is the parallelogram that is drawn. Without a Rigidbody2D on the
// same object a collider is static: it never moves by itself but follows its object wherever
// tweens or the finger take it. The component's enabled flag switches it on and off; a disabled
// collider, or one on an inactive object, is never reported by queries or contacts.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class PhysicsWorld;
class Rigidbody2D;

// One convex piece or circle of a collider, in its object's local space.
struct LocalShape {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 center;               // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon, counter-clockwise, convex, at most 8
};

class Collider2D : public Component {
 public:
  static void describe(TypeBuilder<Collider2D>& t);
  ~Collider2D() override;

  bool isTrigger = false;  // reports trigger contacts and pushes nothing
  Vec2 offset;             // of the shape from the object's origin, in local units

  // The enabled Rigidbody2D on this object, if any.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside (or on the edge of) the collider where the physics
  // world last placed it; false while it is not in a physics world.
  bool overlapPoint(Vec2 world) const;

  // The collider's geometry in local space, and a flat list of the values it is built from,
  // which the physics world compares each step to notice an edit.
  virtual void localShapes(std::vector<LocalShape>& out) const = 0;
  virtual void geometryKey(std::vector<float>& key) const = 0;
  // Whether every point of the shape lies inside the world's extent, so Box2D can compute with it.
  static bool insideWorld(const LocalShape& shape);

  // A shape reaching beyond the world's edge is a load error.
  std::string validate() const override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_ = 0;  // given when first enabled in a world
};

class BoxCollider2D : public Collider2D {
 public:
  static void describe(TypeBuilder<BoxCollider2D>& t);
  Vec2 size{1, 1};

  void localShapes(std::vector<LocalShape>& out) const override;
  void geometryKey(std::vector<float>& key) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  static void describe(TypeBuilder<CircleCollider2D>& t);
  float radius = 0.5f;  // scaled by the larger of the object's world x and y scale

  void localShapes(std::vector<LocalShape>& out) const override;
  void geometryKey(std::vector<float>& key) const override;
};

// A simple polygon (its edges do not cross), concave or convex, in either winding. Points that
// form no area make a collider without a shape, reported once in the log.
class PolygonCollider2D : public Collider2D {
 public:
  static void describe(TypeBuilder<PolygonCollider2D>& t);
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void localShapes(std::vector<LocalShape>& out) const override;
  void geometryKey(std::vector<float>& key) const override;

 private:
  mutable bool reported_ = false;
};

}  // namespace playtown
