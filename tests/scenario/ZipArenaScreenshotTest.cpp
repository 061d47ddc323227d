// The zip boss's arena as a player sees it, under a virtual display: the amber gunship on the right at
// its height, the hero's aeroplane on the left, and the boss bar full across the top, all inside the
// one fixed view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

namespace fs = std::filesystem;

// The camera shows x -17.3 .. 18.3 and y -8 .. 12 on the 1280 x 720 screen: 36 px per unit.
constexpr float kPixelsPerUnit = 36;
constexpr float kViewLeft = -17.78f + 0.5f, kViewTop = 12;
// At 0.5 s the boss is on its way down from 1.5 at x 10; the hero sinks from his start at x -12.
constexpr int kFrames = 30;

int screenX(float x) { return int((x - kViewLeft) * kPixelsPerUnit); }
int screenY(float y) { return int((kViewTop - y) * kPixelsPerUnit); }

bool near(int v, int target, int by) { return v > target - by && v < target + by; }
std::function<bool(int, int, int)> colour(int rgb, int by = 20) {
    return [=](int r, int g, int b) {
        return near(r, rgb >> 16, by) && near(g, (rgb >> 8) & 255, by) && near(b, rgb & 255, by);
    };
}

// The shipped content starting on the arena.
fs::path contentStartingInTheArena(const testing_support::TempDir& dir) {
    return scenario::shippedContentStartingOn(dir, "(9) === Scene3 (BOSS_fly)");
}

}  // namespace

TEST(ZipArenaScreen, ShowsTheBossTheHeroAndTheBossBar) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(contentStartingInTheArena(dir).string(), kFrames, dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    EXPECT_EQ(scenario::placeholderPixels(*t), 0) << "a placeholder is drawn";

    // The gunship's amber hull, around (10, 0) give or take its shuttle.
    auto amber = colour(0xe0a020);
    const int bossOwn =
        scenario::countPixels(*t, screenX(7), screenY(2.5f), screenX(13), screenY(-2.5f), amber);
    EXPECT_GT(bossOwn, 1500) << "the boss";
    EXPECT_GT(bossOwn * 10, 9 * scenario::countPixels(*t, 0, 0, t->width(), t->height(), amber))
        << "the amber is the boss's alone";
    // The aeroplane's cream wings and red nose, around (-12, -1).
    const int cream =
        scenario::countPixels(*t, screenX(-14.5f), screenY(2), screenX(-9.5f), screenY(-3), colour(0xf3e6c4));
    EXPECT_GT(cream, 150) << "the hero's aeroplane";
    // The boss bar: its red fill across the top middle of the screen, full.
    const int bar = scenario::countPixels(*t, 380, 20, 900, 60, colour(0xdb2924, 30));
    EXPECT_GT(bar, 500 * 12) << "the boss bar";
}
