#pragma once
// Platform services: the screen (size, resolutions, full screen, orientation), graphics quality
// levels, the cursor, quitting, and opening web links.
//
// Settings read from content/project.json:
//   "screen":  {"width": 1280, "height": 720, "resolutions": [[1280, 720], [1920, 1080]],
//               "fullScreen": false, "orientation": "LandscapeLeft"}
//   "quality": {"levels": ["Low", "Medium", "High"], "default": 2}
// Headless, the screen is exactly that setting; windowed, the window reports its real size and the
// display its modes. The current quality level is kept in the persistent store under
// "engine.qualityLevel".

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Diagnostics.h"

namespace engine::platform {

class VideoPlayer;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  ///< Hz; 0 when unknown
    bool operator==(const Resolution& o) const { return width == o.width && height == o.height; }
};

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
const char* orientationName(Orientation o);

enum class CursorLock { None, Locked, Confined };

/// What the window does for us. Any hook left empty is skipped; headless runs have none. Windowed,
/// the defaults act on the window that holds the GL context; the window may set its own.
struct WindowHooks {
    /// Resize and/or switch full screen.
    std::function<void(int width, int height, bool fullScreen)> setMode;
    std::function<void(bool visible, CursorLock lock)> setCursor;
    /// The display's modes, largest last; empty when unknown.
    std::function<std::vector<Resolution>()> displayModes;
    /// Moves the system's pointer over the window (pixels, origin top-left).
    std::function<void(int x, int y)> warpCursor;
};

/// A point on the screen in pixels, origin top-left (y grows downward), as the system's pointer has it.
struct CursorPoint {
    int x = 0, y = 0;
    bool operator==(const CursorPoint&) const = default;
};

/// Where the game's own pointer events go: the program points these at its input, so a pointer moved
/// or clicked by the game reaches every control as the mouse would, on every desktop and headless.
struct PointerSink {
    std::function<void(CursorPoint at)> moved;
    std::function<void(CursorPoint at, bool down)> leftButton;
};

/// Starts the system's URL opener with program and args (never through a shell); false with the
/// reason in error when it cannot be started.
using UrlOpener =
    std::function<bool(const std::string& program, const std::vector<std::string>& args, std::string& error)>;

class Platform : public Subsystem {
public:
    static constexpr const char* kQualityKey = "engine.qualityLevel";

    Platform(World& w, bool headless);
    ~Platform() override;

    static Platform* of(World& w) { return w.subsystem<Platform>(); }
    static Platform* current();

