// The pause menu with its language panel as a player sees it in Korean, Thai, Russian and Japanese:
// drawn in the window under a virtual display, every glyph from a shipped font, the titles in their
// own script. The pictures are kept in the build folder (screenshots/pause_<language>.png) to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/scenario/WindowRun.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* language;
    int dropdownIndex;
};

// Frames: the pause opens at frame 10 (Escape), the shot is the last of 30.
const char* kOpenPause = R"({"events": [{"frame": 10, "key": "Escape", "down": true},
                                        {"frame": 11, "key": "Escape", "down": false}]})";

int bright(const engine::render::Texture& t, int x0, int y0, int x1, int y1) {
    return scenario::countPixels(t, x0, y0, x1, y1,
                                 [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
}

// The title band of the pause panel and of the language panel, in screen pixels of the 1280 x 720 shot.
struct Bands {
    int pause, language;
};

Bands titleBands(const engine::render::Texture& t) {
    return {bright(t, 420, 150, 860, 235), bright(t, 950, 135, 1230, 225)};
}

}  // namespace

class PauseMenuIn : public testing::TestWithParam<Case> {};

TEST_P(PauseMenuIn, ShowsEveryGlyphAndTheTitlesInItsScript) {
    if (std::string why; !scenario::haveDisplay(why)) GTEST_SKIP() << why;
    testing_support::TempDir dir;
    dir.write("prefs/prefs.json",
              R"({"format": "bramko-store", "version": 1, "values": {"_Dropdown": {"int": )" +
                  std::to_string(GetParam().dropdownIndex) + "}}}");
    dir.write("pause.json", kOpenPause);
    engine::log::Capture log;
    auto t = scenario::screenshot(std::string(BRAMKO_SOURCE_DIR) + "/content", 30, dir,
                                  {"--scene", "Scene1", "--input", (dir.path() / "pause.json").string()});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width(), 1280);
    EXPECT_FALSE(log.contains("no font has a glyph")) << log.text();
    EXPECT_FALSE(log.contains("cannot open font")) << log.text();
    Bands b = titleBands(*t);
    EXPECT_GT(b.pause, 250) << "the pause title";
    EXPECT_GT(b.language, 150) << "the language panel's title";
    fs::path keep = fs::path(BRAMKO_BINARY_DIR) / "screenshots";
    fs::create_directories(keep);
    fs::copy_file(dir.path() / "shot.png", keep / (std::string("pause_") + GetParam().language + ".png"),
                  fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Languages, PauseMenuIn,
                         testing::Values(Case{"Korean", 5}, Case{"Thai", 17}, Case{"Russian", 8},
                                         Case{"Japanese", 7}),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.language); });
