#pragma once
// The sounds of coins, unlocking, lockers and ads.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> economyRecipes() { return {}; }

}  // namespace playtown::soundgen
