// What a player sees on the first level's first frames, under a virtual display: the sky, the
// ground, the hero, the eight papers of the health bar and the on-screen controls.
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/render/Texture.h"
#include "tests/render/VirtualDisplay.h"
#include "tests/support/TempDir.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(const engine::render::Texture& t, int x, int y) {
    const auto& p = t.pixels();
    size_t i = (size_t(y) * size_t(t.width()) + size_t(x)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
}

// How many pixels of a rectangle satisfy a test.
template <class F>
int count(const engine::render::Texture& t, int x0, int y0, int x1, int y1, F&& f) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += f(pixel(t, x, y)) ? 1 : 0;
    return n;
}

}  // namespace

TEST(Scene1Screen, ShowsTheLevelTheHeroTheHealthBarAndTheControls) {
    auto& display = testing_support::VirtualDisplay::get();
    if (!display.ok()) GTEST_SKIP() << display.why();
    testing_support::TempDir dir;
    std::string shot = (dir.path() / "scene1.png").string();
    std::vector<std::string> args = {"bramko",   "--content", std::string(BRAMKO_SOURCE_DIR) + "/content",
                                     "--frames", "20",        "--screenshot",
                                     shot,       "--prefs",   (dir.path() / "prefs").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(bramko::runMain(int(argv.size()), argv.data()), 0);
    std::string error;
    auto t = engine::render::loadTextureFile(shot, false, error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    auto sky = [](Rgb c) { return c.b > 180 && c.b > c.r + 40; };
    auto grass = [](Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; };
    auto paper = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto heroRed = [](Rgb c) { return c.r > 170 && c.g < 80 && c.b < 80; };
    // Sky above, a band of grass where the ground starts (view bottom at y 1: ground top at 4 units).
    EXPECT_GT(count(*t, 400, 200, 600, 260, sky), 5000);
    EXPECT_GT(count(*t, 300, 500, 900, 530, grass), 2000);
    // The health bar's eight papers in the top-left corner.
    EXPECT_GT(count(*t, 20, 20, 290, 52, paper), 8 * 60);
    // The hero's red cap near the start (x 4 of a view from 0 to 17.8 units).
    EXPECT_GT(count(*t, 240, 420, 340, 510, heroRed), 20);
    // The round controls at the bottom corners: light rims over the dark ground.
    auto light = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    EXPECT_GT(count(*t, 40, 560, 160, 680, light), 300);
    EXPECT_GT(count(*t, 1120, 560, 1240, 680, light), 300);
}
