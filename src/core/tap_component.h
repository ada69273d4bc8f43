#pragma once
// A prop that reacts to a tap instead of being dragged: a switch, a door, a bell, a generator.
// The item mover starts its tap action when a touch begins on the prop and, for the kinds it
// remembers, finishes it when that touch ends. Each tap component derives from TapComponent and
// names its kind; the kind's place in TapKind is the order in which the item mover looks for tap
// components on a touched prop, so the first kind present wins and the others are not looked at.
//
//   class DoorBell : public TapComponent {
//    public:
//     static void describe(TypeBuilder<DoorBell>& t) { t.base<TapComponent>(); }
//     DoorBell() : TapComponent(TapKind::DoorBell) {}
//     void StartActivity() override;
//     void StopActivity() override;
//   };
#include "platform/type_registry.h"

namespace playtown {

// The item mover's dispatch order, first looked at first.
enum class TapKind {
  StateChangerObject,
  SwitcherObject,
  LockerObject,
  ObjectGenerator,
  GoToNewSceneScript,
  SingleAnimationScript,
  LockScript,
  DoorBell,
  DoorScript,
  ClockScript,
  CurtainTapScript,
  ExhaustScript,
  FemaleClothesChangingScript,
};

class TapComponent : public Component {
 public:
  static void describe(TypeBuilder<TapComponent>& t);

  explicit TapComponent(TapKind kind) : kind_(kind) {}

  TapKind tapKind() const { return kind_; }
  // Whether the item mover remembers the prop as tapped and finishes the tap when the touch
  // ends. Scene doors, single animations and locks are not remembered: no touch end reaches them.
  bool isRememberedWhenTapped() const { return remembers(kind_); }
  static bool remembers(TapKind kind);

  // A touch began on this prop. Called whether or not the component is enabled: each kind
  // decides for itself what a disabled component does.
  virtual void StartActivity() = 0;
  // The touch that started the tap action ended (remembered kinds only).
  virtual void StopActivity() {}

  // The tap component a touch beginning on the object starts: the one of the earliest kind,
  // the first of several of one kind; nullptr when the object has none.
  static TapComponent* forTouchBegin(const SceneObject& object);
  // The tap component a touch end finishes on a remembered prop: the same search among the
  // remembered kinds.
  static TapComponent* forTouchEnd(const SceneObject& object);

 private:
  TapKind kind_;
};

}  // namespace playtown
