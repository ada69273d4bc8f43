#pragma once
// A 2D rigid body: makes its object's colliders move by velocity (kinematic) or by forces and
// gravity (dynamic). Static bodies and colliders without a body follow their transform only.
// The physics step turns velocities into the object's world position and z rotation; a
// transform moved by code, a tween or a parent is carried into the body before the next step.
#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

class Rigidbody2D : public Component {
 public:
  static void describe(TypeBuilder<Rigidbody2D>& t);
  ~Rigidbody2D() override;

  BodyType bodyType = BodyType::Dynamic;
  Vec2 velocity;              // world units per second
  float angularVelocity = 0;  // degrees per second, positive counter-clockwise
  float gravityScale = 1;     // dynamic bodies only

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  // What the world last gave the body, so that a value written by game code is noticed.
  Vec2 appliedVelocity_;
  float appliedAngularVelocity_ = 0;
};

}  // namespace playtown

template <>
struct playtown::EnumNames<playtown::BodyType> {
  static constexpr std::array<std::string_view, 3> names = {"Static", "Kinematic", "Dynamic"};
};
