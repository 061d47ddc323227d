// Draws the fixture scene through GL on a virtual display and looks at the pixels.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/ScreenEffect.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/VirtualDisplay.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::render;

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its exact C name, so neither name nor linkage may
    // change. Each line is one pattern, matched against the modules and functions in a leak's call
    // stack.
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

// A frame read back as RGBA bytes, four a pixel, with the top row first. at() does not check its
// arguments, so x and y must lie inside w and h.
struct Picture {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // x from the left, y from the top, in pixels
    Color32 at(int x, int y) const {
        // Pixel (40, 25) of a picture 160 wide starts at byte (25 * 160 + 40) * 4 = 16160.
        const std::uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

testing::AssertionResult near(Color32 got, Color32 want, const char* where) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    // A channel may be off by 3, which covers rounding in blending: half of 255 may come back as
    // 127 or 128. Alpha is not compared.
    if (d(got.r, want.r) <= 3 && d(got.g, want.g) <= 3 && d(got.b, want.b) <= 3)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << where << ": got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

// Each test gets its own hidden window, GL backend and world with the scene "Sprites" loaded.
// TearDown runs after a skipped or failed SetUp too, so it must work without a window.
class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        auto& display = testing_support::VirtualDisplay::get();
        if (!display.ok()) GTEST_SKIP() << "no virtual display: " << display.why();
        GlWindow::Settings s;
        s.width = 160;
        s.height = 90;
        s.hidden = true;
        s.vsync = false;
        s.resizable = false;
        std::string err;
        window = GlWindow::open(s, err);
        ASSERT_TRUE(window) << err;
        auto backend = GlBackend::create(err);
        ASSERT_TRUE(backend) << err;
        t.rs->setBackend(std::move(backend));
        int w = 0, h = 0;
        window->drawableSize(w, h);
        t.rs->setScreenSize(w, h);
        // The pixel positions in the tests assume this size, and the window system may give
        // another than was asked for.
        ASSERT_EQ(w, 160);
        ASSERT_TRUE(t.w().loadSceneNow("Sprites", &err)) << err;
    }
    void TearDown() override {
        t.rs->setBackend(std::make_unique<NullBackend>());  // GL objects go while the context lives
    }
    Picture draw() {
        t.w().runFrame(1.0f / 60);
        // finishFrame adds the overlay and completes the frame, so the pixels are read after it.
        t.rs->finishFrame();
        Picture p;
        EXPECT_TRUE(t.rs->backend().readPixels(p.px, p.w, p.h));
        return p;
    }

    // Members die in reverse order, so window and its context go before t. That is why TearDown
    // takes the GL backend out of rs first.
    testing_support::RenderWorld t;
    std::unique_ptr<GlWindow> window;
};

}  // namespace

// 160 x 90 pixels, 10 per world unit, the camera at the origin: world (x, y) is pixel (80 + 10x, 45 - 10y).
TEST_F(Screenshot, FixtureSceneShowsEachSpriteWhereItBelongs) {
    Picture p = draw();
    ASSERT_EQ(p.w, 160);
    EXPECT_TRUE(near(p.at(40, 25), kRed, "red at (-4, 2)"));
    EXPECT_TRUE(near(p.at(120, 25), kGreen, "green at (4, 2)"));
    // Pixel (80, 65) is world (0, -2), where two sprites overlap: the sorting layer decides before
    // the order in layer. 12 pixels to the left the larger red one shows from under the blue.
    EXPECT_TRUE(near(p.at(80, 65), kBlue, "front layer over a higher order"));
    EXPECT_TRUE(near(p.at(68, 65), kRed, "the larger red under it"));
    EXPECT_TRUE(near(p.at(118, 65), kWhite, "mirrored white: its dark edge moved right"));
    EXPECT_TRUE(near(p.at(142, 65), kBlack, "mirrored white's dark edge"));
    EXPECT_TRUE(near(p.at(25, 65), Color32{0, 128, 128, 255}, "half-opaque cyan over black"));
    EXPECT_TRUE(near(p.at(80, 10), kBlack, "clear colour"));
    EXPECT_EQ(t.rs->stats().drawCalls, 1);  // one texture: one batch
}

