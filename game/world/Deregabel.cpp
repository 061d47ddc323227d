/*
 * Responds to the hero entering a trigger: the pointer is dealt with first, then the load of
 * scene_name is requested. Contacts without an object or with another tag are ignored.
 */
#include "game/world/Deregabel.h"

#include "engine/core/World.h"
#include "game/flow/FlowSupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void Deregabel::onTriggerBegin(const engine::Contact& c) {
    if (!c.other || !c.other->compareTag(tags::Player)) return;
    flow::pauseMenuShowsMouse(world());
    world().loadScene(scene_name);
}

void Deregabel::registerType(engine::Registry& r) {
    r.add<Deregabel>("Deregabel", "game")
        .field("scene_name", &Deregabel::scene_name)
        .field("player", &Deregabel::player)
        .field("tualet", &Deregabel::tualet);
}

}  // namespace bramko
