// Enemies of several kinds as a player sees them, under a virtual display: a small scene
// (fixtures/enemies) puts one of each shipped kind on the ground in its own stretch of the view, and
// each stretch must show that kind's own colours, from its generated sprite sheet, with no placeholder
// anywhere.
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
constexpr int kHalfStretch = 80;    // px either side of an enemy's place
constexpr int kEnemyHeight = 100;   // px above the ground looked at

struct Kind {
    const char* name;
    float x;  // where the fixture scene puts it, units from the view's left edge
    std::function<bool(int, int, int)> colour;
    const char* colourName;
};

bool near(int v, int target, int by = 24) { return v > target - by && v < target + by; }

// Each kind's main colour, as its sprite generator paints it.
const Kind kKinds[] = {
    {"Dog", 2, [](int r, int g, int b) { return near(r, 0xc9) && near(g, 0x80) && near(b, 0x3c); },
     "tan fur"},
    {"Fish", 5.5f, [](int r, int g, int b) { return near(r, 0x2a) && near(g, 0xa8) && near(b, 0xb0); },
     "teal scales"},
    {"FireMan", 9,
     [](int r, int g, int b) { return near(r, 0xb3, 10) && near(g, 0x26, 10) && near(b, 0x1e, 10); },
     "red coat"},
    {"Pingvin", 12.5f,
     [](int r, int g, int b) { return near(r, 0x26, 14) && near(g, 0x2a, 14) && near(b, 0x3a, 14); },
     "dark navy back"},
    {"ExplosiveDepot", 16,
     [](int r, int g, int b) { return near(r, 0xff) && near(g, 0xd2) && near(b, 0x3c, 40); },
     "yellow hazard band"},
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped content with the fixture scene as its only level.
fs::path contentWithFixture(const testing_support::TempDir& dir) {
    const fs::path shipped = fs::path(BRAMKO_SOURCE_DIR) / "content";
    const fs::path content = dir.path() / "content";
    fs::copy(shipped, content, fs::copy_options::recursive);
    engine::Json project = engine::Json::parse(readFile(shipped / "project.json"));
    project["buildList"] = {"Enemies"};
    project["startupScene"] = "Enemies";
    dir.write("content/project.json", project.dump(1));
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
    auto magenta = [](int r, int g, int b) { return r > 230 && g < 30 && b > 230; };
    EXPECT_EQ(scenario::countPixels(*t, 0, 0, t->width(), t->height(), magenta), 0)
        << "a placeholder is drawn";
    for (const Kind& k : kKinds) {
        const int cx = int(k.x * kPixelsPerUnit);
        const int own = scenario::countPixels(*t, cx - kHalfStretch, kGroundTopRow - kEnemyHeight,
                                              cx + kHalfStretch, kGroundTopRow, k.colour);
        EXPECT_GT(own, 150) << k.name << ": too little " << k.colourName << " where it stands";
        // The colour is the kind's own: it is not all over the picture.
        const int all = scenario::countPixels(*t, 0, 0, t->width(), t->height(), k.colour);
        EXPECT_GT(own * 2, all) << k.name << ": " << k.colourName << " is mostly elsewhere";
    }
}
