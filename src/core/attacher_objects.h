#pragma once
// A prop on a thread: a balloon on a string, a toy on a cord. Each time it is enabled it makes
// its own thread from a template; the thread starts at a fixed anchor and its end follows the
// prop every frame. While dragged it stays inside a rectangle (the item mover keeps it there).
// Dropped, it snaps tilted onto a free place point of one of its areas, sits in an area without
// points, or floats back to where it started.
#include <string>

#include "core/interactable.h"
#include "core/thread_renderer.h"

namespace playtown {

class AttacherObjects : public Interactable {
 public:
  static void describe(TypeBuilder<AttacherObjects>& t);

  // The tilt of an attacher hanging on a place point, in degrees about z.
  static constexpr float kHangingAngle = -160;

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

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
  // After tweens and animations: the thread follows where the attacher ends up this frame.
  void lateUpdate() override;

 private:
  void makeThread();
  void putThreadOnSceneLayer();
};

}  // namespace playtown
