#pragma once
// The sounds of the disco and the winter home.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> discoHomeRecipes() { return {}; }

}  // namespace playtown::soundgen
