#pragma once
// A prop on a thread: a balloon on a string, a toy on a cord. Each time it is enabled it makes
// its own thread from a template; the thread starts at a fixed anchor and its end follows the
// prop every frame. While dragged it stays inside a rectangle (the item mover keeps it there).
// Dropped, it snaps tilted onto a free place point of one of its areas, sits in an area without
// points, or floats back to where it started.
//
// A character's hand (a holder tagged "handObject") holds it by its string instead: the prop
// floats upright a string's length above the hand, following the hand wherever she goes (a
// little behind, as a balloon does), and the thread runs from the hand to the prop. Taken out of
// her hand, the thread's start goes back to the fixed anchor.
#include <string>

#include "core/interactable.h"
#include "core/thread_renderer.h"

namespace playtown {

class AttacherObjects : public Interactable {
 public:
  static void describe(TypeBuilder<AttacherObjects>& t);

  // The tilt of an attacher hanging on a place point, in degrees about z.
  static constexpr float kHangingAngle = -160;
  // How far above the holding hand the prop floats, in the hand's units, and how quickly it
  // catches up with the hand (the share of the way it covers in each sixtieth of a second).
  static constexpr float kHeldStringLength = 1.5f;
  static constexpr float kHeldFollowing = 0.25f;

  // Scene-file values and run-time state, in the order the game declares them.
  Ref<SceneObject> startingStaticPoint;  // the thread's fixed anchor
  Ref<SceneObject> endingMovingPoint;    // where on the prop the thread ends
  // The thread to copy (usually an inactive object of the scene): a ThreadRenderer and a line
  // renderer, tagged "Thread".
  Ref<SceneObject> threadTemplate;
  Color threadColor{1, 1, 1, 1};
  float threadWidth = 0.05f;
  Ref<ThreadRenderer> threadUsing;  // the created thread's renderer
  Ref<SceneObject> endPoint;        // the created thread's last point
  Vec3 initialPosition;             // local position at start
  // The world rectangle the prop stays in while dragged.
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  Ref<SceneObject> thread;  // the created thread

  // Snaps onto the first area under the prop that takes it, else goes home.
  void InteractedWith() override;
  // Goes home: the home parent, scale and rotation at once, the start position in 0.25 s; then
  // every thread goes back to "Default_Layer".
  void ResetAttacherObject();

  // The thread template, when set, must be a thread: a ThreadRenderer with points, a line
  // renderer and the tag "Thread".
  std::string validate() const override;

  // The hand point holding the prop by its string, or nullptr.
  SceneObject* holdingHand() const;
  // Where the prop floats while that hand holds it.
  Vec3 heldSpot() const;
  // A free balloon: its thread's anchor is on the prop itself (its own knot), so the thread
  // shows only while a hand holds it. Let go anywhere else, it floats up to the ceiling as a
  // balloon without a thread does, instead of going home.
  bool hasStringTuckedIn() const {
    return startingStaticPoint && startingStaticPoint->isDescendantOf(&object());
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
  // After tweens and animations: the thread follows where the attacher ends up this frame.
  void lateUpdate() override;

 private:
  void makeThread();
  void putThreadOnSceneLayer();
  void holdBy(PlacingObjectData& hand, SceneObject& point);
  // The thread's start: on the holding hand, else where the fixed anchor is.
  void anchorThread();
  bool anchoredOnHand_ = false;
};

}  // namespace playtown