TEST_F(Screenshot, TintPassChangesThePictureAndOffCostsNothing) {
    GameObject* cam = t.w().find("Main Camera");
    ASSERT_TRUE(cam);
    // No shader is named, so the effect uses its default one, which reads color and amount.
    // Tinting multiplies: green (0, 1, 0) by red (1, 0, 0) is black.
    auto* tint = cam->addComponent<ScreenEffect>();
    tint->setColor("color", {1, 0, 0, 1});
    tint->setFloat("amount", 1);
    Picture on = draw();
    EXPECT_TRUE(near(on.at(120, 25), kBlack, "green times red"));
    EXPECT_TRUE(near(on.at(118, 65), kRed, "white times red"));
    EXPECT_EQ(t.rs->stats().drawCalls, 2);

    auto* invert = cam->addComponent<ScreenEffect>();
    invert->shader = "shaders/invert.frag";
    Picture both = draw();  // in component order: tint, then invert
    // This pixel tells the order: white tinted is red and inverts to cyan, while inverting first
    // would give black, which a red tint leaves black.
    EXPECT_TRUE(near(both.at(118, 65), Color32{0, 255, 255, 255}, "white, tinted red, inverted"));
    EXPECT_EQ(t.rs->stats().drawCalls, 3);

    tint->setEnabled(false);
    invert->setEnabled(false);
    Picture off = draw();
    EXPECT_TRUE(near(off.at(120, 25), kGreen, "pass off"));
    EXPECT_EQ(t.rs->stats().drawCalls, 1);
}

TEST_F(Screenshot, ABrokenShaderIsReportedAndSwitchedOff) {
    GameObject* cam = t.w().find("Main Camera");
    auto* bad = cam->addComponent<ScreenEffect>();
    bad->shader = "shaders/broken.frag";
    auto* missing = cam->addComponent<ScreenEffect>();
    missing->shader = "shaders/none.frag";
    // Set up before the draw, because the shaders are reported on while it runs.
    log::Capture cap;
    Picture p = draw();
    EXPECT_TRUE(cap.contains("shaders/broken.frag")) << cap.text();
    EXPECT_TRUE(cap.contains("none.frag")) << cap.text();
    EXPECT_TRUE(bad->broken());
    EXPECT_TRUE(near(p.at(120, 25), kGreen, "picture as without the pass"));
    cap.clear();
    draw();
    EXPECT_FALSE(cap.contains("broken.frag"));  // reported once
}

TEST_F(Screenshot, OverlayDrawsOverCamerasFromTheTopLeft) {
    Overlay& ov = t.rs->overlay();
    const std::uint8_t px[8] = {0, 0, 255, 255, 255, 255, 0, 255};  // blue, yellow
    TextureId tex = ov.createTexture(2, 1, px, false);
    // draw() cannot be used here: runFrame empties the overlay's list and finishFrame draws it, so
    // quads have to be added between the two.
    t.w().runFrame(1.0f / 60);
    // 20 pixels wide for 2 texels: blue covers x 0 to 9 and yellow 10 to 19.
    ov.drawQuad(tex, {0, 0, 20, 10}, {0, 0, 1, 1}, Color::white(), 1);
    ov.drawQuad(kNoTexture, {10, 0, 10, 10}, {0, 0, 1, 1}, {0, 1, 0, 1}, 0);  // lower order: under
    ov.drawQuad(kNoTexture, {115, 20, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 1}, 0);
    t.rs->finishFrame();
    Picture p;
    ASSERT_TRUE(t.rs->backend().readPixels(p.px, p.w, p.h));
    EXPECT_TRUE(near(p.at(5, 5), kBlue, "left texel at the top-left corner"));
    EXPECT_TRUE(near(p.at(15, 5), Color32{255, 255, 0, 255}, "right texel over the lower-order quad"));
    EXPECT_TRUE(near(p.at(120, 25), kWhite, "over the green sprite"));
    EXPECT_TRUE(near(p.at(5, 15), kBlack, "below the quad"));
}

TEST_F(Screenshot, SecondCameraDrawsIntoItsViewportAfterTheFirst) {
    GameObject& o = t.w().createObject("Inset");
    o.transform().setPosition({4, 2, -10});
    auto* c = o.addComponent<Camera>();
    c->orthographicSize = 1;
    c->depth = 1;
    c->viewport = {0.75f, 0.75f, 0.25f, 0.25f};  // top-right 40 x 22.5 pixels
    c->clearColor = {0, 0, 1, 1};
    Picture p = draw();
    // Two world units over 22.5 pixels is 11.25 pixels a unit, centred near pixel (140, 11). Pixel
    // (156, 3) is then 1.4 units to the right, past the green sprite.
    EXPECT_TRUE(near(p.at(141, 11), kGreen, "the inset shows the green sprite large"));
    EXPECT_TRUE(near(p.at(156, 3), kBlue, "the inset's own clear colour"));
    // The inset's clear must stay inside its viewport, or this pixel would be blue.
    EXPECT_TRUE(near(p.at(40, 25), kRed, "the main view is still there"));
}

