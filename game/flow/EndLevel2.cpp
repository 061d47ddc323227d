/*
 * Registers EndLevel2 by name, adding no fields or operations.
 */
#include "game/flow/EndLevel2.h"

namespace bramko {

void EndLevel2::registerType(engine::Registry& r) { r.add<EndLevel2>("EndLevel2", "game"); }

}  // namespace bramko
