/*
 * Asks the world to load next_scene when something tagged as the player enters the trigger; a
 * contact with no other object, or with another tag, does nothing.
 */
#include "game/world/Tualet.h"

#include "engine/core/World.h"
#include "game/foundation/Names.h"

namespace bramko {

void Tualet::onTriggerBegin(const engine::Contact& c) {
    if (c.other && c.other->compareTag(tags::Player)) world().loadScene(next_scene);
}

void Tualet::registerType(engine::Registry& r) {
    r.add<Tualet>("Tualet", "game")
        .field("next_scene", &Tualet::next_scene)
        .field("Distance", &Tualet::Distance)
        .field("player", &Tualet::player)
        .field("tualet", &Tualet::tualet);
}

}  // namespace bramko
