/*
 * Adds the field-less marker to the registry under its own name.
 */
#include "game/flow/SoundTitles.h"

namespace bramko {

void SoundTitles::registerType(engine::Registry& r) { r.add<SoundTitles>("SoundTitles", "game"); }

}  // namespace bramko
