#include "game/GameModule.h"

#include "game/foundation/GameMaster.h"

namespace bramko {

void registerGameTypes(engine::Registry& r) { GameMaster::registerType(r); }

}  // namespace bramko
