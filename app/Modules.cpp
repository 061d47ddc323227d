#include "app/Modules.h"

#include "app/Bridges.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderModule.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/framework/core/FrameworkModule.h"

namespace bramko {

void registerAllTypes(engine::Registry& registry) {
    // The core module registers its own types when the registry is made; engine modules come
    // before the framework and the game, which build on them.
    engine::physics::registerTypes(registry);
    engine::render::registerTypes(registry);
    engine::anim::registerTypes(registry);
    engine::input::registerTypes(registry);
    engine::audio::registerTypes(registry);
    engine::platform::registerTypes(registry);
    engine::ui::registerTypes(registry);
    engine::tilemap::registerTypes(registry);
    OrvexEngine::registerFrameworkTypes(registry);
    registerGameTypes(registry);
}

void installSubsystems(engine::World& world, bool headless) {
    // Subsystems poll and render in the order they are added: input first, so everything after it
    // sees this frame's presses; render before the UI, which draws through its overlay; audio before
    // platform (a video plays its sound through it).
    engine::input::install(world, headless);
    engine::physics::install(world, headless);
    engine::render::install(world, headless);
    engine::anim::install(world, headless);
    engine::audio::install(world, headless);
    engine::platform::install(world, headless);
    engine::ui::install(world, headless);
    connectUiToRender(world);
    connectInputToUi(world);
}

}  // namespace bramko
