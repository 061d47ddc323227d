/*
 * Registers FlyLevelEnd by name, adding no fields or operations.
 */
#include "game/flow/FlyLevelEnd.h"

namespace bramko {

void FlyLevelEnd::registerType(engine::Registry& r) { r.add<FlyLevelEnd>("FlyLevelEnd", "game"); }

}  // namespace bramko
