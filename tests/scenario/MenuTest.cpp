// The main menu and the level entries, played through the menu's own buttons: continue with and
// without a stored level, new game through the intro, the keyboard, pad and touch focus with the
// buttons' looks, hardcore, and what each entry scene does to the store.
#include <gtest/gtest.h>

#include "engine/core/Store.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/ui/Toggle.h"
#include "game/flow/ButtonLook.h"
#include "game/flow/LoadFlyLevel.h"
#include "game/flow/MenuFocus.h"
#include "game/flow/My_ChangeScene.h"
#include "tests/scenario/MenuRun.h"

using namespace engine;
using bramko::ButtonLook;
using scenario::Level;
using scenario::MenuHands;

namespace {

// Fills the five keys with values that can be told apart, so that a test can see which of them an
// entry scene removes: the loader of a level clears all five, while the intro clears X and Y and
// keeps D.
void storeCheckpoint(Store& s) {
    s.setFloat("X", 40);
    s.setFloat("Y", 2);
    s.setString("D", "1=2");
    s.setString("O", "3=4");
    s.setString("G", "5=6");
}

// Gives the look as the last frame left it, so input has to be followed by a frame before asking.
// The path must lead to an object with a ButtonLook.
ButtonLook::State lookOf(Level& l, const char* path) {
    return l.w().findPath(path)->getComponent<ButtonLook>()->state();
}

}  // namespace

TEST(Menu, ContinueWithoutAStoredLevelStaysInTheMenu) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(2);
    hands.click("Canvas/MainPanel/Continue");
    // Half a second, far more than the five frames within which the next test expects its load, so
    // a load started by mistake would show.
    l.frames(30);
    EXPECT_EQ(l.w().activeScene().name, "(0) Menu");
}

TEST(Menu, ContinueLoadsTheStoredEntryWhichStartsItsLevelFromTheBeginning) {
    Level l("(0) Menu");
    MenuHands hands{l};
    Store& s = l.w().store();
    // What is stored is the name of the loader scene, not of the level. Continue loads that scene,
    // and the scene then moves on to "(7) Scene2" by itself.
    s.setString("Level", "Load (7) Scene2");
    storeCheckpoint(s);
    l.frames(2);
    hands.click("Canvas/MainPanel/Continue");
    ASSERT_TRUE(hands.until("Load (7) Scene2", 5));
    ASSERT_TRUE(hands.until("(7) Scene2", 5)) << "the loader loads its level at once";
    // The loader's name stays stored, so the same level can be continued again later.
    EXPECT_EQ(s.getString("Level"), "Load (7) Scene2");
    for (const char* k : {"X", "Y", "D", "O", "G"}) EXPECT_FALSE(s.hasKey(k)) << k;
    l.frames(2);
    // The checkpoint above put 40 in X; a hero at 4 shows that it was dropped before he was
    // placed.
    EXPECT_NEAR(l.heroAt().x, 4, 0.01) << "at the level's start";
}

TEST(Menu, NewGamePlaysTheIntroWithItsCaptionsThenTheFirstLevel) {
    Level l("(0) Menu");
    MenuHands hands{l};
    Store& s = l.w().store();
    storeCheckpoint(s);
    l.frames(2);
    hands.click("Canvas/MainPanel/New game");
    ASSERT_TRUE(hands.until("(1) Intro", 5));
    l.frames(2);
    // The intro stores itself as the level to continue.
    EXPECT_EQ(s.getString("Level"), "(1) Intro");
    EXPECT_FALSE(s.hasKey("X"));
    EXPECT_FALSE(s.hasKey("Y"));
    EXPECT_EQ(s.getString("D"), "1=2") << "an intro leaves the flying level's objects";
    auto* video = l.w().findPath("Video")->getComponent<platform::VideoPlayer>();
    EXPECT_TRUE(video->isPlaying());
    EXPECT_FALSE(l.w().findPath("Canvas/Loading")->activeSelf()) << "hidden while the video plays";
    GameObject* first = l.w().findPath("Canvas/Caption1");
    GameObject* second = l.w().findPath("Canvas/Caption2");
    l.frames(60);  // 1 s
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // With the frames above this is about 6 s into the intro, past the change of captions but
    // before the video's end at 8 s.
    l.frames(300);  // 6 s
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(l.w().findPath("Main Camera") != nullptr, true);
    // The video ends at 8 s; the next check (every second) and 0.2 s later the level.
    ASSERT_TRUE(hands.until("Scene1", 4 * 60));
    // Guards against leaving early: 480 frames are the video's 8 s. The wait above allows up to
    // about 10 s, which covers the end at 8 s, up to a second until the next check, and the last
    // 0.2 s.
    EXPECT_GT(l.w().time().frameCount, 8 * 60);
}

