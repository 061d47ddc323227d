/*
 * Loads scene_name as soon as an object with the player's tag enters the trigger.
 */
#include "game/flow/LoadFlyLevel.h"

#include "engine/core/World.h"
#include "game/flow/FlowSupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void LoadFlyLevel::onTriggerBegin(const engine::Contact& c) {
    // The null test has to come first because the tag is read through the pointer; contacts with
    // other tags are ignored.
    if (!c.other || !c.other->compareTag(tags::Player)) return;
    flow::pauseMenuShowsMouse(world());
    world().loadScene(scene_name);
}

void LoadFlyLevel::registerType(engine::Registry& r) {
    r.add<LoadFlyLevel>("LoadFlyLevel", "game")
        .field("Distance", &LoadFlyLevel::Distance)
        .field("scene_name", &LoadFlyLevel::scene_name)
        .field("player", &LoadFlyLevel::player)
        .field("plane", &LoadFlyLevel::plane);
}

}  // namespace bramko
