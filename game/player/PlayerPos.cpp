/*
 * Enters the marker type into the registry under its name.
 */
#include "game/player/PlayerPos.h"

namespace bramko {

void PlayerPos::registerType(engine::Registry& r) { r.add<PlayerPos>("PlayerPos", "game"); }

}  // namespace bramko
