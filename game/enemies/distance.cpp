/*
 * Registers a component that has no fields and no behaviour.
 */
#include "game/enemies/distance.h"

namespace bramko {

void distance::registerType(engine::Registry& r) { r.add<distance>("distance", "game"); }

}  // namespace bramko
