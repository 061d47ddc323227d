#include "game/player/Cat.h"

namespace bramko {

// Every field is its own: scenes set none of them.
void Cat::registerType(engine::Registry& r) { r.add<Cat>("Cat", "game"); }

}  // namespace bramko
