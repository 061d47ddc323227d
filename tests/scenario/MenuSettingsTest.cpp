// The settings panel, worked with the keyboard as a player would: what is chosen is stored, and a
// second run of the program on the same store starts with it. Also in the pause menu of a level,
// and the on-screen controls that step aside for the keyboard and come back at a touch.
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Store.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "game/flow/ScreenControls.h"
#include "tests/scenario/MenuRun.h"

using namespace engine;
using scenario::Level;
using scenario::MenuHands;

namespace {

// A game built straight through makeGame instead of Level, headless and on the source tree's
// content. The store at prefs is all it shares with the first run, so a setting that turns up here
// must have come through that store. w() dereferences game.world, so it needs makeGame to have
// filled it.
struct SecondRun {
    bramko::Game game;
    World& w() { return *game.world; }
    SecondRun(const std::string& prefs, const std::string& scene) {
        bramko::Options o;
        o.scene = scene;
        o.mode = bramko::Options::Mode::Headless;
        o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
        o.prefs = prefs;
        std::string error;
        // The ASSERT macros return from the function they stand in, which a constructor does not
        // permit, so a failed start is recorded and the constructor runs on.
        if (!bramko::makeGame(game, o, true, error)) ADD_FAILURE() << error;
    }
};

platform::Platform& platformOf(World& w) { return *platform::Platform::of(w); }

}  // namespace

TEST(MenuSettings, WhatIsChosenIsStoredAndPutBackByTheNextRun) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(2);
    hands.click("Canvas/MainPanel/Settings");
    l.frames(1);
    // Fatal, because the key presses below count on the panel being open.
    ASSERT_TRUE(l.w().findPath("Canvas/SettingsPanel/Window")->activeSelf());
    // Focus the volume, two steps down; the quality two levels down; the next resolution; full screen.
    hands.tapKey("DownArrow");
    // The DownArrow before this shows the focus on the top row instead of stepping past it. From
    // there the presses are counted row by row, so a row added or moved in the panel shifts the
    // settings worked after it.
    hands.tapKey("LeftArrow");
    hands.tapKey("LeftArrow");
    hands.tapKey("DownArrow");
    hands.tapKey("LeftArrow");
    hands.tapKey("LeftArrow");
    hands.tapKey("DownArrow");
    hands.tapKey("RightArrow");
    hands.tapKey("DownArrow");
    hands.tapKey("Return");
    // Down to the jump key's row: hardcore, the two control sliders, left, right, jump.
    for (int i = 0; i < 6; ++i) hands.tapKey("DownArrow");
    // Return on a binding row makes it wait for a key; the next key pressed, K, becomes the
    // binding instead of working the menu.
    hands.tapKey("Return");
    hands.tapKey("K");
    Store& s = l.w().store();
    EXPECT_NEAR(s.getFloat("Volume"), 0.3f, 1e-4f);
    // The stored number and the live volume are checked apart: a slider that saved without
    // applying, or applied without saving, would pass one of the two.
    EXPECT_NEAR(audio::AudioListener::volume(l.w()), 0.3f, 1e-4f);
    EXPECT_EQ(platformOf(l.w()).qualityLevel(), 0);
    EXPECT_EQ(platformOf(l.w()).width(), 1600);
    EXPECT_TRUE(platformOf(l.w()).fullScreen());
    EXPECT_EQ(s.getString("Bind_Jump_key"), "K");
    EXPECT_EQ(
        l.w().findPath("Canvas/SettingsPanel/Window/Panel/Bind Jump/Label")->getComponent<ui::Text>()->text,
        "K");
    EXPECT_FLOAT_EQ(s.getFloat("_Menu"), 1);
    // The first run is ended before the second opens the same store. If ending it fails, the rest
    // of the test would prove nothing, so this is fatal.
    ASSERT_EQ(bramko::finishRun(l.w(), 0), 0);

    // The program again, on the same store: the splash puts it all back.
    SecondRun again(l.prefs.path().string(), "Splash");
    // A single frame of the splash has to be enough; the expectations below read the live volume,
    // quality and screen, not the stored values.
    again.w().runFrame(1.0f / 60);
    EXPECT_NEAR(audio::AudioListener::volume(again.w()), 0.3f, 1e-4f);
    EXPECT_EQ(platformOf(again.w()).qualityLevel(), 0);
    EXPECT_EQ(platformOf(again.w()).width(), 1600);
    EXPECT_EQ(platformOf(again.w()).height(), 900);
    EXPECT_TRUE(platformOf(again.w()).fullScreen());
    std::string error;
    input::Input& in = *again.w().subsystem<input::Input>();
    // The key event is fed first and a frame run after it, before the button is read. K can work
    // "Jump" here only through the binding put back from the store.
    ASSERT_TRUE(in.feedScripted("key", {{"key", "K"}, {"down", true}}, "", error)) << error;
    again.w().runFrame(1.0f / 60);
    EXPECT_TRUE(in.button("Jump")) << "K jumps now";
}

