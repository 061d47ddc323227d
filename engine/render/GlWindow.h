#pragma once
// An SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 when core is not available), current
// on the calling thread. Used by the program's window loop, the screenshot tests and the benchmark.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::render {

/// The largest size of the same shape as `width` x `height` that fits 90 % of a usable area of
/// `areaWidth` x `areaHeight` pixels (window borders and panels take the rest); never larger than asked.
void fitWindowSize(int& width, int& height, int areaWidth, int areaHeight);

class GlWindow {
public:
    struct Settings {
        std::string title = "Bramko";
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool vsync = true;
        bool resizable = true;
        bool hidden = false;  ///< tests: no window on screen
        /// Shrink the window (keeping its shape) so that it fits the display's usable area.
        bool fitDisplay = false;
    };
    /// Null with error when there is no display or no usable GL context.
    static std::unique_ptr<GlWindow> open(const Settings& s, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    /// Size of the drawing surface in pixels (may differ from the window size on high-density screens).
    void drawableSize(int& width, int& height) const;
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void swap();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace engine::render
