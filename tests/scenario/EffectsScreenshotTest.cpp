// What the camera looks do to a picture, drawn by the game under a virtual display: a board of white
// lines on a colour ramp with a white box of UI in the top-left corner. Fish-eye bends the straight
// lines, the dots make blocks, night vision is green, choosing none gives back the picture exactly;
// the UI is drawn through the looks that leave pixels in place and over those that move them; the
// stored look comes back on the next scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/world/BlendingEffect.h"
#include "game/world/My_Camera_Effects.h"
#include "tests/render/VirtualDisplay.h"
#include "tests/support/TempDir.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;
// The board's white lines: columns and rows every kStep pixels, 2 wide.
constexpr int kStep = 40;
// The UI box, in screen pixels from the top-left.
constexpr int kBoxX0 = 20, kBoxY0 = 15, kBoxX1 = 60, kBoxY1 = 45;

std::string scene(bool withController) {
    std::string s = R"({"objects": [
  {"name": "Main Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 4.5, "clearColor": [0, 0, 0, 1]}]},
  {"name": "Board", "components": [{"type": "SpriteRenderer", "sprite": "sprites/board#all"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Box", "transform": {"position": [40, -30]}, "components": [
      {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [40, 30]},
      {"type": "Image", "color": [1, 1, 1, 1]}]}]})";
    if (withController)
        s += R"(,
  {"name": "Camera_Effects", "components": [{"type": "My_Camera_Effects"}]})";
    return s + "\n]}";
}

// The board at half size in the middle, the sky behind it, a blend over both (switched off at first).
const char* kSkyBoard = R"({"objects": [
  {"name": "Main Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 4.5, "clearColor": [0, 0, 0, 0]},
                  {"type": "ScreenEffect", "shader": "shaders/sky.frag"},
                  {"type": "SkyboxRotater", "RotationPerSecond": 90, "rotate": true},
                  {"type": "BlendingEffect", "enabled": false, "shader": "shaders/blending.frag", "amount": 1,
                   "mainTexture": "sprites/board#all", "normalTexture": "sprites/board#all"}]},
  {"name": "Board", "transform": {"scale": [0.5, 0.5, 1]},
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/board#all"}]}
]})";

struct Picture {
    std::vector<std::uint8_t> px;
    const std::uint8_t* at(int x, int y) const { return &px[(size_t(y) * kW + size_t(x)) * 4]; }
    int r(int x, int y) const { return at(x, y)[0]; }
    int g(int x, int y) const { return at(x, y)[1]; }
    int b(int x, int y) const { return at(x, y)[2]; }
    bool white(int x, int y) const { return r(x, y) > 200 && g(x, y) > 200 && b(x, y) > 200; }
};

