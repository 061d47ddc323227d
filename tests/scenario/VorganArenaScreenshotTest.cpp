// The final fight as a player sees it, under a virtual display: the hero stands before the boss, who
// fills the right of the view in his own crimson armour, and the boss bar runs full across the top.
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

constexpr float kHeroX = 670;       // the view then runs from x 661.1 to 678.9
constexpr float kMapLeft = 592;     // the arena map's left edge in world x
constexpr int kPixelsPerTile = 32;  // of the map
constexpr int kPixelsPerUnit = 72;  // on the 1280 x 720 screen
constexpr float kViewLeft = kHeroX - 1280.0f / 2 / kPixelsPerUnit;
constexpr float kViewTop = 7;  // the camera at y 2 sees 5 units up

int screenX(float x) { return int((x - kViewLeft) * kPixelsPerUnit); }
int screenY(float y) { return int((kViewTop - y) * kPixelsPerUnit); }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped content starting on the arena, with the hero's start moved up to the boss.
fs::path arenaContent(const testing_support::TempDir& dir) {
    const fs::path content = scenario::shippedContentStartingOn(dir, "(13) VorganArena");
    const std::string mapFile = "maps/(13) VorganArena.json";
    engine::Json map = engine::Json::parse(readFile(content / mapFile));
    for (auto& layer : map["layers"])
        if (layer.contains("objects"))
            for (auto& o : layer["objects"])
                if (o["name"] == "Start" || o["name"] == "Player")
                    o["x"] = (kHeroX - kMapLeft) * kPixelsPerTile;
    dir.write("content/" + mapFile, map.dump(1));
    return content;
}

bool near(int v, int target, int by) { return v > target - by && v < target + by; }

}  // namespace

TEST(VorganArenaScreen, ShowsTheBossTheHeroAndTheBossBar) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(arenaContent(dir).string(), 20, dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    EXPECT_EQ(scenario::placeholderPixels(*t), 0) << "a placeholder is drawn";

    // The boss at x 676, three units tall on the ground at y 0: his crimson armour.
    auto armour = [](int r, int g, int b) {
        return near(r, 0xa0, 14) && near(g, 0x22, 14) && near(b, 0x2c, 14);
    };
    const int bossArmour =
        scenario::countPixels(*t, screenX(674.5f), screenY(3), screenX(677.5f), screenY(0), armour);
    EXPECT_GT(bossArmour, 3000);
    EXPECT_GT(bossArmour * 2, scenario::countPixels(*t, 0, 0, t->width(), t->height(), armour))
        << "the crimson is his";
    // The hero's red cap where he stands.
    auto heroRed = [](int r, int g, int b) { return r > 170 && g < 80 && b < 80; };
    EXPECT_GT(scenario::countPixels(*t, screenX(kHeroX - 0.7f), screenY(1.2f), screenX(kHeroX + 0.7f),
                                    screenY(0), heroRed),
              20);
    // The boss bar: full, its red fill across the top centre.
    auto barRed = [](int r, int g, int b) { return near(r, 219, 20) && near(g, 41, 20) && near(b, 36, 20); };
    EXPECT_GT(scenario::countPixels(*t, 380, 20, 900, 60, barRed), 400 * 14);
}
