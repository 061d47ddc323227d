/*
 * Registers the component by name, with no fields or operations.
 */
#include "game/world/My_Rotate.h"

namespace bramko {

void My_Rotate::registerType(engine::Registry& r) { r.add<My_Rotate>("My_Rotate", "game"); }

}  // namespace bramko
