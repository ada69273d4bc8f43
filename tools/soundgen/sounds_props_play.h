#pragma once
// The sounds of pouring, food, generators, instruments and minigame pieces.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> propPlayRecipes() { return {}; }

}  // namespace playtown::soundgen