TEST(Menu, TheIntroCanBeSkippedByKeyPadOrItsButton) {
    // Each way needs a fresh level, since the one before it has ended in "Scene1".
    for (int way = 0; way < 3; ++way) {
        Level l("(1) Intro");
        MenuHands hands{l};
        // Half a second in, with at most another half second of waiting below, the 8 s video is
        // far from over, so the change of scene can come only from the skip.
        l.frames(30);
        if (way == 0) hands.tapKey("Return");
        if (way == 1) hands.tapPad("PadB");
        if (way == 2) hands.touch("Canvas/Skip");
        EXPECT_TRUE(l.w().findPath("Video")->getComponent<bramko::My_ChangeScene>()->loading()) << way;
        EXPECT_TRUE(l.w().findPath("Canvas/Loading")->activeSelf()) << way;
        EXPECT_TRUE(hands.until("Scene1", 30)) << "skipped, the level loads 0.2 s later (way " << way << ")";
    }
}

TEST(Menu, ArrowsMoveAVisibleFocusAndEnterPressesIt) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(2);
    auto* focus = l.w().findPath("Canvas/MainPanel")->getComponent<bramko::MenuFocus>();
    EXPECT_FALSE(focus->engaged()) << "no focus until a key is used";
    hands.tapKey("DownArrow");
    // Fatal, because focused() is dereferenced next.
    ASSERT_TRUE(focus->engaged());
    EXPECT_EQ(&focus->focused()->gameObject(), l.w().findPath("Canvas/MainPanel/New game"));
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/New game"), ButtonLook::State::Focus);
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/Settings"), ButtonLook::State::Normal);
    hands.tapKey("DownArrow");
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/Settings"), ButtonLook::State::Focus);
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/New game"), ButtonLook::State::Normal);
    // Enter opens the settings, whose own focus takes over; Escape closes them again.
    l.key("Return", true);
    l.frames(1);
    l.key("Return", false);
    // No frame has run since the release, so this is still the look from the frame in which the
    // key was down. The window is looked for one frame later.
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/Settings"), ButtonLook::State::Pressed);
    l.frames(1);
    GameObject* window = l.w().findPath("Canvas/SettingsPanel/Window");
    ASSERT_TRUE(window->activeSelf());
    hands.tapKey("DownArrow");
    auto* inner = window->getComponent<bramko::MenuFocus>();
    ASSERT_TRUE(inner->engaged());
    // Each panel has a MenuFocus of its own, and hasTheFocus() tells which of them is being
    // worked. Opening the settings takes it from the main panel, and closing them gives it back.
    EXPECT_FALSE(focus->hasTheFocus());
    hands.tapKey("Escape");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(focus->hasTheFocus());
    // Up from the top wraps to the bottom: Exit.
    hands.tapKey("UpArrow");
    hands.tapKey("UpArrow");
    hands.tapKey("UpArrow");
    // The focus was on Settings when the window opened; three steps up carry it past the top to
    // the last button.
    EXPECT_EQ(&focus->focused()->gameObject(), l.w().findPath("Canvas/MainPanel/Exit"));
    hands.tapKey("Return");
    // Exit just raises a request on the world, which lives on and can still be asked.
    EXPECT_TRUE(l.w().quitRequested());
}

TEST(Menu, ThePadAloneStartsANewGame) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(2);
    hands.tapPad("PadDown");  // shows the focus on "New game"
    // One press down is enough, because the first only shows the focus; a second would have moved
    // it on to Settings.
    hands.tapPad("PadA");
    EXPECT_TRUE(hands.until("(1) Intro", 5));
}

TEST(Menu, TouchAloneStartsANewGameAndTheMouseShowsHoverAndPress) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(2);
    auto* ui = l.w().subsystem<ui::UiSystem>();
    // The layout is brought up to date first, so that the rectangle read below is where the button
    // really is.
    ui->updateLayout();
    Rect r;
    ASSERT_TRUE(ui->screenRectOf(*l.w().findPath("Canvas/MainPanel/Links"), r));
    // The rectangle and the mouse count height from opposite edges of the 720 pixel screen: a
    // centre at 100 in one is 620 in the other.
    float x = r.x + r.width / 2, y = 720 - (r.y + r.height / 2);
    hands.feed("mouse", {{"mouse", {{"x", x}, {"y", y}}}});
    l.frames(1);
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/Links"), ButtonLook::State::Hover);
    hands.feed("mouse", {{"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", true}}}});
    l.frames(1);
    EXPECT_EQ(lookOf(l, "Canvas/MainPanel/Links"), ButtonLook::State::Pressed);
    // The mouse button is still held down on Links here, and the touch has to work all the same.
    hands.touch("Canvas/MainPanel/New game");
    EXPECT_TRUE(hands.until("(1) Intro", 5));
}

