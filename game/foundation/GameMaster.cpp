/*
 * Registers the start marker, with its checkpoint position and scene name as named fields.
 */
#include "game/foundation/GameMaster.h"

namespace bramko {

void GameMaster::registerType(engine::Registry& r) {
    r.add<GameMaster>("GameMaster", "game")
        .field("lastCheckPointPos", &GameMaster::lastCheckPointPos)
        .field("scene_name", &GameMaster::scene_name);
}

}  // namespace bramko
