/*
 * Sends the hero's object a damage message each time it enters the trigger; staying inside sends
 * no more, and the amount comes from the scene data.
 */
#include "game/enemies/AttackPoint.h"

#include "engine/core/World.h"
#include "game/foundation/Names.h"

namespace bramko {

void AttackPoint::onTriggerBegin(const engine::Contact& c) {
    if (c.other && c.other->compareTag(tags::Player))
        world().sendMessage(*c.other, messages::MakeDamage, damage);
}

void AttackPoint::registerType(engine::Registry& r) {
    r.add<AttackPoint>("AttackPoint", "game").field("damage", &AttackPoint::damage);
}

}  // namespace bramko