TEST(Menu, TheHardcoreToggleIsStoredAndForgetsTheLevelToContinue) {
    Level l("(0) Menu");
    MenuHands hands{l};
    Store& s = l.w().store();
    // A level is stored beforehand so that its removal by the toggle can be seen.
    s.setString("Level", "(1) Intro");
    l.frames(2);
    auto* toggle = l.w().findPath("Canvas/MainPanel/Hardcore")->getComponent<ui::Toggle>();
    EXPECT_FALSE(toggle->isOn()) << "off on a fresh install";
    hands.click("Canvas/MainPanel/Hardcore");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(s.getInt("Hardcore"), 1);
    EXPECT_FALSE(s.hasKey("Level"));
    // The menu shows it again next time, and switching it off forgets the level too.
    std::string error;
    ASSERT_TRUE(l.w().loadSceneNow("(0) Menu", &error)) << error;
    s.setString("Level", "(1) Intro");
    l.frames(2);
    // Looked up again because the scene was loaded anew and the earlier pointer belongs to the old
    // one. The store outlives the load, so its reference stays good.
    toggle = l.w().findPath("Canvas/MainPanel/Hardcore")->getComponent<ui::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The level was stored again after the load. Setting the toggle from the stored state must not
    // run what a click runs, or the key would be gone by now.
    EXPECT_TRUE(s.hasKey("Level")) << "showing the stored state is no choice";
    hands.click("Canvas/MainPanel/Hardcore");
    EXPECT_EQ(s.getInt("Hardcore"), 0);
    EXPECT_FALSE(s.hasKey("Level"));
}

TEST(LevelEntry, TheFlyLevelEntranceLeavesTheStoreAlone) {
    Level l("Scene1");
    Store& s = l.w().store();
    s.setString("Level", "(1) Intro");
    s.setFloat("X", 4);
    s.setFloat("Y", 5);
    l.frames(5);
    GameObject& gate = l.w().createObject("FlyGate");
    // Placed right on the hero, so that the trigger touches him without any walking.
    gate.transform().setPosition(l.heroAt());
    auto* box = static_cast<physics::BoxCollider*>(l.w().addComponent(gate, "BoxCollider"));
    box->setSize({2, 2});
    box->setTrigger(true);
    auto* fly = static_cast<bramko::LoadFlyLevel*>(l.w().addComponent(gate, "LoadFlyLevel"));
    fly->scene_name = "(7) Scene2";
    MenuHands hands{l};
    ASSERT_TRUE(hands.until("(7) Scene2", 10));
    // Unlike the loader scene, which clears the checkpoint, this entrance must leave both the
    // level to continue and the position as they were.
    EXPECT_EQ(s.getString("Level"), "(1) Intro");
    EXPECT_FLOAT_EQ(s.getFloat("X"), 4);
    EXPECT_FLOAT_EQ(s.getFloat("Y"), 5);
}

TEST(LevelEntry, TheIntroPlaysTheEnglishVideoMutedAndLeavesTheCursorAloneInSpecialMode) {
    Level l("(1) Intro");
    // The language as the player chose it: the list's index, which every scene puts back at its load.
    l.w().store().setInt("_Dropdown", 0);  // English
    l.w().store().setInt("Special", 1);
    auto* p = platform::Platform::of(l.w());
    // Shown by hand after the first load, so that a scene hiding the cursor could be told from one
    // leaving it alone.
    p->setCursorVisible(true);
    std::string error;
    // Level has already loaded the intro once, before these settings were stored, so it is loaded
    // again to start with them.
    ASSERT_TRUE(l.w().loadSceneNow("(1) Intro", &error)) << error;
    l.frames(2);
    auto* video = l.w().findPath("Video")->getComponent<platform::VideoPlayer>();
    EXPECT_TRUE(video->muted()) << "the English video's own sound is off";
    EXPECT_TRUE(p->cursorVisible()) << "left as it was";
    // Without "Special" the intro hides the cursor (its unhide_mouse is off).
    l.w().store().setInt("Special", 0);
    l.w().store().setInt("_Dropdown", 4);  // German
    ASSERT_TRUE(l.w().loadSceneNow("(1) Intro", &error)) << error;
    l.frames(2);
    EXPECT_FALSE(p->cursorVisible());
    EXPECT_FALSE(l.w().findPath("Video")->getComponent<platform::VideoPlayer>()->muted());
}

TEST(Menu, TheLeftStickStepsTheFocusUpIsUpAndTheRightStickHandsOverToThePointer) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(2);
    auto* focus = l.w().findPath("Canvas/MainPanel")->getComponent<bramko::MenuFocus>();
    // Pushes the stick and lets it return to the middle, with a frame for each, so that every
    // flick starts from rest and counts as one step.
    auto flick = [&](const char* stick, float value) {
        hands.feed("axis", {{"axis", stick}, {"value", value}});
        l.frames(1);
        hands.feed("axis", {{"axis", stick}, {"value", 0}});
        l.frames(1);
    };
    flick("LeftY", -1);  // shows the focus
    ASSERT_TRUE(focus->engaged());
    // The focus goes from New game to Settings and back: -1 is down and 1 is up on this axis.
    flick("LeftY", -1);  // down
    EXPECT_EQ(&focus->focused()->gameObject(), l.w().findPath("Canvas/MainPanel/Settings"));
    flick("LeftY", 1);  // up
    EXPECT_EQ(&focus->focused()->gameObject(), l.w().findPath("Canvas/MainPanel/New game"));
    flick("RightX", 1);
    EXPECT_FALSE(focus->engaged()) << "the right stick moves the pointer, not the focus";
}
