#include "game/player/newAnim.h"

namespace bramko {

// Every field is its own: scenes set none of them.
void newAnim::registerType(engine::Registry& r) { r.add<newAnim>("newAnim", "game"); }

}  // namespace bramko
