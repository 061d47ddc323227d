#include "app/Modules.h"

#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/framework/core/FrameworkModule.h"

namespace bramko {

void registerAllTypes(engine::Registry& registry) {
    // The core module registers its own types when the registry is made; engine modules come
    // before the framework and the game, which build on them.
    engine::ui::registerTypes(registry);
    OrvexEngine::registerFrameworkTypes(registry);
    registerGameTypes(registry);
}

void installSubsystems(engine::World& world, bool headless) {
    // Order matters: subsystems poll and render in the order they are added.
    engine::ui::install(world, headless);
}

}  // namespace bramko
