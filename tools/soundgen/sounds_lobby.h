#pragma once
// The sounds of the lobby.
#include <vector>

#include "sounds.h"

namespace playtown::soundgen {

inline std::vector<Recipe> lobbyRecipes() { return {}; }

}  // namespace playtown::soundgen
