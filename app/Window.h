#pragma once
// The windowed frame loop: an SDL window with a GL context, real frame time into World::runFrame,
// focus as the application pause moments, closing the window as quit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"

union SDL_Event;

namespace bramko {

struct WindowOptions {
    std::string title = "Bramko";
    /// Window size in pixels; 0 takes project.json "screen" (1280 x 720 when absent).
    int width = 0, height = 0;
    bool fullscreen = false;
    bool vsync = true;
    /// Ends the run after this many frames.
    std::optional<std::int64_t> frames;
    /// Writes the last frame here as a PNG when the run ends.
    std::string screenshot;
    /// Every SDL event that is not about the window itself (keys, mouse, touch, gamepads, text...),
    /// as it is polled, before the frame it belongs to runs.
    std::function<void(const SDL_Event&)> onEvent;
    /// Runs before each frame with its number; false ends the run with an error (scripted input).
    std::function<bool(std::int64_t frame)> beforeFrame;
    /// Runs after each frame with its number and its time step in seconds; false ends the run with
    /// an error.
    std::function<bool(std::int64_t frame, float dt)> afterFrame;
    /// A fixed frame time instead of the measured one (scripted runs repeat exactly).
    std::optional<float> fixedDt;
};

/// Opens the window, hands the world's render system a GL backend and runs frames until the window
/// is closed, the game quits or the frame limit is reached. The quit moments run (and the store is
/// flushed) before it returns. Returns 0, or 1 with a message on stderr when no window or GL context
/// can be had (the world is untouched then, so the caller may run it headless instead).
int runWindowed(engine::World& world, const WindowOptions& options);

}  // namespace bramko
