#include "app/Modules.h"

namespace bramko {

void registerAllTypes(engine::Registry& registry) {
    // The core module registers its own types when the registry is made.
    (void)registry;
}

void installSubsystems(engine::World& world, bool headless) {
    (void)world;
    (void)headless;
}

}  // namespace bramko
