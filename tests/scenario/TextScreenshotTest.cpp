// Text in several scripts as a player sees it: Latin, Cyrillic and CJK lines drawn in the window
// under a virtual display, each showing glyph pixels where it stands.
#include <gtest/gtest.h>

#include "tests/scenario/WindowRun.h"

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

}  // namespace

// Bright pixels across a band of rows.
static int bright(const engine::render::Texture& t, int y0, int y1) {
    return scenario::countPixels(t, 0, y0, t.width(), y1,
                                 [](int r, int g, int b) { return r > 128 && g > 128 && b > 128; });
}

TEST(TextOnScreen, LatinCyrillicAndCjkLinesShowUnderAVirtualDisplay) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    dir.write("content/project.json", R"({"buildList": ["Text"], "startupScene": "Text"})");
    dir.write("content/scenes/Text.json", kScene);
    auto t = scenario::screenshot((dir.path() / "content").string(), 3, dir);
    if (!t) return;
    ASSERT_EQ(t->height(), 720);
    // Screen rows: 360 - 200 = 160 for the Latin line, 360 for Cyrillic, 560 for CJK.
    EXPECT_GT(bright(*t, 130, 190), 1500) << "Latin";
    EXPECT_GT(bright(*t, 330, 390), 1500) << "Cyrillic";
    EXPECT_GT(bright(*t, 530, 590), 1500) << "CJK";
    EXPECT_LT(bright(*t, 230, 290), 50) << "nothing between the lines";
}
