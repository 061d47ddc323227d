/*
 * Holds a world's screen, quality, cursor, pointer and video state, and passes changes on to the
 * window, the store and the program through replaceable callbacks. The constructor takes the
 * starting values from the project's sections. Later changes are recorded first and announced
 * afterwards, so a hook, sink or listener that asks the platform sees the new state. Window hooks
 * may be empty, which lets the same code run headless. pollInput does the recurring work: it
 * advances the videos and collects the opener processes that openUrl started.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/data/SceneReader.h"
#include "engine/platform/VideoPlayer.h"

// POSIX leaves this declaration to the program. spawnProgram passes it on, so a started program
// inherits the game's environment.
extern char** environ;

namespace engine::platform {

const char* orientationName(Orientation o) {
    switch (o) {
        case Orientation::Portrait: return "Portrait";
        case Orientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case Orientation::LandscapeLeft: return "LandscapeLeft";
        case Orientation::LandscapeRight: return "LandscapeRight";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

int Screen::width(World& w) {
    auto* p = Platform::of(w);
    return p ? p->width() : 0;
}
int Screen::height(World& w) {
    auto* p = Platform::of(w);
    return p ? p->height() : 0;
}
bool Screen::fullScreen(World& w) {
    auto* p = Platform::of(w);
    return p && p->fullScreen();
}
void Screen::setFullScreen(World& w, bool on) {
    if (auto* p = Platform::of(w)) p->setFullScreen(on);
}
std::vector<Resolution> Screen::resolutions(World& w) {
    auto* p = Platform::of(w);
    return p ? p->resolutions() : std::vector<Resolution>{};
}
bool Screen::setResolution(World& w, int width, int height, bool fullScreen) {
    auto* p = Platform::of(w);
    return p && p->setResolution(width, height, fullScreen);
}
Orientation Screen::orientation(World& w) {
    auto* p = Platform::of(w);
    return p ? p->orientation() : Orientation::LandscapeLeft;
}
int Screen::width() {
    // World::current() is null when no world is running on this thread; the size then reads as 0,
    // as it does without a platform.
    World* w = World::current();
    return w ? width(*w) : 0;
}
int Screen::height() {
    World* w = World::current();
    return w ? height(*w) : 0;
}

namespace {

using data::Diagnostics;
using data::JsonNode;

// Writes out only when the value is accepted, so a caller's default survives a bad entry: 0 and
// 65536 are both reported and leave out alone.
bool pixels(const JsonNode& n, int& out, Diagnostics& diag, const char* what) {
    int v = 0;
    if (!data::readInt(n, v, diag, what)) return false;
    if (v > 0 && v <= 65535) {
        out = v;
        return true;
    }
    diag.error(n, fmt::format("{} is a whole number of pixels from 1 to 65535, found {}", what, v));
    return false;
}

void unknownKeys(const JsonNode& n, const std::vector<std::string>& known, const char* what,
                 Diagnostics& diag) {
    // An unknown key is reported but does not stop the reading; the known keys beside it still
    // take effect.
    for (const JsonNode& k : n)
        if (std::find(known.begin(), known.end(), k.key()) == known.end())
            diag.errorAtKey(k, fmt::format("{} settings have no '{}'{}", what, k.key(),
                                           data::didYouMean(k.key(), known)));
}

}  // namespace

void readScreenSection(const JsonNode& s, ScreenSettings& out, Diagnostics& diag) {
    static const std::vector<std::string> known = {"width", "height", "fullScreen", "orientation",
                                                   "resolutions"};
    if (!s.isObject()) {
        diag.error(s, "the screen section is an object, found " + std::string(s.describe()));
        return;
    }
    unknownKeys(s, known, "screen", diag);
    if (const JsonNode* n = s.find("width")) pixels(*n, out.width, diag, "width");
    if (const JsonNode* n = s.find("height")) pixels(*n, out.height, diag, "height");
    if (const JsonNode* n = s.find("fullScreen")) data::readBool(*n, out.fullScreen, diag, "fullScreen");
    if (const JsonNode* n = s.find("orientation")) {
        std::string name;
        if (data::readString(*n, name, diag, "orientation")) {
            bool found = false;
            // Compares with the names orientationName gives, so spelling and case must match
            // exactly: "portrait" is refused.
            for (auto o : {Orientation::Portrait, Orientation::PortraitUpsideDown, Orientation::LandscapeLeft,
                           Orientation::LandscapeRight})
                if (name == orientationName(o)) out.orientation = o, found = true;
            if (!found)
                diag.error(*n, "orientation '" + data::printable(name) +
                                   "' is Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight");
        }
    }
    if (const JsonNode* r = s.find("resolutions")) {
        if (!r->isArray())
            diag.error(*r, "resolutions is a list of [width, height], found " + std::string(r->describe()));
        else
            for (const JsonNode& e : *r) {
                if (!e.isArray() || e.size() != 2) {
                    diag.error(e, "a resolution is [width, height] in pixels");
                    continue;
                }
                // Starts at zero and is added only when both numbers pass, so [1280, 0] adds
                // nothing and the rest of the list is still read.
                Resolution res{0, 0, 0};
                bool ok = pixels(e[0], res.width, diag, "width");
                ok = pixels(e[1], res.height, diag, "height") && ok;  // both are checked
                if (ok) out.resolutions.push_back(res);
            }
    }
}

void readQualitySection(const JsonNode& q, QualitySettings& out, Diagnostics& diag) {
    if (!q.isObject()) {
        diag.error(q, "the quality section is an object with \"levels\" and \"default\", found " +
                          std::string(q.describe()));
        return;
    }
    unknownKeys(q, {"levels", "default"}, "quality", diag);
    // Levels must be read before the default, because the default is checked against the number of
    // names in out.
    if (const JsonNode* l = q.find("levels")) {
        std::vector<std::string> names;
        bool ok = l->isArray() && !l->empty();
        if (!ok) diag.error(*l, "levels is a list of level names");
        for (const JsonNode& x : *l) {
            std::string n;
            // The read stands before "&& ok" so that each bad name gets its own message. One bad
            // name rejects the whole list: dropping just that name would shift the numbers of the
            // levels after it.
            ok = data::readString(x, n, diag, "a level name") && ok;
            names.push_back(n);
        }
        if (ok) out.names = names;
    }
    if (const JsonNode* d = q.find("default")) {
        int v = 0;
        if (data::readInt(*d, v, diag, "default")) {
            // With the levels "Low" and "High" the range is 0 to 1, so a default of 2 is reported
            // and defaultLevel keeps its earlier value.
            if (v >= 0 && v < int(out.names.size()))
                out.defaultLevel = v;
            else
                diag.error(*d, fmt::format("default is the number of one of the levels (0 to {}), found {}",
                                           out.names.size() - 1, v));
        }
    }
}

Platform::Platform(World& w, bool headless) : world_(w), headless_(headless) {
    // The settings were checked with their places when the project was read; here problems are only
    // logged by path and the defaults kept.
    data::Diagnostics diag;
    // Seeded with the members' defaults, so a missing section or key leaves them unchanged when
    // the fields are copied back below.
    ScreenSettings screen{width_, height_, {}, fullScreen_, orientation_};
    if (auto section = data::projectSection(w.project(), "screen")) readScreenSection(*section, screen, diag);
    width_ = screen.width;
    height_ = screen.height;
    configured_ = screen.resolutions;
    fullScreen_ = screen.fullScreen;
    orientation_ = screen.orientation;
    QualitySettings quality;
    if (auto section = data::projectSection(w.project(), "quality"))
        readQualitySection(*section, quality, diag);
    data::logSectionProblems(diag);
    qualityNames_ = quality.names;
    // A project may name fewer levels than the built-in three and give no default. With two names,
    // the built-in default 2 becomes min(2, 1) = 1. The names are never empty here, since an empty
    // list is refused, so the result is at least 0.
    defaultQuality_ = std::min(quality.defaultLevel, int(qualityNames_.size()) - 1);
    // Remembers each started process with its first argument, the URL, so that pollInput can
    // collect it and name the URL if it failed. The lambda captures this, so it must not outlive
    // the platform.
    opener_ = [this](const std::string& program, const std::vector<std::string>& args, std::string& error) {
        int pid = 0;
        if (!spawnProgram(program, args, pid, error)) return false;
        children_.push_back({pid, args.empty() ? std::string() : args[0]});
        return true;
    };
    if (!headless) {
        // Until the window sets its own hooks, talk to SDL directly once its video part is up.
        hooks_.setCursor = [](bool visible, CursorLock lock) {
            // The platform can exist before SDL's video part does. A cursor change made that early
            // is only recorded in the members.
            if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
            // Both the relative mode and the grab below are set on each call, so going from Locked
            // to Confined also ends the relative mode.
            SDL_SetRelativeMouseMode(lock == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
            if (SDL_Window* win = SDL_GL_GetCurrentWindow())
                SDL_SetWindowGrab(win, lock == CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
        };
        hooks_.setMode = [](int width, int height, bool fullScreen) {
            SDL_Window* win = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
            if (!win) return;
            if (fullScreen) {
                // Format and refresh rate stay zero, which leaves their choice to SDL. The mode
                // must be set before the switch below, because full screen takes its size from it.
                SDL_DisplayMode mode{};
                mode.w = width;
                mode.h = height;
                if (SDL_SetWindowDisplayMode(win, &mode) != 0 ||
                    SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN) != 0)
                    log::warn("screen: full screen at {} x {} failed: {}", width, height, SDL_GetError());
            } else {
                // Full screen is left first: SDL sizes a full screen window by its display mode,
                // and SetWindowSize is meant for a normal window.
                SDL_SetWindowFullscreen(win, 0);
                SDL_SetWindowSize(win, width, height);
            }
        };
        hooks_.warpCursor = [](int x, int y) {
            if (SDL_Window* win = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr)
                SDL_WarpMouseInWindow(win, x, y);
        };
        hooks_.displayModes = [] {
            std::vector<Resolution> out;
            if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
            // Asks the first display only. On failure the count is negative, the loop does not
            // run, and resolutions() falls back to the configured sizes.
            int n = SDL_GetNumDisplayModes(0);
            for (int i = 0; i < n; ++i) {
                SDL_DisplayMode m;
                if (SDL_GetDisplayMode(0, i, &m) == 0) out.push_back({m.w, m.h, m.refresh_rate});
            }
            return out;
        };
    }
}

Platform::~Platform() = default;

Platform* Platform::current() {
    World* w = World::current();
    return w ? of(*w) : nullptr;
}

// ---------------------------------------------------------------- screen

void Platform::setWindowHooks(WindowHooks h) {
    // Replaces only the hooks that are given; an empty one keeps what was there, so a window can
    // override a single hook.
    if (h.setMode) hooks_.setMode = std::move(h.setMode);
    if (h.setCursor) hooks_.setCursor = std::move(h.setCursor);
    if (h.displayModes) hooks_.displayModes = std::move(h.displayModes);
    if (h.warpCursor) hooks_.warpCursor = std::move(h.warpCursor);
    // Hands the recorded cursor state to the hook now in place, which may not have seen changes
    // made before it was set.
    applyCursor();
}

std::vector<Resolution> Platform::resolutions() const {
    std::vector<Resolution> out;
    // Falls back in order: the display's modes, the project's list, then the current size, so the
    // result has at least one entry.
    if (!headless_ && hooks_.displayModes) out = hooks_.displayModes();
    if (out.empty()) out = configured_;
    if (out.empty()) out.push_back({width_, height_, 0});
    // Smallest first, one entry per size (the highest refresh rate wins).
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate > b.refreshRate;
    });
    // Resolution's equality ignores the refresh rate, and unique keeps the first of equal
    // neighbours. With 1920 x 1080 at 144 and at 60 Hz, the sort puts 144 first and the 60 Hz
    // entry goes.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Platform::setResolution(int width, int height, bool fullScreen) {
    // Checked before anything is stored, so a refused size leaves the screen state and the window
    // as they were. The limits match those for the project's settings.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        log::error("screen: cannot set a resolution of {} x {}", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
    if (hooks_.setMode) hooks_.setMode(width, height, fullScreen);
    return true;
}

void Platform::setFullScreen(bool on) {
    // An unchanged value returns early, so the window is not asked to switch modes for nothing.
    if (on == fullScreen_) return;
    fullScreen_ = on;
    if (hooks_.setMode) hooks_.setMode(width_, height_, on);
}

void Platform::windowResized(int width, int height) {
    // A size with a zero or negative side is ignored and the last usable one stays.
    if (width > 0 && height > 0) width_ = width, height_ = height;
}

// ---------------------------------------------------------------- quality

std::optional<int> Platform::storedQualityLevel() const {
    Store& s = world_.store();
    if (!s.hasKey(kQualityKey)) return std::nullopt;
    int v = s.getInt(kQualityKey, -1);
    // The stored level may come from a project with more levels: a stored 2 with only two names
    // left counts as not stored, and the default applies.
    if (v < 0 || v >= int(qualityNames_.size())) return std::nullopt;
    return v;
}

int Platform::qualityLevel() const {
    if (quality_) return *quality_;
    if (auto s = storedQualityLevel()) return *s;
    return defaultQuality_;
}

void Platform::setQualityLevel(int level) {
    // With three levels, 7 becomes 2 and -1 becomes 0, each with a warning. The clamped number is
    // what gets stored and what listeners receive.
    int clamped = std::clamp(level, 0, int(qualityNames_.size()) - 1);
    if (clamped != level)
        log::warn("quality level {} does not exist; using {} ({})", level, clamped,
                  qualityNames_[std::size_t(clamped)]);
    quality_ = clamped;
    world_.store().setInt(kQualityKey, clamped);
    auto listeners = qualityListeners_;  // a listener may remove itself
    for (auto& [id, f] : listeners) f(clamped);
}

int Platform::addQualityListener(std::function<void(int)> f) {
    // Ids start at 1 and count upwards without reuse, so removing an old id cannot hit a newer
    // listener.
    qualityListeners_.push_back({nextListener_, std::move(f)});
    return nextListener_++;
}

void Platform::removeQualityListener(int id) {
    std::erase_if(qualityListeners_, [&](auto& p) { return p.first == id; });
}

// ---------------------------------------------------------------- cursor

void Platform::applyCursor() {
    if (hooks_.setCursor) hooks_.setCursor(cursorVisible_, cursorLock_);
}

void Platform::setCursorVisible(bool v) {
    cursorVisible_ = v;
    applyCursor();
}

void Platform::setCursorLock(CursorLock l) {
    cursorLock_ = l;
    applyCursor();
}

// ---------------------------------------------------------------- application

void Platform::quit() { world_.quit(); }

// ---------------------------------------------------------------- pointer

void Platform::warpCursor(CursorPoint p) {
    // The last pixel is size minus one: on a screen 1280 wide, x = 1280 becomes 1279. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    p.x = std::clamp(p.x, 0, std::max(0, width_ - 1));
    p.y = std::clamp(p.y, 0, std::max(0, height_ - 1));
    pointer_ = p;
    if (!headless_ && hooks_.warpCursor) hooks_.warpCursor(p.x, p.y);
    // Called headless too, so the game's own controls follow the pointer without a window.
    if (sink_.moved) sink_.moved(p);
}

void Platform::simulateLeftClick() {
    if (!sink_.leftButton) return;
    sink_.leftButton(pointer_, true);
    sink_.leftButton(pointer_, false);
}

// Returns the first reason found, or an empty string when the address passes. Length and
// characters are checked over the whole address before its scheme is looked at.
std::string Platform::checkUrl(const std::string& url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > 2048) return "the address is longer than 2048 characters";
    // Read as unsigned char so that bytes from 0x80 up compare as large values; a signed char
    // would make them negative and match the control character test.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return "the address holds a control character";
        // Beyond ASCII lie invisible and direction-changing characters (U+202E shows a different
        // address than the one opened); a real address writes them percent-encoded.
        if (c >= 0x80) return "the address holds a character outside printable ASCII";
        if (c == ' ') return "the address holds a space";
        // strchr also finds the terminating zero of its list, but a zero byte has already been
        // refused as a control character.
        if (std::strchr(";&|$`\\<>(){}[]'\"*!", c))
            return std::string("the address holds the character '") + char(c) + "'";
    }
    std::string lower;
    // Ten characters cover the longer scheme, which has nine. Only this copy is lowered, so a
    // scheme in capitals is accepted and the address itself stays as written.
    for (unsigned char c : url.substr(0, 10)) lower += char(std::tolower(c));
    for (const char* scheme : {"https://", "market://"}) {
        std::size_t n = std::strlen(scheme);
        if (lower.compare(0, n, scheme) != 0) continue;
        if (url.size() == n) return "the address has nothing after its scheme";
        std::string_view authority = std::string_view(url).substr(n);
        // The authority ends at the first '/', '?' or '#', so an '@' later in the path or query is
        // not taken for a user name.
        authority = authority.substr(0, authority.find_first_of("/?#"));
        if (authority.empty()) return "the address names no host";
        if (authority.find('@') != std::string_view::npos) return "the address holds a user name or password";
        return {};
    }
    return "only https:// and market:// addresses are opened";
}

namespace {

// Addresses come from data; keep control characters out of the log.
std::string printable(const std::string& s) {
    std::string out;
    // Looks at 200 bytes at most and marks a longer text with "...". An escape byte is written as
    // \x1b.
    for (unsigned char c : s.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += char(c);
    }
    return s.size() > 200 ? out + "..." : out;
}

}  // namespace

bool Platform::openUrl(const std::string& url) {
    std::string why = checkUrl(url);
    if (!why.empty()) {
        log::error("open URL refused: {}: '{}'", why, printable(url));
        return false;
    }
    std::string error;
    // The URL travels as one argument of its own. True means only that the opener was started; a
    // failure after that shows up in pollInput.
    if (!opener_ || !opener_("xdg-open", {url}, error)) {
        log::error("open URL failed: could not start xdg-open for '{}': {}", url,
                   error.empty() ? "no opener" : error);
        return false;
    }
    return true;
}

bool Platform::spawnProgram(const std::string& program, const std::vector<std::string>& args, int& pid,
                            std::string& error) {
    // The pointers refer to the caller's strings, which outlive the call. By convention the
    // program's name comes first, and the null at the end marks where the list stops.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so the message comes from rc and not from
    // errno. On failure pid is left untouched.
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    pid = int(child);
    return true;
}

void Platform::showVideoFrame(GameObject& target, const std::string& sprite) {
    if (videoFrames_)
        videoFrames_(target, sprite);
    else if (!headless_ && !warnedNoFrameHandler_) {
        // Set so that the warning appears once, not for every still.
        warnedNoFrameHandler_ = true;
        log::warn("video stills are not shown: nothing draws them (no frame handler is set)");
    }
}

void Platform::addVideoPlayer(VideoPlayer& p) {
    // A player is listed once however often it is added; a second entry would advance it twice per
    // poll.
    if (std::find(players_.begin(), players_.end(), &p) == players_.end()) players_.push_back(&p);
}

void Platform::removeVideoPlayer(VideoPlayer& p) { std::erase(players_, &p); }

void Platform::componentDestroyed(World&, Component& c) {
    // The list holds plain pointers it does not own, so a destroyed player must leave it before
    // the next poll.
    if (auto* p = dynamic_cast<VideoPlayer*>(&c)) removeVideoPlayer(*p);
}

void Platform::pollInput(World& w) {
    // Videos run in real time, like their sound.
    auto players = players_;
    // advance may add or remove players, so the loop runs over a copy and looks each one up in the
    // live list first. The pointer is only compared until it is found there; a player added
    // meanwhile starts with the next poll.
    for (VideoPlayer* p : players)
        if (std::find(players_.begin(), players_.end(), p) != players_.end())
            p->advance(w.time().realFrameTime);

    // Reap finished openers without waiting, and say when one failed.
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        // With WNOHANG, 0 means the process is still running and it stays listed. A finished child
        // that is not waited for would remain as a zombie.
        pid_t r = waitpid(pid_t(it->first), &status, WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        // Exit status 0 is dropped quietly, while another status or a signal is logged. A negative
        // result means waitpid itself failed, so there is no status to read and the entry just
        // goes.
        if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log::error("open URL failed: xdg-open {} for '{}'",
                       WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                         : std::string("was killed"),
                       it->second);
        it = children_.erase(it);
    }
}

}  // namespace engine::platform
