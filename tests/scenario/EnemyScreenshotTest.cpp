// Enemies of several kinds as a player sees them, under a virtual display: a small scene
// (fixtures/enemies) puts one of each shipped walker on the ground in its own stretch of the view, shooters
// on a ledge above them and a flyer in the sky, and each place must show that kind's own colours, from its
// generated sprite sheet, with no placeholder anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Registry.h"
#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

namespace fs = std::filesystem;

constexpr int kPixelsPerUnit = 72;  // 720 px for the camera's 10 units of height
constexpr int kGroundTopRow = 576;  // the camera's view runs from y 9 down to -1; the ground is at 1
constexpr int kHalfStretch = 80;    // px either side of a walker's place
constexpr int kEnemyHeight = 100;   // px above a floor looked at
constexpr int kLedgeTopRow = 396;   // the invisible ledge the shooters stand on, its top at y 3.5
constexpr int kSkyTop = 100, kSkyBottom = 270;  // px: the band the flyer crosses (it starts at y 6.5)

struct Kind {
    const char* name;
    int x0, y0, x1, y1;  // where to look, px from the top left
    std::function<bool(int, int, int)> colour;
    const char* colourName;
};

// An enemy's stretch of the floor whose top is at row `floor`, around x units from the view's left edge
// (a little below the floor too: a turret hangs over its edge).
Kind standing(const char* name, float x, int floor, std::function<bool(int, int, int)> colour,
              const char* colourName) {
    const int cx = int(x * kPixelsPerUnit);
    return {name, cx - kHalfStretch, floor - kEnemyHeight, cx + kHalfStretch, floor + 16, colour, colourName};
}

bool near(int v, int target, int by = 24) { return v > target - by && v < target + by; }
std::function<bool(int, int, int)> colour(int rgb, int by = 24) {
    return [=](int r, int g, int b) {
        return near(r, rgb >> 16, by) && near(g, (rgb >> 8) & 255, by) && near(b, rgb & 255, by);
    };
}

// Each kind's main colour, as its sprite generator paints it, where the fixture scene puts it.
const Kind kKinds[] = {
    standing("Dog", 1.5f, kGroundTopRow, colour(0xc9803c), "tan fur"),
    standing("Fish", 4.3f, kGroundTopRow, colour(0x2aa8b0), "teal scales"),
    standing("FireMan", 7.1f, kGroundTopRow, colour(0xb3261e, 10), "red coat"),
    standing("Pingvin", 9.9f, kGroundTopRow, colour(0x262a3a, 14), "dark navy back"),
    standing("New", 12.7f, kGroundTopRow, colour(0x3f9a4a), "green shell"),
    standing("ExplosiveDepot", 15.6f, kGroundTopRow, colour(0xffd23c), "yellow hazard band"),
    standing("MashinGun", 2.5f, kLedgeTopRow, colour(0x5d7a3a, 12), "olive coat"),
    standing("Bear", 6.5f, kLedgeTopRow, colour(0x6b4226, 12), "brown fur"),
    standing("Velo", 10.5f, kLedgeTopRow, colour(0x2a8ac8), "blue jacket"),
    standing("Turret", 14.5f, kLedgeTopRow, colour(0x6c7c94, 12), "steel"),
    {"FlyEnemy", 0, kSkyTop, 1280, kSkyBottom, colour(0x8e4fd0), "purple feathers"},
};

// The shipped content with the fixture scene as its only level.
fs::path contentWithFixture(const testing_support::TempDir& dir) {
    const fs::path content = scenario::shippedContent(dir, [](engine::Json& project) {
        project["buildList"] = {"Enemies"};
        project["startupScene"] = "Enemies";
    });
    fs::copy_file(fs::path(BRAMKO_SOURCE_DIR) / "tests/scenario/fixtures/enemies/Enemies.json",
                  content / "scenes/Enemies.json");
    return content;
}

}  // namespace

TEST(EnemyScreen, EachKindShowsItsOwnColoursWhereItStands) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(contentWithFixture(dir).string(), 20, dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    EXPECT_EQ(scenario::placeholderPixels(*t), 0) << "a placeholder is drawn";
    for (const Kind& k : kKinds) {
        const int own = scenario::countPixels(*t, k.x0, k.y0, k.x1, k.y1, k.colour);
        EXPECT_GT(own, 150) << k.name << ": too little " << k.colourName << " where it should be";
        // The colour is the kind's own: it is not all over the picture.
        const int all = scenario::countPixels(*t, 0, 0, t->width(), t->height(), k.colour);
        EXPECT_GT(own * 2, all) << k.name << ": " << k.colourName << " is mostly elsewhere";
    }
}