class EffectsOnScreen : public testing::Test {
protected:
    void SetUp() override {
        auto& display = testing_support::VirtualDisplay::get();
        if (!display.ok()) GTEST_SKIP() << "no virtual display: " << display.why();
        dir.write("content/project.json",
                  R"({"buildList": ["Effects Scene", "Next Scene", "Plain Board", "Sky Board"],
            "startupScene": "Effects Scene", "screen": {"width": 320, "height": 180}})");
        dir.write("content/scenes/Effects Scene.json", scene(true));
        dir.write("content/scenes/Next Scene.json", scene(true));
        dir.write("content/scenes/Plain Board.json", scene(false));
        dir.write("content/scenes/Sky Board.json", kSkyBoard);
        const std::filesystem::path shaders = std::filesystem::path(BRAMKO_SOURCE_DIR) / "content/shaders";
        std::filesystem::copy(shaders, dir.path() / "content/shaders");
        dir.write("content/sprites/board.sprite.json", R"({"texture": "board.png", "pixelsPerUnit": 20,
            "filter": "point", "frames": {"all": {"rect": [0, 0, 320, 180], "pivot": [0.5, 0.5]}}})");
        std::vector<std::uint8_t> board(size_t(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = &board[(size_t(y) * kW + size_t(x)) * 4];
                const bool line = x % kStep < 2 || y % kStep < 2;
                p[0] = line ? 255 : std::uint8_t(30 + x * 190 / kW);
                p[1] = line ? 255 : std::uint8_t(60 + y * 100 / kH);
                p[2] = line ? 255 : 90;
                p[3] = 255;
            }
        std::string err;
        ASSERT_TRUE(render::writePng((dir.path() / "content/sprites/board.png").string(), kW, kH, board, err))
            << err;
        render::GlWindow::Settings s;
        s.width = kW;
        s.height = kH;
        s.hidden = true;
        s.vsync = false;
        s.resizable = false;
        window = render::GlWindow::open(s, err);
        ASSERT_TRUE(window) << err;
    }
    void TearDown() override { stop(); }

    // GL objects go while the window's context lives.
    void stop() {
        if (game)
            game->world->subsystem<render::RenderSystem>()->setBackend(
                std::make_unique<render::NullBackend>());
        game.reset();
    }
    World& w() { return *game->world; }

    // Starts the game on a scene with a look stored (none stored: -1), drawing through GL.
    void start(const std::string& sceneName, int stored) {
        bramko::Options o;
        o.scene = sceneName;
        o.mode = bramko::Options::Mode::Headless;
        o.content = (dir.path() / "content").string();
        o.prefs = (dir.path() / ("prefs" + std::to_string(++runs))).string();
        std::string err;
        stop();
        game = std::make_unique<bramko::Game>();
        ASSERT_TRUE(bramko::makeGame(*game, o, true, err)) << err;
        auto* rs = w().subsystem<render::RenderSystem>();
        auto backend = render::GlBackend::create(err);
        ASSERT_TRUE(backend) << err;
        rs->setBackend(std::move(backend));
        rs->setScreenSize(kW, kH);
        if (stored >= 0) w().store().setInt("_Dropdown_Effects", stored);
    }
    Picture draw(int frames = 2) {
        auto* rs = w().subsystem<render::RenderSystem>();
        for (int i = 0; i < frames; ++i) {
            w().runFrame(1.0f / 60);
            rs->finishFrame();
        }
        Picture p;
        int w = 0, h = 0;
        EXPECT_TRUE(rs->backend().readPixels(p.px, w, h));
        EXPECT_EQ(w, kW);
        return p;
    }
    Picture plain() {
        start("Plain Board", -1);
        Picture p = draw();
        stop();
        return p;
    }
    bramko::My_Camera_Effects& controller() { return *w().findFirst<bramko::My_Camera_Effects>(); }
    void choose(int v) {
        controller().value = v;
        controller().ChangeDropDown();
    }

    testing_support::TempDir dir;
    std::unique_ptr<render::GlWindow> window;
    std::unique_ptr<bramko::Game> game;
    int runs = 0;
};

// Where the board's second white column (x 40 on the board) shows on row y (-1: not found).
int lineAt(const Picture& p, int y) {
    for (int x = 5; x < 75; ++x)
        if (p.white(x, y)) return x;
    return -1;
}

}  // namespace

TEST_F(EffectsOnScreen, TheBoardAndTheBoxAreWhereTheTestExpectsThem) {
    Picture p = plain();
    EXPECT_TRUE(p.white(80, 100) && p.white(81, 100)) << "a white column at x 80";
    EXPECT_FALSE(p.white(85, 100));
    EXPECT_TRUE(p.white(30, 30)) << "the box";
    EXPECT_EQ(lineAt(p, 8), 40);
    EXPECT_EQ(lineAt(p, 90), 40);
}

TEST_F(EffectsOnScreen, ChoosingNoneGivesBackThePictureExactly) {
    const Picture before = plain();
    start("Effects Scene", 0);
    EXPECT_EQ(draw().px, before.px) << "none from the start";
    choose(7);
    EXPECT_NE(draw().px, before.px);
    choose(12);
    EXPECT_NE(draw().px, before.px);
    choose(0);
    EXPECT_EQ(draw().px, before.px) << "none again after two looks";
}

TEST_F(EffectsOnScreen, EachOfTheTwentyFourLooksShowsWithoutAnError) {
    const Picture before = plain();
    start("Effects Scene", 0);
    draw();
    for (int v = 1; v <= bramko::My_Camera_Effects::kLastChoice; ++v) {
        SCOPED_TRACE(v);
        log::Capture cap;
        choose(v);
        Picture p = draw(1);
        EXPECT_NE(p.px, before.px);
        EXPECT_FALSE(cap.contains("screen effect")) << cap.text();
    }
}

