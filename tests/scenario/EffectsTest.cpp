// The camera look in the shipped levels, headless: which looks are on for each choice, where the UI is
// drawn, the first-run choice, the pause panel's dropdown and the gamepad button, and the stored choice
// applied again on the next level's camera by the one controller that outlives the load.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ScreenEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "game/flow/PauseMenu.h"
#include "game/world/My_Camera_Effects.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Level;

namespace {

// Runs whole levels frame by frame and checks what a choice leaves behind: the enabled
// ScreenEffect components on the camera, the canvas's render mode, and the number stored under
// this key. A choice reaches the controller by being stored before the first frame, by setting its
// value and calling ChangeDropDown, through the pause panel's dropdown, or by a scripted button.
// The helpers search the world again on every call, so they still give current objects after a
// scene load. The last test builds a bare game instead, to control the order in which objects
// start.
constexpr const char* kChoiceKey = "_Dropdown_Effects";

// Returns disabled looks too, so its size tells how many were added, not how many show. Without a
// camera the list is empty and the size checks fail with a number.
std::vector<render::ScreenEffect*> looks(Level& l) {
    auto* cam = l.w().findFirst<render::Camera>();
    return cam ? cam->gameObject().getComponents<render::ScreenEffect>()
               : std::vector<render::ScreenEffect*>{};
}

// Names come in component order; a test that expects more than one has to sort them first.
std::vector<std::string> lit(Level& l) {
    std::vector<std::string> on;
    for (auto* e : looks(l))
        if (e->enabled()) on.push_back(e->shader);
    return on;
}

// The ASSERT_ macros return no value, so they cannot be used in a function that returns a
// reference.
bramko::My_Camera_Effects& controller(Level& l) {
    auto* c = l.w().findFirst<bramko::My_Camera_Effects>();
    EXPECT_TRUE(c);
    return *c;
}

ui::Canvas& canvas(Level& l) { return *l.w().findFirst<ui::Canvas>(); }

// Level with a choice stored before the first frame.
struct Chosen : Level {
    // The store is written before any frame runs because the controller picks the choice up as the
    // level starts. Written later, it would come after the first-run default of 18 was already
    // applied.
    explicit Chosen(int choice, const std::string& scene = "Scene1") : Level(scene) {
        w().store().setInt(kChoiceKey, choice);
        frames(2);
    }
};

// A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
void button(Level& l, const char* name, bool down) {
    std::string error;
    Json e = {{"button", name}, {"down", down}};
    ASSERT_TRUE(l.w().subsystem<input::Input>()->feedScripted("button", e, "", error)) << error;
}

// The frame between down and up lets the game see the button held; the last frame lets it see the
// release, so a second press of the same button counts as new.
void press(Level& l, const char* name) {
    button(l, name, true);
    l.frames(1);
    button(l, name, false);
    l.frames(1);
}

}  // namespace

TEST(Effects, FirstRunPutsEveryLookOnTheCameraOnceAndTheArcadeScreenOn) {
    Level l("Scene1");
    l.frames(2);
    // All 26 are attached from the start, and a choice only switches them on or off.
    EXPECT_EQ(looks(l).size(), 26u);
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/arcade"});
    // The fallback -1 is no valid choice, so a key that was never written cannot pass for one.
    EXPECT_EQ(l.w().store().getInt(kChoiceKey, -1), 18);
    // The level's canvas goes through the camera (the level's name holds "Scene"), above the rest.
    EXPECT_EQ(canvas(l).renderMode, ui::RenderMode::Camera);
    EXPECT_EQ(canvas(l).camera.get(), l.w().findFirst<render::Camera>());
    EXPECT_EQ(canvas(l).sortingOrder, 4);

    // Setting up again (as after a load) adds no second copy of anything.
    controller(l).onSceneLoaded("Scene1");
    EXPECT_EQ(looks(l).size(), 26u);
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/arcade"});
}

// Each choice lights its look (and the companion it brings) and nothing else; the UI is drawn over
// the looks that move pixels and through the camera otherwise.
struct ChoiceCase {
    int choice;
    // Order does not matter here, since the test sorts both sides.
    std::vector<std::string> on;
    bool overlay;
};

