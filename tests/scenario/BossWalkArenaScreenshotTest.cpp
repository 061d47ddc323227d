// The walking boss's arena as a player sees it at the fight, under a virtual display: the hero back on
// the floor from the checkpoint stored near the stage, the horned giant on his stage in his own dark
// iron and raspberry cape, and the boss bar full across the top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

namespace fs = std::filesystem;

// The hero stands at x 42 (from the stored checkpoint), so the view runs from x 33.1 to 50.9 and
// y 1 to 11 at 72 px per unit; the boss stands on his stage at (48, 8).
constexpr float kViewLeft = 33.1f, kViewTop = 11;
constexpr int kPixelsPerUnit = 72;
int column(float x) { return int((x - kViewLeft) * kPixelsPerUnit); }
int row(float y) { return int((kViewTop - y) * kPixelsPerUnit); }

// The shipped content starting on the arena.
fs::path contentStartingOnTheArena(const testing_support::TempDir& dir) {
    const fs::path content = scenario::shippedContentStartingOn(dir, "(8) BossWalkArena");
    dir.write("prefs/prefs.json", R"({"format": "bramko-store", "version": 1,
                                      "values": {"X": {"float": 42}, "Y": {"float": 5}}})");
    return content;
}

bool near(int v, int target, int by) { return v > target - by && v < target + by; }

}  // namespace

TEST(BossWalkArenaScreen, ShowsTheBossTheHeroAndTheBossBar) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(contentStartingOnTheArena(dir).string(), 20, dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    EXPECT_EQ(scenario::placeholderPixels(*t), 0) << "a placeholder is drawn";
    // The boss: his raspberry cape and his dark iron, where his stage puts him and nowhere else much.
    auto cape = [](int r, int g, int b) {
        return near(r, 0x9c, 20) && near(g, 0x1f, 20) && near(b, 0x5e, 20);
    };
    auto iron = [](int r, int g, int b) {
        return near(r, 0x4c, 10) && near(g, 0x53, 10) && near(b, 0x66, 10);
    };
    const int x0 = column(45.5f), x1 = column(50.5f), y0 = row(10), y1 = row(6);
    const int capeThere = scenario::countPixels(*t, x0, y0, x1, y1, cape);
    EXPECT_GT(capeThere, 400) << "the boss's cape";
    EXPECT_GT(capeThere * 2, scenario::countPixels(*t, 0, 0, t->width(), t->height(), cape));
    EXPECT_GT(scenario::countPixels(*t, x0, y0, x1, y1, iron), 2000) << "the boss's armour";
    // The hero's red cap on the floor below the stage's edge.
    auto heroRed = [](int r, int g, int b) { return r > 170 && g < 80 && b < 80; };
    EXPECT_GT(scenario::countPixels(*t, column(41.3f), row(5.2f), column(42.7f), row(3.9f), heroRed), 20)
        << "the hero";
    // The boss bar: a full red fill across the top centre.
    auto barRed = [](int r, int g, int b) { return near(r, 219, 25) && near(g, 41, 25) && near(b, 36, 25); };
    EXPECT_GT(scenario::countPixels(*t, 390, 30, 890, 52, barRed), 500 * 18) << "the boss bar, full";
}
