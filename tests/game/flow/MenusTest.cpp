// The settings menu's own rules and the loading bars of the loader components.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "game/flow/Load.h"
#include "game/flow/SettingsMenu.h"
#include "tests/game/flow/FlowWorld.h"

using namespace engine;

namespace {

// Checks how the settings menu turns choices into platform state and stored values, and how the
// loader drives its screen and bar while a scene loads. The settings tests share a fixture whose
// start must come first: it loads the scene, creates the menu and runs one frame, and until then
// the menu pointer is null. The loader tests build their own objects and step frames until the
// scene changes or the request has had time to act.
struct Settings : flowtest::Flow {
    bramko::SettingsMenu* menu = nullptr;
    platform::Platform& platform() { return *platform::Platform::of(*world); }
    void start() {
        load("Hazards");
        menu = &add<bramko::SettingsMenu>(world->createObject("Settings"), "SettingsMenu");
        frames(1);
    }
};

}  // namespace

TEST(SettingsMenu, OpeningItMarksTheMenuAndAppliesTheDefaults) {
    Settings s;
    s.start();
    EXPECT_FLOAT_EQ(s.w().store().getFloat("_Menu"), 1) << "even with nothing changed";
    EXPECT_FLOAT_EQ(s.w().store().getFloat("Volume"), 0.5f) << "a fresh install's volume";
    EXPECT_EQ(s.platform().qualityLevel(), 2);
    // Three entries make 0, 1 and 2 the valid indices; the later tests see them as widths 1280,
    // 1600 and 1920.
    EXPECT_EQ(s.menu->resolutionList().size(), 3u);
}

TEST(SettingsMenu, ThePadStepsCycleQualityAndResolutionOnOneCounter) {
    Settings s;
    s.start();
    std::vector<int> levels;
    for (int i = 0; i < 4; ++i) {
        s.menu->_JoyStick_Quality();
        levels.push_back(s.platform().qualityLevel());
    }
    // Each step applies the counter and then advances it, wrapping after 2, so the fourth step
    // applies 0 again and leaves the counter at 1.
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(s.menu->q_num, 1);
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        s.menu->_JoyStick_Res();
        widths.push_back(s.platform().width());
    }
    // Starting from 1, the steps apply indices 1, 2, 0, 1; the last one is what the store holds.
    EXPECT_EQ(widths, (std::vector<int>{1600, 1920, 1280, 1600})) << "from the shared counter at 1";
    EXPECT_EQ(s.w().store().getInt("Player_Resolution"), 1);
}

TEST(SettingsMenu, AResolutionOutsideTheListChangesNothing) {
    Settings s;
    s.start();
    // A valid choice first, so that a wrong reaction to 3 (one past the end) or -1 would show as a
    // change from 1600.
    s.menu->SetResolution(1);
    s.menu->SetResolution(3);
    s.menu->SetResolution(-1);
    EXPECT_EQ(s.platform().width(), 1600);
    EXPECT_EQ(s.w().store().getInt("Player_Resolution"), 1);
}

TEST(Load, ShowsItsScreenAndTheBarFollowsTheLoadToTheEnd) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& screen = f.w().createObject("Loading");
    screen.setActive(false);
    GameObject& bar = f.w().createObject("Bar", &screen.transform());
    auto& slider = f.add<ui::Slider>(bar, "Slider");
    std::vector<float> values;
    slider.onValueChanged.add([&](float v) { values.push_back(v); });
    auto& load = f.add<bramko::Load>(f.w().createObject("Loader"), "Load");
    load.loadingScreen = &screen;
    load.slider = &slider;
    load.LoadLevel(1);
    EXPECT_TRUE(screen.activeSelf());
    std::string scene;
    // The cap of 20 frames makes a load that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 20 && scene != "Next"; ++i) {
        f.frames(1);
        scene = f.w().activeScene().name;
    }
    EXPECT_EQ(scene, "Next");
    // An empty list would count as sorted, and back() on it is undefined, so this stops the test
    // first.
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FLOAT_EQ(values.back(), 1) << "0.9, loaded and waiting, fills the bar";
}

TEST(Load, AnIndexOutsideTheBuildListIsRefusedWithAMessage) {
    flowtest::Flow f;
    f.load("Hazards");
    auto& load = f.add<bramko::Load>(f.w().createObject("Loader"), "Load");
    // Must exist before LoadLevel runs in order to catch its message.
    log::Capture logged;
    load.LoadLevel(7);
    f.frames(3);
    EXPECT_EQ(f.w().activeScene().name, "Hazards");
    EXPECT_TRUE(logged.contains("no scene with build index 7")) << logged.text();
}
