#pragma once
// The game's own component types.

#include "engine/core/Registry.h"

namespace bramko {

void registerGameTypes(engine::Registry& r);

}  // namespace bramko
