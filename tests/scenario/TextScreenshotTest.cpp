// Text in several scripts as a player sees it: Latin, Cyrillic and CJK lines drawn in the window
// under a virtual display, each showing glyph pixels where it stands.
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/render/Texture.h"
#include "tests/render/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "clearColor": [0, 0, 0, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Latin", "transform": {"position": [0, 200]}, "components": [
      {"type": "UiRect", "sizeDelta": [900, 80]},
      {"type": "Text", "text": "Bramko runs and jumps", "fontSize": 48, "alignment": "MiddleCenter"}]},
    {"name": "Cyrillic", "transform": {"position": [0, 0]}, "components": [
      {"type": "UiRect", "sizeDelta": [900, 80]},
      {"type": "Text", "text": "Брамко бежит и прыгает", "fontSize": 48, "alignment": "MiddleCenter"}]},
    {"name": "Cjk", "transform": {"position": [0, -200]}, "components": [
      {"type": "UiRect", "sizeDelta": [900, 80]},
      {"type": "Text", "text": "跑步和跳跃 ジャンプ", "fontSize": 48, "alignment": "MiddleCenter"}]}
  ]}
]})";

// Bright pixels in a band of rows of the picture.
int brightIn(const engine::render::Texture& t, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < t.width(); ++x) {
            const std::uint8_t* p = &t.pixels()[(size_t(y) * size_t(t.width()) + size_t(x)) * 4];
            n += (p[0] > 128 && p[1] > 128 && p[2] > 128) ? 1 : 0;
        }
    return n;
}

}  // namespace

TEST(TextOnScreen, LatinCyrillicAndCjkLinesShowUnderAVirtualDisplay) {
    auto& display = testing_support::VirtualDisplay::get();
    if (!display.ok()) GTEST_SKIP() << display.why();
    testing_support::TempDir dir;
    dir.write("content/project.json", R"({"buildList": ["Text"], "startupScene": "Text"})");
    dir.write("content/scenes/Text.json", kScene);
    std::string shot = (dir.path() / "text.png").string();
    std::vector<std::string> args = {"bramko",   "--content", (dir.path() / "content").string(),
                                     "--frames", "3",         "--screenshot",
                                     shot,       "--prefs",   (dir.path() / "prefs").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(bramko::runMain(int(argv.size()), argv.data()), 0);
    std::string error;
    auto t = engine::render::loadTextureFile(shot, false, error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->height(), 720);
    // Screen rows: 360 - 200 = 160 for the Latin line, 360 for Cyrillic, 560 for CJK.
    EXPECT_GT(brightIn(*t, 130, 190), 1500) << "Latin";
    EXPECT_GT(brightIn(*t, 330, 390), 1500) << "Cyrillic";
    EXPECT_GT(brightIn(*t, 530, 590), 1500) << "CJK";
    EXPECT_LT(brightIn(*t, 230, 290), 50) << "nothing between the lines";
}
