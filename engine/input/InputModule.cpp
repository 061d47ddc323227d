#include "engine/input/InputModule.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::input {

void registerTypes(Registry&) {}

void install(World& w, bool headless) {
    const Json& raw = w.project().raw;
    InputSettings settings;
    if (raw.is_object() && raw.contains("input")) {
        std::vector<std::string> errors;
        settings = InputSettings::parse(raw["input"], "input", errors);
        for (auto& e : errors) log::error("content/project.json: {} (ignored)", e);
    } else {
        log::info("content/project.json has no \"input\" section; using the default bindings");
        settings = InputSettings::defaults();
    }
    if (!headless && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            log::warn("input: gamepads are not available: {}", SDL_GetError());
    }
    w.addSubsystem(std::make_unique<Input>(std::move(settings)));
}

}  // namespace engine::input
