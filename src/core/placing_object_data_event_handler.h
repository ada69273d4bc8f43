#pragma once
// A marker some holders carry in the scene files; it has no fields and does nothing.
#include "platform/type_registry.h"

namespace playtown {

class PlacingObjectDataEventHandler : public Component {
 public:
  static void describe(TypeBuilder<PlacingObjectDataEventHandler>& t);
};

}  // namespace playtown
