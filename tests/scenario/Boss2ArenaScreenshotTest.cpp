// The second boss's fight as a player sees it, under a virtual display: the arena started from a
// checkpoint a few units short of the boss shows the crimson walker, the hero and the boss bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Store.h"
#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

namespace fs = std::filesystem;

constexpr int kPixelsPerUnit = 72;  // 720 px for the camera's 10 units of height
constexpr float kViewTop = 11;      // units: the camera at y 6 sees from 1 to 11
constexpr float kHeroX = 31.5f;     // the stored checkpoint: the view then runs from x 22.6 to 40.4
constexpr float kViewLeft = kHeroX - 8.89f;
constexpr float kBossX = 36, kBossY = 5, kHeroY = 4.5f;

int px(float x) { return int((x - kViewLeft) * kPixelsPerUnit); }
int row(float y) { return int((kViewTop - y) * kPixelsPerUnit); }

// The shipped content starting on the arena, with a checkpoint stored near the boss.
fs::path contentOnTheArena(const testing_support::TempDir& dir) {
    const fs::path content = scenario::shippedContentStartingOn(dir, "(6) Boss2Arena");
    engine::Store store = engine::Store::open(dir.path() / "prefs");
    store.setFloat("X", kHeroX);
    store.setFloat("Y", kBossY);
    EXPECT_TRUE(store.flush());
    return content;
}

bool near(int v, int target, int by) { return v > target - by && v < target + by; }

}  // namespace

TEST(Boss2ArenaScreen, ShowsTheBossTheHeroAndTheBossBar) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(contentOnTheArena(dir).string(), 20, dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    EXPECT_EQ(scenario::placeholderPixels(*t), 0) << "a placeholder is drawn";
    // The walker's crimson armour where it stands, and nowhere much else.
    auto armour = [](int r, int g, int b) {
        return near(r, 0xc0, 24) && near(g, 0x28, 24) && near(b, 0x68, 24);
    };
    const int boss = scenario::countPixels(*t, px(kBossX - 1.2f), row(kBossY + 1.2f), px(kBossX + 1.2f),
                                           row(kBossY - 1.2f), armour);
    EXPECT_GT(boss, 800);
    EXPECT_GT(boss * 2, scenario::countPixels(*t, 0, 0, t->width(), t->height(), armour));
    // The hero's red cap at the checkpoint.
    auto heroRed = [](int r, int g, int b) { return r > 170 && g < 80 && b < 80; };
    EXPECT_GT(scenario::countPixels(*t, px(kHeroX - 0.7f), row(kHeroY + 0.7f), px(kHeroX + 0.7f),
                                    row(kHeroY - 0.7f), heroRed),
              20);
    // The boss bar across the top middle: its red fill, full.
    auto barRed = [](int r, int g, int b) { return near(r, 219, 20) && near(g, 41, 20) && near(b, 36, 20); };
    EXPECT_GT(scenario::countPixels(*t, 390, 0, 890, 60, barRed), 400 * 14);
}
