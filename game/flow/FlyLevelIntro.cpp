/*
 * Registers FlyLevelIntro by name, adding no fields or operations.
 */
#include "game/flow/FlyLevelIntro.h"

namespace bramko {

void FlyLevelIntro::registerType(engine::Registry& r) { r.add<FlyLevelIntro>("FlyLevelIntro", "game"); }

}  // namespace bramko