TEST(MenuSettings, TheQualityShowsInTheTitleScreensScenery) {
    Level l("(0) Menu");
    l.frames(2);
    // One object stands for each kind of scenery. Level 2 shows both, level 1 drops the clouds,
    // and level 0 drops the mountains too.
    GameObject* cloud = l.w().findPath("Backdrop/Strip/Clouds 0/Cloud");
    GameObject* mountains = l.w().findPath("Backdrop/Strip/Mountains 0/Layer");
    EXPECT_TRUE(cloud->activeInHierarchy());
    EXPECT_TRUE(mountains->activeInHierarchy());
    platformOf(l.w()).setQualityLevel(1);
    // No frame is run between setting the level and looking, so the scenery has to follow within
    // the call itself.
    EXPECT_FALSE(cloud->activeInHierarchy());
    EXPECT_TRUE(mountains->activeInHierarchy());
    platformOf(l.w()).setQualityLevel(0);
    EXPECT_FALSE(mountains->activeInHierarchy());
    platformOf(l.w()).setQualityLevel(2);
    EXPECT_TRUE(cloud->activeInHierarchy());
}

TEST(MenuSettings, ThePauseMenuOpensTheSamePanel) {
    Level l("Scene1");
    MenuHands hands{l};
    l.frames(5);
    hands.tapKey("Escape");
    ASSERT_TRUE(l.w().findPath("Canvas/PausePanel")->activeSelf());
    hands.click("Canvas/PausePanel/Settings");
    l.frames(1);
    // In a level the settings hang under the pause panel, not directly under the canvas as in the
    // main menu, so paths from the menu tests do not work here.
    GameObject* window = l.w().findPath("Canvas/PausePanel/SettingsPanel/Window");
    ASSERT_TRUE(window->activeSelf());
    hands.click("Canvas/PausePanel/SettingsPanel/Window/Panel/FullScreen");
    EXPECT_TRUE(platformOf(l.w()).fullScreen());
    hands.click("Canvas/PausePanel/SettingsPanel/Window/Panel/Close");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(l.w().findPath("Canvas/PausePanel")->activeSelf()) << "back in the pause panel";
}

TEST(MenuSettings, OnScreenControlsStepAsideForKeysComeBackAtATouchAndFollowTheSettings) {
    Level l("Scene1");
    // Both values are stored before the frames below are run, so the controls have them when they
    // are first looked at.
    l.w().store().setFloat("Controls_Size", 1.5f);
    l.w().store().setFloat("Controls_Opacity", 0.5f);
    l.frames(2);
    auto* controls = l.w().findFirst<bramko::ScreenControls>();
    ASSERT_TRUE(controls);
    GameObject* jump = l.w().findPath("Canvas/Jump");
    auto* group = jump->getComponent<ui::UiGroup>();
    EXPECT_TRUE(controls->shown());
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // The stored size is a factor on the button's own width: 180 is 1.5 times 120.
    EXPECT_FLOAT_EQ(jump->getComponent<ui::UiRect>()->sizeDelta.x, 180);
    l.key("RightArrow", true);
    l.frames(3);
    EXPECT_FALSE(controls->shown());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Measured once the controls are already hidden, with the key still held from above, so the
    // distance covered in the next half second is walked entirely without them.
    float x0 = l.heroAt().x;
    l.frames(30);
    l.key("RightArrow", false);
    EXPECT_GT(l.heroAt().x, x0 + 1) << "hidden controls still carry the keys";
    MenuHands{l}.feed("touch", {{"touch", {{"id", 0}, {"phase", "began"}, {"x", 640}, {"y", 400}}}});
    l.frames(1);
    EXPECT_TRUE(controls->shown());
    // The opacity returns to the stored 0.5, not to full.
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}
