// The flying level as a player sees it, under a virtual display: after a second and a half of flight
// the aeroplane is in the middle of the view with a flyer ahead of it, over at least three background
// layers, each found by its own picture's colours in its own band of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/scenario/WindowRun.h"

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

constexpr int kFrames = 130;  // the flight right ends at frame 90; the flyer has come into view by then

struct Look {
    const char* what;
    int x0, y0, x1, y1;  // px from the top left
    int rgb;
    int atLeast;
};

// Colours as the sprite generators paint them, in the bands where the level puts each layer.
const Look kLooks[] = {
    {"the aeroplane's cream body", 480, 200, 800, 380, 0xf3e6c4, 1000},
    {"the aeroplane's red nose and tail", 480, 200, 800, 380, 0xd9352c, 600},
    {"a flyer's purple feathers", 0, 0, 1280, 540, 0x8e4fd0, 150},
    {"the far hills strip", 0, 440, 1280, 560, 0x5aa84a, 5000},
    {"the city strip's front blocks", 0, 540, 1280, 720, 0x4a5478, 5000},
    {"the tree row", 0, 640, 1280, 720, 0x24582a, 3000},
    {"the cloud bank", 330, 0, 1170, 300, 0xffffff, 2000},
};

bool near(int v, int target) { return v > target - 12 && v < target + 12; }

std::shared_ptr<engine::render::Texture> flightShot(const testing_support::TempDir& dir) {
    std::string input = (dir.path() / "input.json").string();
    dir.write("input.json", R"({"events": [{"frame": 0, "key": "RightArrow", "down": true},
                                           {"frame": 90, "key": "RightArrow", "down": false}]})");
    std::string shot = (dir.path() / "shot.png").string();
    std::vector<std::string> args = {"bramko",
                                     "--content",
                                     std::string(BRAMKO_SOURCE_DIR) + "/content",
                                     "--scene",
                                     "(10) FlyLevel",
                                     "--frames",
                                     std::to_string(kFrames),
                                     "--input",
                                     input,
                                     "--screenshot",
                                     shot,
                                     "--prefs",
                                     (dir.path() / "prefs").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_EQ(bramko::runMain(int(argv.size()), argv.data()), 0);
    std::string error;
    auto t = engine::render::loadTextureFile(shot, false, error);
    EXPECT_TRUE(t) << error;
    return t;
}

}  // namespace

TEST(FlyScreen, TheAeroplaneAFlyerAndThreeBackgroundLayersShow) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    auto t = flightShot(dir);
    if (!t) return;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    EXPECT_EQ(scenario::placeholderPixels(*t), 0) << "a placeholder is drawn";
    for (const Look& k : kLooks) {
        auto colour = [&](int r, int g, int b) {
            return near(r, k.rgb >> 16) && near(g, (k.rgb >> 8) & 255) && near(b, k.rgb & 255);
        };
        EXPECT_GE(scenario::countPixels(*t, k.x0, k.y0, k.x1, k.y1, colour), k.atLeast) << k.what;
    }
}