// Holds no state: each case builds its own level in the test body, so no choice carries over to
// the next.
class EffectChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(EffectChoice, LightsItsLooksAndPlacesTheUi) {
    const ChoiceCase& c = GetParam();
    // For choice 7 this stores 7 and runs two frames; then only effects/fisheye may be on and the
    // canvas must be in Overlay mode.
    Chosen l(c.choice, "(7) Scene2");
    std::vector<std::string> on = lit(l);
    std::sort(on.begin(), on.end());
    // The parameter is const, so the expected names are copied before sorting.
    std::vector<std::string> want = c.on;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(on, want);
    EXPECT_EQ(canvas(l).renderMode, c.overlay ? ui::RenderMode::Overlay : ui::RenderMode::Camera);
    EXPECT_EQ(l.w().store().getInt(kChoiceKey, -1), c.choice);
}

// A sample of the choices: 0 expects no look, 3 and 15 expect two, the others one. Choices 10, 13
// and 18 are checked by other tests in this file.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectChoice,
    testing::Values(ChoiceCase{0, {}, false}, ChoiceCase{1, {"effects/drunk"}, true},
                    ChoiceCase{2, {"effects/noise"}, true},
                    ChoiceCase{3, {"effects/drops", "effects/scanlines"}, false},
                    ChoiceCase{5, {"effects/wave"}, true}, ChoiceCase{6, {"effects/chromatic"}, true},
                    ChoiceCase{7, {"effects/fisheye"}, true}, ChoiceCase{11, {"effects/dots"}, false},
                    ChoiceCase{15, {"effects/crystal", "effects/edges"}, false},
                    ChoiceCase{16, {"effects/night"}, false}, ChoiceCase{19, {"effects/swirl"}, true},
                    ChoiceCase{20, {"effects/flag"}, true}, ChoiceCase{24, {"effects/bubble"}, true}));

TEST(Effects, AChoiceOutsideTheListLeavesTheLooksAsTheyAre) {
    Chosen l(7);
    auto& fx = controller(l);
    // The last choice is 24, so 25 is the first number past the end. The field is set directly, so
    // ChangeDropDown has to be called by hand to apply it.
    fx.value = 25;
    fx.ChangeDropDown();
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/fisheye"});
    EXPECT_EQ(l.w().store().getInt(kChoiceKey, -1), 25) << "stored as it came";
}

TEST(Effects, FromFishEyeBackToNoneDrawsTheUiThroughTheCameraAgain) {
    Chosen l(7);
    // Checked first so that Camera mode at the end proves a switch back and not a mode that never
    // changed.
    EXPECT_EQ(canvas(l).renderMode, ui::RenderMode::Overlay);
    auto& fx = controller(l);
    fx.value = 0;
    fx.ChangeDropDown();
    EXPECT_TRUE(lit(l).empty());
    EXPECT_EQ(canvas(l).renderMode, ui::RenderMode::Camera);
}

TEST(Effects, ThePausePanelsDropdownShowsTheStoredChoiceAndPicksANewOne) {
    Chosen l(16);
    ASSERT_FALSE(controller(l).dropdown) << "the panel is closed: its dropdown has not started";
    press(l, "Cancel");
    ASSERT_TRUE(l.w().findFirst<bramko::PauseMenu>()->GameIsPaused);
    auto* list = l.w().find("Canvas/PausePanel/Effects")->getComponent<ui::Dropdown>();
    ASSERT_TRUE(list);
    // Opening the panel links its dropdown to the controller, and the stored 16 flows to the list.
    // If the list's own starting value went the other way, the night look would be lost.
    EXPECT_EQ(controller(l).dropdown.get(), list);
    EXPECT_EQ(list->value(), 16);
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/night"});

    list->setValue(13);  // as a click on "Old film" does
    // No frame runs after setValue, so the looks, the store and the controller's value must all
    // change within that call.
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/film"});
    EXPECT_EQ(l.w().store().getInt(kChoiceKey, -1), 13);
    EXPECT_EQ(controller(l).value, 13);
}

TEST(Effects, GamepadButtonTwoStepsThroughTheLooksOnlyWhilePaused) {
    Chosen l(24);
    press(l, "Pad2");
    EXPECT_EQ(controller(l).value, 24) << "not paused: the button does nothing here";
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/bubble"});

    press(l, "Cancel");
    press(l, "Pad2");
    // One step past 24 wraps to 0 instead of giving 25; the press after that gives 1, the drunk
    // look.
    EXPECT_EQ(controller(l).value, 0) << "past the last look comes none";
    EXPECT_TRUE(lit(l).empty());
    // The step starts at the controller, so the open dropdown has to be brought along with it.
    EXPECT_EQ(l.w().find("Canvas/PausePanel/Effects")->getComponent<ui::Dropdown>()->value(), 0);
    press(l, "Pad2");
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/drunk"});
    EXPECT_EQ(l.w().store().getInt(kChoiceKey, -1), 1);
}

