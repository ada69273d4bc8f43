#pragma once
// The sounds of switches, doors, curtains and animated props.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> propMotionRecipes() { return {}; }

}  // namespace playtown::soundgen
