#pragma once
// Marks a holder whose place points seat a character (a bed, a bench, a sofa): a character put
// there sits instead of standing (SittingPose). A holder without it, a shelf or a cart, keeps her
// standing.
#include "platform/type_registry.h"

namespace playtown {

class Seat : public Component {
 public:
  static void describe(TypeBuilder<Seat>&) {}
};

}  // namespace playtown
