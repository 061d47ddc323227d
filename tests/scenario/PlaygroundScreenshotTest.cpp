// The playground as a player sees it in the window, under a virtual display: each station shows its
// own character in its own colours, and its sign.
#include <gtest/gtest.h>

#include <cstdlib>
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

// The fixed camera sees the whole playground, 32 x 18 units, at 40 pixels a unit.
constexpr int kPixelsPerUnit = 40;
constexpr float kViewTop = 18;

int px(float x) { return int(x * kPixelsPerUnit); }
int row(float y) { return int((kViewTop - y) * kPixelsPerUnit); }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path contentStartingOnThePlayground(const testing_support::TempDir& dir) {
    const fs::path shipped = fs::path(BRAMKO_SOURCE_DIR) / "content";
    const fs::path content = dir.path() / "content";
    fs::copy(shipped, content, fs::copy_options::recursive);
    engine::Json project = engine::Json::parse(readFile(shipped / "project.json"));
    project["startupScene"] = "Playground";
    dir.write("content/project.json", project.dump(1));
    return content;
}

struct Look {
    const char* what;
    float x, y;   // world units: where it stands
    int r, g, b;  // its main colour
    int atLeast;  // pixels of that colour within a unit around it
};

}  // namespace

TEST(PlaygroundScreen, EachStationShowsItsCharacterAndItsSign) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = scenario::screenshot(contentStartingOnThePlayground(dir).string(), 10, dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    const Look looks[] = {
        {"the green lizard", 2.5f, 10.5f, 0x4c, 0xaf, 0x50, 60},
        {"the blue robot", 12.5f, 10.5f, 0x4f, 0x7f, 0xd8, 60},
        {"the spring frog", 27.5f, 10.5f, 0x9c, 0xcc, 0x3c, 60},
        {"the ginger cat", 2.5f, 2.5f, 0xf0, 0x8c, 0x28, 60},
        {"the grey cat", 12.5f, 2.5f, 0x9a, 0xa0, 0xaa, 60},
        {"the gunner's coat", 26.0f, 2.5f, 0x8d, 0x5a, 0x3a, 60},
        {"the runner's sign", 4.0f, 15.4f, 0xc8, 0x9a, 0x5a, 800},
        {"the cat's sign", 4.5f, 6.3f, 0xc8, 0x9a, 0x5a, 800},
        {"the gun's sign", 26.0f, 6.9f, 0xc8, 0x9a, 0x5a, 800},
        {"a target", 30.0f, 3.0f, 0xe0, 0x30, 0x30, 60},
    };
    for (const Look& l : looks) {
        int n = scenario::countPixels(
            *t, px(l.x) - 40, row(l.y) - 40, px(l.x) + 40, row(l.y) + 40, [&](int r, int g, int b) {
                return std::abs(r - l.r) < 16 && std::abs(g - l.g) < 16 && std::abs(b - l.b) < 16;
            });
        EXPECT_GE(n, l.atLeast) << l.what;
    }
}
