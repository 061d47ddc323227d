/*
 * Gives a world its Input subsystem, bound from the project's "input" section or, without one,
 * from the built-in defaults.
 */
#include "engine/input/InputModule.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"

namespace engine::input {

void registerTypes(Registry&) {}

void install(World& w, bool headless) {
    InputSettings settings;
    if (auto section = data::projectSection(w.project(), "input")) {
        data::Diagnostics diag;
        settings = InputSettings::parse(*section, diag);
        data::logSectionProblems(diag);
    } else {
        log::info("the project settings have no \"input\" section; using the default bindings");
        settings = InputSettings::defaults();
    }
    // SDL_WasInit keeps a second install from starting the subsystem again. A failure only logs a
    // warning, so Input is still added below.
    if (!headless && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            log::warn("input: gamepads are not available: {}", SDL_GetError());
    }
    w.addSubsystem(std::make_unique<Input>(std::move(settings)));
}

}  // namespace engine::input
