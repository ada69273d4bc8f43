#pragma once
// The sounds of the kitchen.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> kitchenRecipes() { return {}; }

}  // namespace playtown::soundgen