TEST(Window, RunsFramesAndWritesTheLastOneAsPng) {
    auto& display = testing_support::VirtualDisplay::get();
    if (!display.ok()) GTEST_SKIP() << "no virtual display: " << display.why();
    // The Screenshot fixture is not used here, since runWindowed opens its own window and GL
    // backend.
    testing_support::RenderWorld t;
    std::string err;
    ASSERT_TRUE(t.w().loadSceneNow("Sprites", &err)) << err;
    testing_support::TempDir dir;
    bramko::WindowOptions o;
    // The loop ends by itself after three frames, and asks the world to quit.
    o.frames = 3;
    o.vsync = false;
    o.screenshot = (dir.path() / "shot.png").string();
    int events = 0;
    o.onEvent = [&](const SDL_Event&) { ++events; };
    ASSERT_EQ(bramko::runWindowed(t.w(), o), 0);
    EXPECT_TRUE(t.w().quitRequested());
    EXPECT_EQ(t.w().time().frameCount, 3);
    auto shot = loadTextureFile(o.screenshot, false, err);
    ASSERT_TRUE(shot) << err;
    ASSERT_EQ(shot->width(), 160);  // the project's screen size
    const auto& px = shot->pixels();
    auto at = [&](int x, int y) {
        const std::uint8_t* q = &px[(size_t(y) * 160 + size_t(x)) * 4];
        return Color32{q[0], q[1], q[2], q[3]};
    };
    EXPECT_TRUE(near(at(40, 25), kRed, "red in the saved picture"));
    EXPECT_TRUE(near(at(120, 25), kGreen, "green in the saved picture"));
    EXPECT_FALSE(t.rs->backend().drawsPixels());  // the GL backend went with its window
}

TEST(Window, WithoutADisplayItSaysSoAndLeavesTheWorldAlone) {
    testing_support::RenderWorld t;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string old = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":59999", 1);  // nobody listens there
    // Naming the driver keeps SDL from falling back to another one that needs no X display and
    // would succeed.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::internal::CaptureStderr();
    int rc = bramko::runWindowed(t.w(), {});
    std::string err = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so it is put back for later tests that need
    // the display.
    if (old.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", old.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("cannot open the game window"), std::string::npos) << err;
    EXPECT_EQ(t.w().time().frameCount, 0);  // the caller may still run it headless
    EXPECT_FALSE(t.w().quitRequested());
}

// Events queued before the loop polls: focus loss pauses, a key goes to the hook, closing quits (and
// the screenshot is still taken, of the state when the window closed).
TEST(Window, HandsOutEventsAndQuitsWhenClosed) {
    auto& display = testing_support::VirtualDisplay::get();
    if (!display.ok()) GTEST_SKIP() << "no virtual display: " << display.why();
    testing_support::RenderWorld t;
    std::string err;
    ASSERT_TRUE(t.w().loadSceneNow("Sprites", &err)) << err;
    struct PauseProbe : Behaviour {
        std::vector<bool> pauses;
        void onAppPause(bool paused) override { pauses.push_back(paused); }
    };
    auto* probe = t.w().find("Red")->addComponent<PauseProbe>();
    // The queue lives as long as the events subsystem. SDL counts its users, so this hold keeps
    // the queued events whatever runWindowed starts and stops, until the matching quit below.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // Cleared because the event is a union, and the last one's fields would stay in it.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    e = {};
    // Queued last; no frame count is given below, so this event is what ends the loop.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    testing_support::TempDir dir;
    bramko::WindowOptions o;
    o.vsync = false;
    o.screenshot = (dir.path() / "closed.png").string();
    std::vector<Uint32> seen;
    o.onEvent = [&](const SDL_Event& ev) { seen.push_back(ev.type); };
    EXPECT_EQ(bramko::runWindowed(t.w(), o), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_FALSE(probe->pauses.empty());
    EXPECT_TRUE(probe->pauses[0]);  // the window manager may give the focus back afterwards
    EXPECT_TRUE(t.w().quitRequested());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Uint32(SDL_KEYDOWN)), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Uint32(SDL_WINDOWEVENT)), 0);  // window events stay inside
    auto shot = loadTextureFile(o.screenshot, false, err);
    ASSERT_TRUE(shot) << err;
    // Pixel (40, 25) again, for a picture 160 wide; near() ignores alpha, so 255 is just a filler.
    const std::uint8_t* red = &shot->pixels()[(25 * 160 + 40) * 4];
    EXPECT_TRUE(near({red[0], red[1], red[2], 255}, kRed, "red in the picture taken on close"));
}
