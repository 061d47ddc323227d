#include "app/Modules.h"

#include "game/GameModule.h"

namespace bramko {

void registerAllTypes(engine::Registry& registry) {
    // The core module registers its own types when the registry is made; engine modules come
    // before the framework and the game, which build on them.
    registerGameTypes(registry);
}

void installSubsystems(engine::World& world, bool headless) {
    (void)world;
    (void)headless;
}

}  // namespace bramko
