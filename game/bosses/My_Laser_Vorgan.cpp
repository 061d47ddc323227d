/*
 * Latches a one-time scene change: the first contact with an object tagged Player requests
 * scene_name and sets start_play, and from then on every contact ends at the guard, as do untagged
 * or empty ones.
 */
#include "game/bosses/My_Laser_Vorgan.h"

#include "engine/core/World.h"
#include "game/foundation/Names.h"

namespace bramko {

void My_Laser_Vorgan::onTriggerBegin(const engine::Contact& c) {
    if (start_play || !c.other || !c.other->compareTag(tags::Player)) return;
    world().loadScene(scene_name);
    start_play = true;
}

void My_Laser_Vorgan::registerType(engine::Registry& r) {
    r.add<My_Laser_Vorgan>("My_Laser_Vorgan", "game")
        .field("scene_name", &My_Laser_Vorgan::scene_name)
        .field("vorgan", &My_Laser_Vorgan::vorgan)
        .field("start_play", &My_Laser_Vorgan::start_play);
}

}  // namespace bramko
