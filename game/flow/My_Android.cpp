#include "game/flow/My_Android.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/Names.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void My_Android::onFirstFrame() {
    if (engine::GameObject* hero = findHeroObject(world())) player = &hero->transform();
}

void My_Android::onFrame() {
    if (!player || player->position().x < kTriggerX || part1) return;
    std::string error;
    auto prefab = world().assets().load<engine::Prefab>(std::string(resources::Part1), error);
    if (!prefab || !prefab->root) {
        // Said once: a level without its part stays playable up to where the part would be.
        engine::log::error("My_Android: resource '{}': {}", resources::Part1, error);
        setEnabled(false);
        return;
    }
    part1 = &world().instantiate(*prefab->root, kPartAt, engine::Quat::identity());
}

void My_Android::registerType(engine::Registry& r) { r.add<My_Android>("My_Android", "game"); }

}  // namespace bramko
