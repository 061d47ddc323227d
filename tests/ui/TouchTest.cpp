// Fingers and the mouse from the window's own SDL events, through the program's input-to-UI wiring:
// one press is one click, whether a finger, two fingers, the mouse, or a finger and the mouse press.
// SDL copies the first finger as a mouse (which = SDL_TOUCH_MOUSEID); that copy must not click again.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Recorder.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testing_support::Recorder;

namespace {

// A hidden window of the UI's size, so that SDL's window points and finger fractions mean pixels.
class HiddenWindow {
public:
    explicit HiddenWindow(Vec2 size) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (ok_) window_ = SDL_CreateWindow("touch", 0, 0, int(size.x), int(size.y), SDL_WINDOW_HIDDEN);
    }
    ~HiddenWindow() {
        if (window_) SDL_DestroyWindow(window_);
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    explicit operator bool() const { return window_ != nullptr; }

private:
    bool ok_ = false;
    SDL_Window* window_ = nullptr;
};

// Two buttons side by side; a click on each adds 1 or 10 to the hero's hits.
std::string twoButtonScene() {
    auto button = [](const char* name, float x, int arg) {
        return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [)" + std::to_string(x) +
               R"(, 0]}, "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image"},
                {"type": "Button", "onClick": [{"target": {"ref": "Hero", "component": "Recorder"},
                 "op": "Hit", "arg": )" +
               std::to_string(arg) + "}]}]}";
    };
    return R"({"objects": [{"name": "Hero", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           button("A", -200, 1) + "," + button("B", 200, 10) + "]}]}";
}

struct Content {
    testing_support::TempDir dir;
    Content() {
        dir.write("project.json", R"({"buildList": ["S"], "startupScene": "S"})");
        dir.write("scenes/S.json", twoButtonScene());
    }
};

// One thing that happens in a frame, in UI pixels (origin top-left).
struct Step {
    enum Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp, Frame } kind;
    const char* where = "";  // "A" or "B": the button's centre
    int finger = 0;          // device finger id
    bool copied = false;     // a mouse event that SDL made from the first finger
};

struct TouchWorld {
    Content content;
    testing_support::GameFixture game{content.dir.path(), testing_support::registerTestTypes};
    ui::UiSystem* ui = nullptr;
    std::unique_ptr<HiddenWindow> window;

    TouchWorld() {
        game.load("S");
        ui = game.w().subsystem<ui::UiSystem>();
        window = std::make_unique<HiddenWindow>(ui->screenSize());
        game.frames(1);
    }
    int hits() { return game.obj("Hero").getComponent<Recorder>()->hits; }
    Vec2 centre(const std::string& path) {
        Rect r;
        EXPECT_TRUE(ui->screenRectOf(game.obj(path), r)) << path;
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void send(const SDL_Event& e) { input::handleSdlEvent(game.w(), e); }
    void finger(Uint32 type, int id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.windowID = window->id();
        Vec2 size = ui->screenSize();
        e.tfinger.x = at.x / size.x;
        e.tfinger.y = at.y / size.y;
        send(e);
    }
    void mouseMove(Uint32 which, Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.windowID = window->id();
        e.motion.x = int(at.x);
        e.motion.y = int(at.y);
        send(e);
    }
    void mouseButton(Uint32 type, Uint32 which, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.windowID = window->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        send(e);
    }
    // Sends what SDL sends for the step: a finger's mouse copy first, then the finger.
    void run(const Step& s) {
        if (s.kind == Step::Frame) return game.frames(1);
        Vec2 at = centre(std::string("Canvas/") + s.where);
        Uint32 mouseId = s.copied ? SDL_TOUCH_MOUSEID : 0;
        switch (s.kind) {
            case Step::FingerDown:
                if (s.copied) mouseMove(mouseId, at), mouseButton(SDL_MOUSEBUTTONDOWN, mouseId, at);
                return finger(SDL_FINGERDOWN, s.finger, at);
            case Step::FingerMove:
                if (s.copied) mouseMove(mouseId, at);
                return finger(SDL_FINGERMOTION, s.finger, at);
            case Step::FingerUp:
                if (s.copied) mouseButton(SDL_MOUSEBUTTONUP, mouseId, at);
                return finger(SDL_FINGERUP, s.finger, at);
            case Step::MouseDown:
                return mouseMove(mouseId, at), mouseButton(SDL_MOUSEBUTTONDOWN, mouseId, at);
            case Step::MouseMove: return mouseMove(mouseId, at);
            case Step::MouseUp: return mouseButton(SDL_MOUSEBUTTONUP, mouseId, at);
            case Step::Frame: return;
        }
    }
};

}  // namespace

