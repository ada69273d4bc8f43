#pragma once
// The sounds of the street.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> streetRecipes() { return {}; }

}  // namespace playtown::soundgen
