// What a player sees on the first level's first frames, under a virtual display: the sky, the
// ground, the hero, the eight papers of the health bar and the on-screen controls.
#include <gtest/gtest.h>

#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

TEST(Scene1Screen, ShowsTheLevelTheHeroTheHealthBarAndTheControls) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t =
        scenario::screenshot(std::string(BRAMKO_SOURCE_DIR) + "/content", 20, dir, {"--scene", "Scene1"});
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    auto sky = [](int r, int, int b) { return b > 180 && b > r + 40; };
    auto grass = [](int r, int g, int b) { return g > 150 && g > r + 40 && g > b + 40; };
    auto paper = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto heroRed = [](int r, int g, int b) { return r > 170 && g < 80 && b < 80; };
    // Sky above, a band of grass where the ground starts (view bottom at y 1: ground top at 4 units).
    EXPECT_GT(scenario::countPixels(*t, 400, 200, 600, 260, sky), 5000);
    EXPECT_GT(scenario::countPixels(*t, 300, 500, 900, 530, grass), 2000);
    // The health bar's eight papers in the top-left corner.
    EXPECT_GT(scenario::countPixels(*t, 20, 20, 290, 52, paper), 8 * 60);
    // The hero's red cap near the start (x 4 of a view from 0 to 17.8 units).
    EXPECT_GT(scenario::countPixels(*t, 240, 420, 340, 510, heroRed), 20);
    // The round controls at the bottom corners: light rims over the dark ground.
    auto light = [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; };
    EXPECT_GT(scenario::countPixels(*t, 40, 560, 160, 680, light), 300);
    EXPECT_GT(scenario::countPixels(*t, 1120, 560, 1240, 680, light), 300);
}
