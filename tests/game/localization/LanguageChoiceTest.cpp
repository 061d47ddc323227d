// A player picks a language in the shipped pause menu: every text shows it at once, and it is still
// the language when the game is started again, on the level and on its next scene.
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/core/Store.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TempDir.h"

namespace {

// The language list of the pause panel (the panel holds other lists too).
engine::ui::Dropdown* languageDropdown(engine::World& w) {
    // Gives null both when the path is missing and when the object there has no Dropdown, so
    // callers assert the result before using it.
    engine::GameObject* o = w.findPath("Canvas/PausePanel/LanguagePanel/Languages");
    return o ? o->getComponent<engine::ui::Dropdown>() : nullptr;
}

// A whole headless game on the shipped content. Its saved choices live in the caller's directory,
// so two runs given the same TempDir behave like two starts by one player.
struct GameRun {
    bramko::Game game;
    explicit GameRun(const testing_support::TempDir& prefs, const std::string& scene = "Scene1") {
        bramko::Options o;
        o.scene = scene;
        o.mode = bramko::Options::Mode::Headless;
        o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
        o.prefs = prefs.path().string();
        std::string error;
        // ADD_FAILURE is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        if (!bramko::makeGame(game, o, true, error)) ADD_FAILURE() << error;
    }
    engine::World& w() { return *game.world; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().runFrame(1.0f / 60);
    }
    void key(const char* name, bool down) {
        std::string error;
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(w().subsystem<engine::input::Input>()->feedScripted(
            "key", {{"key", name}, {"down", down}}, "", error))
            << error;
    }
    std::string text(const std::string& path) {
        engine::GameObject* o = w().findPath(path);
        // A wrong path or an object without a Text gives "(none)", so the comparison fails with a
        // readable message instead of a null access.
        return o && o->getComponent<engine::ui::Text>() ? o->getComponent<engine::ui::Text>()->text
                                                        : "(none)";
    }
    // Holds the key down for exactly one frame, then runs two more with it up before the caller
    // reads the panel.
    void openPause() {
        key("Escape", true);
        frames(1);
        key("Escape", false);
        frames(2);
    }
};

}  // namespace

// The first run sits in its own block, so that it has quit and been destroyed before the next ones
// open the same prefs directory.
TEST(LanguageChoice, AFlagInThePauseMenuShowsAtOnceAndAfterARestart) {
    testing_support::TempDir prefs;
    {
        GameRun r(prefs);
        r.frames(5);
        r.openPause();
        ASSERT_EQ(r.text("Canvas/PausePanel/Title"), "Pause");
        engine::GameObject* flag = r.w().findPath("Canvas/PausePanel/LanguagePanel/Flags/Russian");
        ASSERT_NE(flag, nullptr);
        ASSERT_TRUE(engine::ui::UiSystem::of(&r.w())->click(*flag));
        r.frames(1);
        EXPECT_EQ(r.text("Canvas/PausePanel/Title"), "Пауза");
        EXPECT_EQ(r.text("Canvas/PausePanel/Resume/Label"), "Продолжить");
        EXPECT_EQ(r.text("Canvas/PausePanel/LanguagePanel/Title"), "Язык");
        EXPECT_EQ(r.text("Canvas/PausePanel/LanguagePanel/Languages/Label"), "Русский");
        r.w().quit();
    }
    // The second start goes straight into another scene, which shows that the choice is not tied
    // to the level where it was made.
    for (const char* scene : {"Scene1", "(7) Scene2"}) {
        GameRun again(prefs, scene);
        again.frames(3);
        again.openPause();
        EXPECT_EQ(again.text("Canvas/PausePanel/Title"), "Пауза") << scene;
        // A window shown later fills its texts in the frame it opens.
        again.w().findPath("Canvas/Restart")->setActive(true);
        again.frames(1);
        EXPECT_EQ(again.text("Canvas/Restart/Title"), "Брамко упал!") << scene;
        EXPECT_EQ(again.text("Canvas/Restart/Hint"), "R или Enter: ещё раз") << scene;
        auto* dropdown = languageDropdown(again.w());
        ASSERT_NE(dropdown, nullptr);
        // The language was picked with a flag, not in the list, so the list's index must have been
        // kept in step: 8 is Russian.
        EXPECT_EQ(dropdown->value(), 8) << scene;
    }
}

// Follows a pick through a restart made by the menu's own button inside one running game, where
// the scene is rebuilt but the world and its store stay.
TEST(LanguageChoice, TheDropdownChoiceSurvivesTheLevelsOwnRestart) {
    testing_support::TempDir prefs;
    GameRun r(prefs);
    r.frames(5);
    r.openPause();
    auto* dropdown = languageDropdown(r.w());
    ASSERT_NE(dropdown, nullptr);
    engine::World::Scope playing(r.w());  // as a pick during a frame has it
    dropdown->setValue(7);                // Japanese
    // No frame has run since the pick, so the new text must be set within the setValue call
    // itself.
    EXPECT_EQ(r.text("Canvas/PausePanel/Title"), "ポーズ");
    engine::GameObject* again = r.w().findPath("Canvas/PausePanel/Again");
    ASSERT_TRUE(engine::ui::UiSystem::of(&r.w())->click(*again));
    r.frames(5);
    // Looked up by path after the restart; the dropdown pointer taken earlier belongs to the old
    // scene and is not used again.
    r.w().findPath("Canvas/Restart")->setActive(true);
    r.frames(1);
    EXPECT_EQ(r.text("Canvas/Restart/Title"), "ブラムコがやられた！");
    // The language is stored by name, apart from the numeric index under "_Dropdown".
    EXPECT_EQ(r.w().store().getString("___APPLICATION_LANGUAGE___"), "Japanese");
}

TEST(LanguageChoice, TheGamepadStepsThroughTheLanguagesWhileThePauseMenuIsOpen) {
    testing_support::TempDir prefs;
    GameRun r(prefs);
    r.frames(5);
    // One full press: a frame with the button down and a frame with it up, so that two calls count
    // as two presses.
    auto pressX = [&] {
        std::string error;
        auto* in = r.w().subsystem<engine::input::Input>();
        ASSERT_TRUE(in->feedScripted("button", {{"button", "PadX"}, {"down", true}}, "", error)) << error;
        r.frames(1);
        ASSERT_TRUE(in->feedScripted("button", {{"button", "PadX"}, {"down", false}}, "", error)) << error;
        r.frames(1);
    };
    pressX();  // closed: the gun's button, not the menu's
    EXPECT_EQ(r.w().store().getInt("_Dropdown"), 0);
    r.openPause();
    pressX();
    pressX();
    // Two presses step from 0 (English) over 1 (French) to 2 (Spanish). The press made while the
    // menu was closed must not count, or this would be 3.
    EXPECT_EQ(r.w().store().getInt("_Dropdown"), 2);
    EXPECT_EQ(r.text("Canvas/PausePanel/Title"), "Pausa");
    // The title alone would not settle it, since "Pausa" is Italian as well; the label names the
    // language.
    EXPECT_EQ(r.text("Canvas/PausePanel/LanguagePanel/Languages/Label"), "Español");
}
