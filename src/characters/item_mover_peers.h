#pragma once
// The item mover's links to the attachers and to the character bar. Both build on the item
// mover, so the mover reaches them through the type registry, by the names of their types,
// fields and operations, and acts on them in every place that has them.
#include "platform/handle.h"
#include "platform/math.h"

namespace playtown {

class Component;
class Interactable;
class LineRenderer;
class Scene;

namespace mover_peers {

// The prop as an attacher (a prop on a thread), or nullptr when it is none.
Component* asAttacher(Interactable& prop);
// The line renderer of the attacher's thread, or nullptr.
LineRenderer* threadLine(Component& attacher);
// The point kept inside the attacher's drag rectangle (minX, maxX, minY, maxY), at z = 0.
Vec3 clampToDragRectangle(Component& attacher, Vec3 point);

// The place's character bar, looked up once and kept while it lives.
class CharacterBarLink {
 public:
  // Lets the bar make room under a dragged character: sets its onTouchMove and runs its
  // OnTouchMoved. Nothing happens in a place without a bar.
  void makeRoom(Scene& scene);

 private:
  Ref<Component> bar_;
  bool searched_ = false;
};

}  // namespace mover_peers
}  // namespace playtown
