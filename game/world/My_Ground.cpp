/*
 * Leaves the floor where it is until the hero is too far away or falling too fast, then moves it
 * under him in x. Its height is kept.
 */
#include "game/world/My_Ground.h"

#include "engine/core/World.h"

namespace bramko {

namespace {
constexpr float kFarAway = 20;       // units
constexpr float kFallingFast = -10;  // units/s
}  // namespace

void My_Ground::onFirstFrame() { player = world().findFirst<Skarn>(); }

void My_Ground::onFrame() {
    engine::Vec3 own = transform().position();
    engine::Vec3 hero = player->transform().position();
    float dx = own.x - hero.x, dy = own.y - hero.y;
    float fall = player->rb->velocity().y;
    // Offsets of 15 and 15 give 450, above 400, so the floor moves. A fall at exactly -10 does not
    // trigger it.
    if (dx * dx + dy * dy > kFarAway * kFarAway || fall < kFallingFast)
        transform().setPosition({hero.x, own.y, 0});
}

void My_Ground::registerType(engine::Registry& r) {
    r.add<My_Ground>("My_Ground", "game").field("player", &My_Ground::player);
}

}  // namespace bramko
