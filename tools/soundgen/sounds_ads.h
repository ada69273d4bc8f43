#pragma once
// The sounds of the house ads and the video button.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> adsRecipes() { return {}; }

}  // namespace playtown::soundgen
