/*
 * Opens an SDL window with a GL context and owns both until destruction. The video system is
 * started first and each failure after the GlWindow object exists goes through its destructor,
 * which releases whatever was made so far. Size fitting happens before the window is created, and
 * vsync is set last because it applies to the current context.
 */
#include "engine/render/GlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::render {

// Takes the smaller of the two axis scales, capped at 1. For 1280x720 in an area of 1366x728 the
// scales are about 0.96 and 0.91, so 0.91 wins and gives 1164x655. Sizes of zero or less leave
// both values untouched.
void fitWindowSize(int& width, int& height, int areaWidth, int areaHeight) {
    constexpr double kShareOfArea = 0.9;
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return;
    double scale = std::min({1.0, kShareOfArea * areaWidth / width, kShareOfArea * areaHeight / height});
    width = std::max(1, int(width * scale));
    height = std::max(1, int(height * scale));
}

std::unique_ptr<GlWindow> GlWindow::open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    Settings s = settings;
    SDL_Rect usable{};
    // When the display cannot report its usable area, the requested size stands.
    if (s.fitDisplay && !s.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fitWindowSize(s.width, s.height, usable.w, usable.h);
    auto w = std::unique_ptr<GlWindow>(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    struct Try {
        int profile, major, minor;
    };
    const Try tries[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    std::string why;
    for (const Try& t : tries) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // SDL reads the GL attributes when it creates the window, so each try needs a new window
        // after its attributes are set.
        w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags);
        if (!w->window_) {
            why = std::string("cannot open a window: ") + SDL_GetError();
            break;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) break;
        why = std::string("no OpenGL 3.3 core or ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor does not destroy the same window twice if the last try
        // fails.
        w->window_ = nullptr;
    }
    if (!w->context_) {
        error = why;
        return nullptr;  // the destructor shuts the video system down again
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Vsync: adaptive when the driver has it, else plain; a driver without either just runs free.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    w->fullscreen_ = s.fullscreen;
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before its window, and the final call balances the SDL_InitSubSystem in
    // open.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::setFullscreen(bool on) {
    // The flag changes only on success, so fullscreen() keeps reporting the mode the window is
    // really in.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        log::warn("cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::render
