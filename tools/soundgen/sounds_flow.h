#pragma once
// The sounds of the menu, the loading screen, doors and popups.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> flowRecipes() { return {}; }

}  // namespace playtown::soundgen
