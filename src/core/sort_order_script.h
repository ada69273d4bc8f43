#pragma once
// Marks a prop the item mover may touch, and tells it how high the prop draws: of several props
// under the finger, the one with the greatest highest order is picked.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class SortOrderScript : public Component {
 public:
  static void describe(TypeBuilder<SortOrderScript>& t);

  // The largest sorting order among the sprites of this object's hierarchy, inactive ones
  // included; 0 without sprites.
  std::int32_t GetHighestSortingOrder() const;
};

}  // namespace playtown
