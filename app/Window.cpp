/*
 * Opens a window and a GL backend, gives the backend to the world's render system, then repeats
 * one cycle: drain the SDL events, run a world frame between the two hooks, finish the drawing,
 * swap. Setup failures return early through fail, while a hook that returns false only leaves the
 * loop, so the closing steps still run. Those steps go in order: a late screenshot if one is still
 * owed, the world's quit, then a null backend in place of the GL one while the window is still
 * open.
 */
#include "app/Window.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"

namespace bramko {

namespace {

// Also built into the render tests without the rest of the program.
int fail(const std::string& message) {
    std::fprintf(stderr, "bramko: %s\n", message.c_str());
    return 1;
}

}  // namespace

int runWindowed(engine::World& world, const WindowOptions& o) {
    namespace render = engine::render;
    auto* rs = world.subsystem<render::RenderSystem>();
    if (!rs) return fail("cannot open the game window: the render module is not installed");
    render::GlWindow::Settings s;
    engine::Vec2 size = render::settingsScreenSize(world);
    s.title = o.title;
    // Each side falls back on its own: width 800 with height 0 gives 800 by the project's height.
    s.width = o.width > 0 ? o.width : int(size.x);
    s.height = o.height > 0 ? o.height : int(size.y);
    s.fullscreen = o.fullscreen;
    s.vsync = o.vsync;
    s.fitDisplay = o.screenshot.empty();  // a screenshot keeps the size it was asked for
    std::string error;
    auto window = render::GlWindow::open(s, error);
    if (!window) return fail("cannot open the game window: " + error);
    auto backend = render::GlBackend::create(error);
    if (!backend) return fail("cannot draw in the game window: " + error);
    engine::log::info("drawing with {}", backend->description());
    rs->setBackend(std::move(backend));
    // Asks the window for its drawable size instead of reusing s.width and s.height, since full
    // screen or a high-density display can make them differ.
    auto syncSize = [&] {
        int w = 0, h = 0;
        window->drawableSize(w, h);
        rs->setScreenSize(w, h);
    };
    syncSize();

    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::int64_t frame = 0;
    bool closed = false;
    bool failed = false;
    bool lastFrameOnScreen = false;  // the last frame was swapped out and would need drawing again
    while (!world.quitRequested() && !closed) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                closed = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: world.setApplicationPaused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: world.setApplicationPaused(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: syncSize(); break;
                    case SDL_WINDOWEVENT_CLOSE: closed = true; break;
                    default: break;
                }
            } else {
                // Alt+Enter switches full screen; the key still reaches the game.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN &&
                    (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat) {
                    window->setFullscreen(!window->fullscreen());
                    syncSize();
                }
                if (o.onEvent) o.onEvent(e);
            }
        }
        if (closed) break;
        Uint64 now = SDL_GetPerformanceCounter();
        // Counter ticks over ticks per second: 160000 ticks at 10000000 per second give 0.016. The
        // first frame measures only the time since just before the loop.
        float dt = o.fixedDt ? *o.fixedDt : float(double(now - last) / freq);
        last = now;
        if (o.beforeFrame && !o.beforeFrame(frame)) {
            failed = true;
            break;
        }
        world.runFrame(dt);
        if (o.afterFrame && !o.afterFrame(frame, dt)) {
            failed = true;
            break;
        }
        rs->finishFrame();
        ++frame;
        // frame is already incremented here, so a limit of 3 ends the run after frames 0, 1 and 2.
        const bool end = world.quitRequested() || (o.frames && frame >= *o.frames);
        // The picture is taken before the swap, because the back buffer's contents are undefined
        // afterwards.
        if (end && !o.screenshot.empty()) {
            if (!rs->screenshot(o.screenshot, error)) engine::log::error("{}", error);
            lastFrameOnScreen = false;
        } else {
            lastFrameOnScreen = true;
        }
        window->swap();
        if (end) break;
    }
    // Skipped when the loop's last pass already took the picture; frame is still 0 when no frame
    // was completed.
    if (!o.screenshot.empty() && (lastFrameOnScreen || frame == 0)) {
        // Closed between frames: draw the last state once more to capture it.
        rs->render(world);
        rs->finishFrame();
        if (!rs->screenshot(o.screenshot, error)) engine::log::error("{}", error);
    }
    // Reached without a quit request after a closed window, a frame limit or a failed hook.
    if (!world.quitRequested()) world.quit();
    // The GL backend goes while its context still exists.
    rs->setBackend(std::make_unique<render::NullBackend>());
    rs->setScreenSize(0, 0);
    return failed ? 1 : 0;
}

}  // namespace bramko
