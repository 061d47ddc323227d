/*
 * A repeating check resets the first child's local position for either of two reasons: its own
 * drift or the player's progress. With no children the check does nothing.
 */
#include "game/world/My_MovingClouds.h"

#include "engine/core/World.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void My_MovingClouds::onFirstFrame() {
    if (engine::GameObject* hero = findHeroObject(world())) player = &hero->transform();
    scheduleRepeating("_Cloud", 0, kInterval);
}

void My_MovingClouds::_Cloud() {
    const auto& children = transform().children();
    if (children.empty()) return;
    engine::Transform& bank = *children.front();
    if (bank.localPosition().x < kDriftedOff) bank.setLocalPosition(kBack);
    // The flag limits this reset to one; without it, a player staying beyond the mark would send
    // the bank back at every check.
    if (!one_time && player && player->position().x >= kPlayerReach) {
        bank.setLocalPosition(kBack);
        one_time = true;
    }
}

void My_MovingClouds::registerType(engine::Registry& r) {
    r.add<My_MovingClouds>("My_MovingClouds", "game")
        .field("player", &My_MovingClouds::player)
        .field("one_time", &My_MovingClouds::one_time)
        .op("_Cloud", &My_MovingClouds::_Cloud);
}

}  // namespace bramko
