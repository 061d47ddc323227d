/*
 * Registers EndLevel by name, adding no fields or operations.
 */
#include "game/flow/EndLevel.h"

namespace bramko {

void EndLevel::registerType(engine::Registry& r) { r.add<EndLevel>("EndLevel", "game"); }

}  // namespace bramko
