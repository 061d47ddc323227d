/*
 * Registers the component by name, with no fields or operations.
 */
#include "game/world/DiyEffect__FullOnly.h"

namespace bramko {

void DiyEffect__FullOnly::registerType(engine::Registry& r) {
    r.add<DiyEffect__FullOnly>("DiyEffect__FullOnly", "game");
}

}  // namespace bramko
