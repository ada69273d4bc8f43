#pragma once
// Helpers for the physics tests: a runtime with a physics world, colliders made in one line,
// and a component that writes down every physics hook it hears.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/physics2d.h"
#include "platform/runtime.h"
#include "support/probes.h"

namespace playtown::testing {

// Every physics hook heard by a PhysicsProbe, as "Object:Event:Other" (or "Object:Event").
std::vector<std::string>& physicsJournal();

class PhysicsProbe : public Component {
 public:
  static void describe(TypeBuilder<PhysicsProbe>& t);
  // Destroys the other collider's object on a contact that begins, as a barrier does.
  bool destroyOther = false;

 protected:
  void onCollisionEnter2D(Collider2D& other) override;
  void onCollisionExit2D(Collider2D& other) override { note("CollisionExit", &other); }
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override { note("TriggerExit", &other); }
  void onPointerDown() override { note("PointerDown", nullptr); }
  void onPointerUp() override { note("PointerUp", nullptr); }

 private:
  void note(const char* event, Collider2D* other);
};

struct PhysicsRig {
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(fixtureOptions());
  PhysicsWorld& world = runtime->addSystem(std::make_unique<PhysicsWorld>());
  Scene& scene = runtime->scene();

  PhysicsRig() { physicsJournal().clear(); }
  SceneObject& box(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr);
  SceneObject& circle(const std::string& name, Vec2 at, float radius, SceneObject* parent = nullptr);
  void frames(int n) { runtime->runFrames(n); }
};

std::vector<std::string> names(const std::vector<Collider2D*>& colliders);

}  // namespace playtown::testing
