#pragma once
// The game's own component types. The list lives in game/CMakeLists.txt (GAME_COMPONENTS), which
// writes the definition of registerGameTypes.

#include "engine/core/Registry.h"

namespace bramko {

/// Registers every component type of the game, in the order of the list.
void registerGameTypes(engine::Registry& r);

}  // namespace bramko