TEST_F(EffectsOnScreen, FishEyeBendsTheStraightLines) {
    start("Effects Scene", 7);
    Picture p = draw();
    const int middle = lineAt(p, 90), nearTop = lineAt(p, 8);
    ASSERT_GE(middle, 0);
    ASSERT_GE(nearTop, 0);
    // The middle bulges outwards: the column near the left sits further left in the middle row.
    EXPECT_LT(middle, 40 - 4);
    EXPECT_GT(nearTop - middle, 3) << "one column, bent";
    // The UI is drawn over a look that moves pixels: the box is white and in place.
    EXPECT_TRUE(p.white(kBoxX0 + 1, kBoxY0 + 1) && p.white(kBoxX1 - 2, kBoxY1 - 2));
    EXPECT_FALSE(p.white(kBoxX1 + 2, kBoxY0 + 10));
}

TEST_F(EffectsOnScreen, DotsMakeBlocksOfOneColour) {
    const Picture before = plain();
    start("Effects Scene", 11);
    Picture p = draw();
    constexpr int kCell = 10;  // pixels, for the dot size the game writes
    auto blocky = [&](const Picture& q) {
        int blocks = 0;
        for (int cy = 0; cy < kH / kCell; ++cy)
            for (int cx = 0; cx < kW / kCell; ++cx) {
                const int x0 = cx * kCell + 3, y0 = cy * kCell + 3;
                bool same = true;
                for (int y = y0; y < y0 + 4 && same; ++y)
                    for (int x = x0; x < x0 + 4 && same; ++x)
                        same = std::equal(q.at(x, y), q.at(x, y) + 3, q.at(x0, y0));
                blocks += same;
            }
        return blocks;
    };
    const int cells = (kW / kCell) * (kH / kCell);
    EXPECT_EQ(blocky(p), cells) << "every cell's middle is one colour";
    EXPECT_LT(blocky(before), cells / 2) << "the ramp itself is not";
    // Between the dots lies the ground, unlike the dot: a cell's corner differs from its middle.
    EXPECT_FALSE(std::equal(p.at(100, 100), p.at(100, 100) + 3, p.at(105, 105)));
}

TEST_F(EffectsOnScreen, NightVisionIsGreenAndTheUiSeenThroughItToo) {
    start("Effects Scene", 16);
    Picture p = draw();
    long r = 0, g = 0, b = 0;
    int greenest = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            r += p.r(x, y), g += p.g(x, y), b += p.b(x, y);
            greenest += p.g(x, y) >= p.r(x, y) && p.g(x, y) >= p.b(x, y);
        }
    EXPECT_GT(g, 3 * r);
    EXPECT_GT(g, 3 * b);
    EXPECT_EQ(greenest, kW * kH);
    // The UI goes through the camera here: the white box turned green too.
    EXPECT_GT(p.g(30, 30), 150);
    EXPECT_LT(p.r(30, 30), 100);
}

TEST_F(EffectsOnScreen, TheStoredLookComesBackOnTheNextScene) {
    start("Effects Scene", 16);
    draw();
    ASSERT_TRUE(w().loadScene("Next Scene"));
    Picture p = draw(3);
    EXPECT_EQ(w().activeScene().name, "Next Scene");
    EXPECT_GT(p.g(160, 100), 2 * p.r(160, 100) + 10) << "night vision on the new scene's camera";
    EXPECT_GT(p.g(30, 30), 150);
    EXPECT_LT(p.r(30, 30), 100);
}

TEST_F(EffectsOnScreen, TheSkyShowsBehindTheBoardAndTurnsAndTheBlendLiesOverBoth) {
    start("Sky Board", -1);
    log::Capture cap;
    Picture p = draw();
    EXPECT_FALSE(cap.contains("screen effect")) << cap.text();
    // Around the board: sky (blue over red); in the middle, the board as drawn (a white column at 160).
    EXPECT_GT(p.b(10, 170), p.r(10, 170) + 40);
    EXPECT_TRUE(p.white(160, 90));
    const std::vector<std::uint8_t> before = p.px;
    Picture later = draw(60);
    EXPECT_NE(later.px, before) << "the sky turned";
    EXPECT_TRUE(later.white(160, 90)) << "the board stays";

    w().findFirst<bramko::BlendingEffect>(true)->setEnabled(true);
    Picture blended = draw();
    EXPECT_FALSE(cap.contains("screen effect")) << cap.text();
    EXPECT_NE(blended.at(100, 100)[0], later.at(100, 100)[0]) << "the blend lies over the board";
}
