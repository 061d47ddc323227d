/*
 * Switches the listed objects off at the start, then goes through them on a repeating pass that
 * destroys or toggles them. The far-left test uses local x, while the nearness test uses world
 * positions. With no player found, the surviving objects are left as they are.
 */
#include "game/world/My_Fly_Optimization.h"

#include "engine/core/World.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void My_Fly_Optimization::onFirstFrame() {
    for (const auto& o : gos)
        if (o) o->setActive(false);
    if (engine::GameObject* hero = findHeroObject(world())) player = &hero->transform();
    scheduleRepeating("_Find", 0, kInterval);
}

void My_Fly_Optimization::_Find() {
    engine::World& w = world();
    for (size_t i = 0; i < gos.size();) {
        engine::GameObject* o = gos[i].get();
        // A gap left by something destroyed elsewhere ends the pass.
        if (!o || o->destroyPending()) return;
        if (o->transform().localPosition().x < kFarLeft) {
            // Erasing moves the next object into slot i, so the loop continues without advancing;
            // stepping on would skip that object.
            gos.erase(gos.begin() + std::ptrdiff_t(i));
            w.destroy(o);
            continue;
        }
        if (player) {
            engine::Vec3 d = o->transform().position() - player->position();
            // Compares squares to avoid a root: offsets of 60 and 30 give 4500, under 4900, so the
            // object is on; 60 and 40 give 5200, so it is off.
            o->setActive(d.x * d.x + d.y * d.y + d.z * d.z < kNear * kNear);
        }
        ++i;
    }
}

void My_Fly_Optimization::registerType(engine::Registry& r) {
    r.add<My_Fly_Optimization>("My_Fly_Optimization", "game")
        .field("player", &My_Fly_Optimization::player)
        .field("gos", &My_Fly_Optimization::gos)
        .op("_Find", &My_Fly_Optimization::_Find);
}

}  // namespace bramko