TEST(Effects, TheStoredChoiceIsAppliedAgainOnTheNextLevelsCameraByOneController) {
    Chosen l(0);
    press(l, "Cancel");
    auto* list = l.w().find("Canvas/PausePanel/Effects")->getComponent<ui::Dropdown>();
    ASSERT_TRUE(list);
    list->setValue(10);
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/thermal"});
    // The address is kept from before the load, to tell the surviving controller from a new one
    // that merely holds the same choice.
    bramko::My_Camera_Effects* kept = &controller(l);

    // The pause panel is still open at this point, so normal speed is restored by hand before the
    // load.
    l.w().time().timeScale = 1;
    ASSERT_TRUE(l.w().loadScene("(7) Scene2"));
    l.frames(3);
    EXPECT_EQ(l.w().activeScene().name, "(7) Scene2");
    EXPECT_EQ(l.w().findAll<bramko::My_Camera_Effects>(true).size(), 1u) << "the level's own copy went";
    EXPECT_EQ(l.w().findFirst<bramko::My_Camera_Effects>(), kept);
    EXPECT_EQ(looks(l).size(), 26u) << "on the new level's camera";
    EXPECT_EQ(lit(l), std::vector<std::string>{"effects/thermal"});
    // The controller outlives the level, so it must take up the new camera in place of the one it
    // held before.
    EXPECT_EQ(kept->_camera.get(), l.w().findFirst<render::Camera>());
    EXPECT_EQ(canvas(l).renderMode, ui::RenderMode::Camera);
}

// A dropdown that starts before the controller shows 0; on a first run the arcade screen goes on
// and 18 is stored all the same, and the dropdown is left where it was.
TEST(Effects, OnAFirstRunTheArcadeScreenIsOnEvenWhileTheDropdownShowsNone) {
    testing_support::TempDir dir;
    dir.write("content/project.json", R"({"buildList": ["Menu"], "startupScene": "Menu"})");
    // The order of objects matters: Looks stands before Camera_Effects, so the dropdown starts
    // first. Its 25 options, None and A to X, give the indexes 0 to 24.
    dir.write("content/scenes/Menu.json", R"({"objects": [
      {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Looks", "components": [{"type": "UiRect", "sizeDelta": [200, 40]}, {"type": "Image"},
          {"type": "Dropdown", "options": ["None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
            "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X"]},
          {"type": "My_Camera_Effects_Dropdown"}]}]},
      {"name": "Camera_Effects", "components": [{"type": "My_Camera_Effects"}]}]})");
    // Declared after dir, so it is destroyed first, while the folder it was loaded from still has
    // its owner.
    bramko::Game game;
    bramko::Options o;
    o.mode = bramko::Options::Mode::Headless;
    o.content = (dir.path() / "content").string();
    // The preferences go to a new temporary folder with no stored choice, which is what makes this
    // a first run.
    o.prefs = (dir.path() / "prefs").string();
    std::string error;
    ASSERT_TRUE(bramko::makeGame(game, o, true, error)) << error;
    for (int i = 0; i < 2; ++i) game.world->runFrame(1.0f / 60);
    auto* fx = game.world->findFirst<bramko::My_Camera_Effects>();
    auto* list = game.world->find("Canvas/Looks")->getComponent<ui::Dropdown>();
    EXPECT_EQ(fx->dropdown.get(), list);
    EXPECT_EQ(list->value(), 0);
    EXPECT_EQ(game.world->store().getInt(kChoiceKey, -1), 18);
    auto* cam = game.world->findFirst<render::Camera>();
    // lit() takes a Level and this test has only a Game, so the enabled looks are counted here.
    int on = 0;
    for (auto* e : cam->gameObject().getComponents<render::ScreenEffect>())
        if (e->enabled()) {
            ++on;
            EXPECT_EQ(e->shader, "effects/arcade");
        }
    // Without this count the loop would also pass with no look enabled at all.
    EXPECT_EQ(on, 1);
    // "Menu" in the scene's name: the canvas goes through the camera.
    EXPECT_EQ(game.world->findFirst<ui::Canvas>()->renderMode, ui::RenderMode::Camera);
}
