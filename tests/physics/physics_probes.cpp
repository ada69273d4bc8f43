/*
 * Builds the colliders the physics tests use and records the hooks they cause. A probe turns each
 * hook into a line of the shared journal, which the tests then read, and can destroy the other
 * object when a contact begins.
 */
#include "physics/physics_probes.h"

namespace playtown::testing {

std::vector<std::string>& physicsJournal() {
  // Created on first use and shared by every probe, so lines from different objects keep the order
  // in which they were heard.
  static std::vector<std::string> j;
  return j;
}

void PhysicsProbe::describe(TypeBuilder<PhysicsProbe>& t) {
  t.field("destroyOther", &PhysicsProbe::destroyOther);
}

void PhysicsProbe::onCollisionEnter2D(Collider2D& other) {
  note("CollisionEnter", &other);
  // Comes after note(), which still needs the other object's name.
  if (destroyOther) scene().destroy(other.object());
}

void PhysicsProbe::onTriggerEnter2D(Collider2D& other) {
  note("TriggerEnter", &other);
  if (destroyOther) scene().destroy(other.object());
}

void PhysicsProbe::note(const char* event, Collider2D* other) {
  std::string line = object().name() + ":" + event;
  // Pointer hooks pass null and get no third part.
  if (other) line += ":" + other->object().name();
  physicsJournal().push_back(line);
}

SceneObject& PhysicsRig::box(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent) {
  SceneObject& o = scene.createObject(name, parent);
  o.setLocalPosition(Vec3(at, 0));
  o.addComponent<BoxCollider2D>().size = size;
  return o;
}

SceneObject& PhysicsRig::circle(const std::string& name, Vec2 at, float radius, SceneObject* parent) {
  SceneObject& o = scene.createObject(name, parent);
  o.setLocalPosition(Vec3(at, 0));
  o.addComponent<CircleCollider2D>().radius = radius;
  return o;
}

std::vector<std::string> names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> out;
  for (Collider2D* c : colliders) out.push_back(c->object().name());
  return out;
}

}  // namespace playtown::testing

using playtown::testing::PhysicsProbe;
PLAYTOWN_REGISTER_COMPONENT(PhysicsProbe)