TEST(UiTouch, EachPressClicksOnceWhateverPressesIt) {
    using S = Step;
    const S frame{S::Frame};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int hits;  // 1 per click on A, 10 per click on B
    };
    const Case cases[] = {
        {"a finger taps A", {{S::FingerDown, "A", 5, true}, frame, {S::FingerUp, "A", 5, true}, frame}, 1},
        {"a finger taps A within one frame (the lift shows the next frame)",
         {{S::FingerDown, "A", 5, true}, {S::FingerUp, "A", 5, true}, frame, frame},
         1},
        {"a finger slides from A to B and lifts: no click",
         {{S::FingerDown, "A", 5, true},
          frame,
          {S::FingerMove, "B", 5, true},
          frame,
          {S::FingerUp, "B", 5, true},
          frame},
         0},
        {"two fingers tap A and B, the first lifting last",
         {{S::FingerDown, "A", 5, true},
          frame,
          {S::FingerDown, "B", 6},
          frame,
          {S::FingerUp, "B", 6},
          frame,
          {S::FingerUp, "A", 5, true},
          frame},
         11},
        {"two fingers, the first lifting first",
         {{S::FingerDown, "A", 5, true},
          {S::FingerDown, "B", 6},
          frame,
          {S::FingerUp, "A", 5, true},
          frame,
          {S::FingerUp, "B", 6},
          frame},
         11},
        {"the mouse clicks B", {{S::MouseDown, "B"}, frame, {S::MouseUp, "B"}, frame}, 10},
        {"the mouse holds A while a finger taps B",
         {{S::MouseDown, "A"},
          frame,
          {S::FingerDown, "B", 5, true},
          frame,
          {S::FingerUp, "B", 5, true},
          frame,
          {S::MouseUp, "A"},
          frame},
         11},
        {"a finger holds A while the mouse clicks B",
         {{S::FingerDown, "A", 5, true},
          frame,
          {S::MouseDown, "B"},
          frame,
          {S::MouseUp, "B"},
          frame,
          {S::FingerUp, "A", 5, true},
          frame},
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchWorld t;
        ASSERT_TRUE(*t.window) << SDL_GetError();
        for (const Step& s : c.steps) t.run(s);
        EXPECT_EQ(t.hits(), c.hits);
    }
}

// The game still reads the first finger as the mouse (as on a phone); the UI does not.
TEST(UiTouch, TheFirstFingerWorksTheGamesMouseButNotTheUisMouse) {
    TouchWorld t;
    ASSERT_TRUE(*t.window) << SDL_GetError();
    input::Input& in = t.game.input();
    t.run({Step::MouseMove, "B"});
    t.game.frames(1);
    Vec2 mouseAt = in.realMousePosition();
    t.run({Step::FingerDown, "A", 5, true});
    t.game.frames(1);
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_FALSE(in.realMouseButton(0));
    EXPECT_NEAR(in.mousePosition().x, t.centre("Canvas/A").x, 1);
    EXPECT_EQ(in.realMousePosition(), mouseAt);
    t.run({Step::MouseDown, "B"});
    t.game.frames(1);
    EXPECT_TRUE(in.realMouseButtonDown(0));
    EXPECT_FALSE(in.mouseButtonDown(0));  // already held by the finger
    t.run({Step::FingerUp, "A", 5, true});
    t.game.frames(1);
    EXPECT_FALSE(in.mouseButtonUp(0));  // the mouse still holds it
    EXPECT_TRUE(in.mouseButton(0));
    t.run({Step::MouseUp, "B"});
    t.game.frames(1);
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_EQ(t.hits(), 11);
}

// Timeline touches work the mouse the same way, and click once too.
TEST(UiTouch, AScriptedTapClicksOnce) {
    TouchWorld t;
    Vec2 a = t.centre("Canvas/A");
    float height = t.ui->screenSize().y;
    for (const char* phase : {"began", "ended"}) {
        std::string error;
        Json e = {{"touch", {{"id", 0}, {"phase", phase}, {"x", a.x}, {"y", height - a.y}}}};
        ASSERT_TRUE(t.game.input().feedScripted("touch", e, "", error)) << error;
        t.game.frames(1);
    }
    EXPECT_EQ(t.hits(), 1);
}

// The pause button of the first level, tapped: the game pauses and stays paused.
TEST(UiTouch, TappingScene1sPauseButtonPausesTheGame) {
    testing_support::GameFixture game(std::string(BRAMKO_SOURCE_DIR) + "/content");
    game.load("Scene1");
    game.frames(5);
    auto* ui = game.w().subsystem<ui::UiSystem>();
    HiddenWindow window(ui->screenSize());
    ASSERT_TRUE(window) << SDL_GetError();
    Rect r;
    ASSERT_TRUE(ui->screenRectOf(game.obj("Canvas/Pause"), r));
    Vec2 size = ui->screenSize();
    auto tap = [&](Uint32 mouseType, Uint32 fingerType) {
        SDL_Event m{};
        m.type = mouseType;
        m.button.which = SDL_TOUCH_MOUSEID;
        m.button.windowID = window.id();
        m.button.button = SDL_BUTTON_LEFT;
        m.button.x = int(r.x + r.width / 2);
        m.button.y = int(r.y + r.height / 2);
        input::handleSdlEvent(game.w(), m);
        SDL_Event f{};
        f.type = fingerType;
        f.tfinger.touchId = 1;
        f.tfinger.windowID = window.id();
        f.tfinger.x = (r.x + r.width / 2) / size.x;
        f.tfinger.y = (r.y + r.height / 2) / size.y;
        input::handleSdlEvent(game.w(), f);
        game.frames(1);
    };
    tap(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN);
    tap(SDL_MOUSEBUTTONUP, SDL_FINGERUP);
    game.frames(2);
    EXPECT_EQ(game.w().time().timeScale, 0.0f);
    EXPECT_TRUE(game.obj("Canvas/PausePanel").activeSelf());
}