    // ---- screen
    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    /// The modes a player can choose, smallest first (the display's, or the project's setting).
    std::vector<Resolution> resolutions() const;
    Resolution currentResolution() const { return {width_, height_, 0}; }
    /// Refuses (with a message) sizes that are not positive.
    bool setResolution(int width, int height, bool fullScreen);
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }
    /// The window tells us its size after it changed.
    void windowResized(int width, int height);
    void setWindowHooks(WindowHooks h);

    // ---- quality
    const std::vector<std::string>& qualityNames() const { return qualityNames_; }
    /// The level set this run, else the stored one, else the project's default.
    int qualityLevel() const;
    /// The level in the store, if one is stored and in range.
    std::optional<int> storedQualityLevel() const;
    /// Clamps to the known levels, stores it, and tells the listeners.
    void setQualityLevel(int level);
    int addQualityListener(std::function<void(int level)> f);
    void removeQualityListener(int id);

    // ---- cursor
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool v);
    CursorLock cursorLock() const { return cursorLock_; }
    void setCursorLock(CursorLock l);

    // ---- the pointer, moved and clicked by the game (the pad's cursor)
    /// Where the pointer is: the last move seen or made.
    CursorPoint cursorPosition() const { return pointer_; }
    /// The program tells us where the mouse went.
    void noteCursorPosition(CursorPoint p) { pointer_ = p; }
    /// Moves the pointer to p (clamped to the screen): the system's pointer in a window, and the game's
    /// own pointer in every mode.
    void warpCursor(CursorPoint p);
    /// Presses and releases the left button where the pointer is.
    void simulateLeftClick();
    void setPointerSink(PointerSink s) { sink_ = std::move(s); }

    // ---- application
    /// Asks the world to quit (the quit moments run and the store is flushed).
    void quit();
    /// Opens an https:// or market:// address with the system's opener. Refuses (false, with a message)
    /// other schemes, whitespace, control characters and shell metacharacters.
    bool openUrl(const std::string& url);
    /// Why url would be refused, or empty when it is acceptable.
    static std::string checkUrl(const std::string& url);
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    /// Starts program with args by posix_spawnp (no shell); its pid in pid. False with the reason.
    static bool spawnProgram(const std::string& program, const std::vector<std::string>& args, int& pid,
                             std::string& error);

    // ---- video players
    /// Shows a video still on an object: the render side sets sprite (a sprite path) on target.
    using VideoFrameHandler = std::function<void(GameObject& target, const std::string& sprite)>;
    void setVideoFrameHandler(VideoFrameHandler h) { videoFrames_ = std::move(h); }
    void showVideoFrame(GameObject& target, const std::string& sprite);
    void addVideoPlayer(VideoPlayer& p);
    void removeVideoPlayer(VideoPlayer& p);

    void pollInput(World& w) override;
    void componentDestroyed(World& w, Component& c) override;

private:
    void applyCursor();
    World& world_;
    bool headless_;
    int width_ = 1280, height_ = 720;
    bool fullScreen_ = false;
    Orientation orientation_ = Orientation::LandscapeLeft;
    std::vector<Resolution> configured_;
    WindowHooks hooks_;
    std::vector<std::string> qualityNames_;
    int defaultQuality_ = 0;
    std::optional<int> quality_;
    std::vector<std::pair<int, std::function<void(int)>>> qualityListeners_;
    int nextListener_ = 1;
    bool cursorVisible_ = true;
    CursorLock cursorLock_ = CursorLock::None;
    UrlOpener opener_;
    VideoFrameHandler videoFrames_;
    CursorPoint pointer_;
    PointerSink sink_;
    std::vector<VideoPlayer*> players_;
    bool warnedNoFrameHandler_ = false;
    std::vector<std::pair<int, std::string>> children_;  // opener processes not yet reaped, with their URL
};

/// The screen of a world's platform, for code without the subsystem at hand. Without a platform
/// subsystem the size reads as 0 and changes are ignored.
struct Screen {
    static int width(World& w);
    static int height(World& w);
    static bool fullScreen(World& w);
    static void setFullScreen(World& w, bool on);
    static std::vector<Resolution> resolutions(World& w);
    static bool setResolution(World& w, int width, int height, bool fullScreen);
    static Orientation orientation(World& w);
    /// The same on the world running on this thread.
    static int width();
    static int height();
};

/// The project's "screen" section: {"width": 1280, "height": 720, "fullScreen": false,
/// "orientation": "LandscapeLeft", "resolutions": [[1280, 720], ...]} (sizes in pixels).
struct ScreenSettings {
    int width = 1280;
    int height = 720;
    std::vector<Resolution> resolutions;
    bool fullScreen = false;
    Orientation orientation = Orientation::LandscapeLeft;
};
/// The project's "quality" section: {"levels": ["Low", "Medium", "High"], "default": 2}.
struct QualitySettings {
    std::vector<std::string> names{"Low", "Medium", "High"};
    int defaultLevel = 2;
};
/// Read a section into out; each problem goes to diag at its place and leaves that setting as it was.
void readScreenSection(const data::JsonNode& section, ScreenSettings& out, data::Diagnostics& diag);
void readQualitySection(const data::JsonNode& section, QualitySettings& out, data::Diagnostics& diag);

}  // namespace engine::platform
