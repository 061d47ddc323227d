/*
 * Registers the component by name, with no fields or operations.
 */
#include "game/world/My_Cloud_Fix.h"

namespace bramko {

void My_Cloud_Fix::registerType(engine::Registry& r) { r.add<My_Cloud_Fix>("My_Cloud_Fix", "game"); }

}  // namespace bramko
