// What a player sees of the title screen and of its settings panel, under a virtual display: the
// sky, the hills, the hero's cap, the orange name, the menu's panel; then the settings panel over it.
#include <gtest/gtest.h>

#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

const std::string kContent = std::string(BRAMKO_SOURCE_DIR) + "/content";
auto sky = [](int r, int, int b) { return b > 180 && b > r + 40; };
auto grass = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
auto nameOrange = [](int r, int g, int b) { return r > 220 && g > 100 && g < 220 && b < 80; };
auto heroRed = [](int r, int g, int b) { return r > 170 && g < 80 && b < 80; };
auto panelDark = [](int r, int g, int b) { return r < 120 && g < 120 && b < 140 && std::abs(r - b) < 40; };

}  // namespace

TEST(MenuScreen, ShowsTheNameTheHeroTheLandscapeAndTheMenu) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(kContent, 20, dir, {"--scene", "(0) Menu"});
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    EXPECT_GT(scenario::countPixels(*t, 20, 220, 250, 330, sky), 5000);
    EXPECT_GT(scenario::countPixels(*t, 0, 640, 700, 700, grass), 10000);
    EXPECT_GT(scenario::countPixels(*t, 340, 30, 940, 150, nameOrange), 3000) << "the game's name on top";
    EXPECT_GT(scenario::countPixels(*t, 280, 400, 420, 460, heroRed), 500) << "the hero's cap";
    EXPECT_GT(scenario::countPixels(*t, 790, 200, 1150, 640, panelDark), 30000) << "the menu's buttons";
}

TEST(MenuScreen, TheSettingsPanelCoversTheMiddleWithItsRows) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto input =
        dir.write("input.json", R"({"events": [{"frame": 5, "click": "Canvas/MainPanel/Settings"}]})");
    auto t = scenario::screenshot(kContent, 20, dir, {"--scene", "(0) Menu", "--input", input.string()});
    if (!t) return;
    // The panel (1000 x 540 in the middle) hides the landscape there, and a shade dims the rest: the
    // menu under it waits.
    EXPECT_LT(scenario::countPixels(*t, 200, 200, 1080, 560, sky), 2000);
    EXPECT_GT(scenario::countPixels(*t, 200, 200, 1080, 560, panelDark), 60000);
    EXPECT_LT(scenario::countPixels(*t, 0, 220, 130, 330, sky), 500) << "the sky at the side is shaded";
    EXPECT_LT(scenario::countPixels(*t, 340, 30, 940, 80, nameOrange), 100) << "and so is the name";
    auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    EXPECT_GT(scenario::countPixels(*t, 200, 120, 1080, 600, light), 4000) << "labels and controls";
}
