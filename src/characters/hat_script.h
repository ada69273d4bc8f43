#pragma once
// A hat that hops onto a character's head once: it tips over, jumps in an arc and, on landing,
// becomes a child of the head bone so it follows the head from then on. The head bone is the
// transform reached from this component's object by the child indices 1, 0, 0, 0, 0.
#include <string>

#include "platform/type_registry.h"

namespace playtown {

class HatScript : public Component {
 public:
  static void describe(TypeBuilder<HatScript>& t);

  Ref<SceneObject> Hat;

  // Called by controls and animation events wired in scene files. Only the first call hops;
  // every later one, also one made while the hat is still in the air, does nothing.
  void HatJump();

  // A hat with no head bone to land on is a content error.
  std::string validate() const override;

 private:
  SceneObject* headBone() const;
  void landOnHead();

  // The hop may still happen. Cleared as the hop begins: a second hop started in mid-air would
  // carry on under the head bone after the first one lands and throw the hat off the head.
  bool CallFunction = true;
};

}  // namespace playtown
