/*
 * Turns each collider's fields into local shapes for the physics world and ties its registration
 * there to being enabled. Enabling adds the collider to the scene's PhysicsWorld; disabling or
 * destroying it removes it while world_ is set. Each type supplies its geometry twice, as shapes
 * and as a flat key, and the two must be kept in step.
 */
#include "platform/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/convex_pieces.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene.h"

namespace playtown {

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
  t.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

Collider2D::~Collider2D() {
  if (world_) world_->remove(*this);
}

// A disabled body counts as none, which leaves the collider static.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* body = object().getComponent<Rigidbody2D>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider2D::overlapPoint(Vec2 world) const { return world_ && world_->overlapPoint(*this, world); }

bool Collider2D::insideWorld(const LocalShape& shape) {
  // The radius is compared by magnitude, so a large negative one is refused too.
  if (shape.kind == LocalShape::Kind::Circle)
    return playtown::insideWorld(shape.center) && std::fabs(shape.radius) <= kWorldExtent;
  return std::all_of(shape.points.begin(), shape.points.end(),
                     [](Vec2 p) { return playtown::insideWorld(p); });
}

// Measures local geometry with the offset included: a box of width 4 at offset x 99,999 reaches
// 100,001 and is refused.
std::string Collider2D::validate() const {
  std::vector<LocalShape> shapes;
  localShapes(shapes);
  for (const LocalShape& shape : shapes)
    if (!insideWorld(shape))
      return "the collider reaches beyond the world's edge, 100000 units from its object";
  return {};
}

void Collider2D::onEnable() {
  // In a scene without a physics world nothing is added and overlapPoint() stays false.
  if (PhysicsWorld* world = scene().system<PhysicsWorld>()) world->add(*this);
}

void Collider2D::onDisable() {
  if (world_) world_->remove(*this);
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
  // Naming the base brings in isTrigger and offset, so only the box's own field is listed here.
  t.base<Collider2D>().field("size", &BoxCollider2D::size);
}

void BoxCollider2D::localShapes(std::vector<LocalShape>& out) const {
  Vec2 h = size / 2;
  // Corners run counter-clockwise from the lower left, as LocalShape requires. Size (2, 1) at
  // offset (1, 0) gives (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  out.push_back({LocalShape::Kind::Polygon,
                 {},
                 0,
                 {offset + Vec2(-h.x, -h.y), offset + Vec2(h.x, -h.y), offset + Vec2(h.x, h.y),
                  offset + Vec2(-h.x, h.y)}});
}

// Must contain every value localShapes() reads; an edit to one left out would go unnoticed by the
// physics world.
void BoxCollider2D::geometryKey(std::vector<float>& key) const {
  key.insert(key.end(), {offset.x, offset.y, size.x, size.y});
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
  t.base<Collider2D>().field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::localShapes(std::vector<LocalShape>& out) const {
  out.push_back({LocalShape::Kind::Circle, offset, radius, {}});
}

void CircleCollider2D::geometryKey(std::vector<float>& key) const {
  key.insert(key.end(), {offset.x, offset.y, radius});
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
  t.base<Collider2D>().field("points", &PolygonCollider2D::points);
}

// One outline may yield several convex pieces, all belonging to this collider.
void PolygonCollider2D::localShapes(std::vector<LocalShape>& out) const {
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  for (Vec2 p : points) outline.push_back(p + offset);
  auto pieces = convex::pieces(outline);
  // This can run repeatedly for the same points, so the flag limits the warning to one per
  // collider; it is mutable because the method is const.
  if (pieces.empty() && !reported_) {
    reported_ = true;
    logWarning("PolygonCollider2D on " + object().path() +
               ": its points do not outline an area without crossing edges; the collider has no shape");
  }
  for (auto& piece : pieces) out.push_back({LocalShape::Kind::Polygon, {}, 0, std::move(piece)});
}

void PolygonCollider2D::geometryKey(std::vector<float>& key) const {
  key.insert(key.end(), {offset.x, offset.y});
  // The key grows with the outline, so adding or removing a point changes its length.
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace playtown

using playtown::BoxCollider2D;
using playtown::CircleCollider2D;
using playtown::Collider2D;
using playtown::PolygonCollider2D;
// The using declarations above let the types be registered under unqualified names at global
// scope.
PLAYTOWN_REGISTER_COMPONENT(Collider2D)
PLAYTOWN_REGISTER_COMPONENT(BoxCollider2D)
PLAYTOWN_REGISTER_COMPONENT(CircleCollider2D)
PLAYTOWN_REGISTER_COMPONENT(PolygonCollider2D)
