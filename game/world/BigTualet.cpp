/*
 * Loads the scene named by scene_name when the player enters the trigger, after a call that deals
 * with the pause menu's mouse.
 */
#include "game/world/BigTualet.h"

#include "engine/core/World.h"
#include "game/flow/FlowSupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void BigTualet::onTriggerBegin(const engine::Contact& c) {
    // Contacts without an object or with another tag leave the scene as it is.
    if (!c.other || !c.other->compareTag(tags::Player)) return;
    flow::pauseMenuShowsMouse(world());
    world().loadScene(scene_name);
}

void BigTualet::registerType(engine::Registry& r) {
    r.add<BigTualet>("BigTualet", "game")
        .field("scene_name", &BigTualet::scene_name)
        .field("Distance", &BigTualet::Distance)
        .field("player", &BigTualet::player)
        .field("tualet", &BigTualet::tualet);
}

}  // namespace bramko
