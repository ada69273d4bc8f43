#pragma once
// A snowman piece: dragged against its body (tagged "Body"), it leaves the child's finger and
// settles on the body for good.
#include <string>

#include "platform/type_registry.h"

namespace playtown {

class SnowMan : public Component {
 public:
  static void describe(TypeBuilder<SnowMan>& t);

  // Where the piece settles, seen from the body.
  static constexpr Vec3 kOnBody{1, 2.2f, 0};

  Ref<SceneObject> tmp;  // the body it settled on

  // The piece is a prop: an Interactable on its object.
  std::string validate() const override;

 protected:
  void onCollisionEnter2D(Collider2D& other) override;
};

}  // namespace playtown
