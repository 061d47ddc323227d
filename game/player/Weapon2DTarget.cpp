/*
 * Answers a hit with a log line naming the object; it keeps no hit points or other state.
 */
#include "game/player/Weapon2DTarget.h"

#include "engine/core/Log.h"

namespace bramko {

void Weapon2DTarget::DoAction(float damage) {
    (void)damage;
    engine::log::info("{} (Weapon2DTarget): Ok!", gameObject().name);
}

void Weapon2DTarget::registerType(engine::Registry& r) {
    r.add<Weapon2DTarget>("Weapon2DTarget", "game").op("DoAction", &Weapon2DTarget::DoAction);
}

}  // namespace bramko
