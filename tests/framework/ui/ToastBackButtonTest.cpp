/*
 * Checks where a toast sits and when it goes, and the rule that a back action needs two presses
 * within one time window. Back puts one BackButtonManager in each scene, set up by the scene's
 * name, and press() sends a scripted Escape through the input module. The tests then read the
 * outcome from the toast, the click count, the active scene and the quit request.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/ui/BackButtonManager.h"
#include "game/framework/ui/Toast.h"
#include "tests/framework/ui/ServiceWorld.h"

using fwtest::ServiceWorld;
using OrvexEngine::BackAction;
using OrvexEngine::BackButtonManager;
using OrvexEngine::Toast;
using Pos = OrvexEngine::Toast::Position;

namespace {

struct Back : ServiceWorld {
    // "One" is the menu (press again to quit), "Two" a level with no back action, "Three" asks
    // twice before going to "One".
    Back() {
        build = [](engine::World& w, engine::Scene& into, const std::string& name) {
            engine::GameObject& o = w.createObjectDeferred("Back " + name, nullptr, &into);
            auto* m = o.addComponent<BackButtonManager>();
            if (name == "One") m->onBack = BackAction::Exit;
            if (name == "Three") {
                m->onBack = BackAction::LoadLevel;
                m->level = OrvexEngine::Scene("One");
                m->message = "Press again for the menu";
            }
        };
    }
    // Down and up each get a frame of their own, so the key is released before the next call and
    // counts as a new press. One call takes 0.04 s.
    void press() {
        feed("key", {{"key", "Escape"}, {"down", true}});
        frames(1);
        feed("key", {{"key", "Escape"}, {"down", false}});
        frames(1);
    }
};

}  // namespace

TEST(Toast, SitsAtEachOfTheNinePlaces) {
    struct Case {
        Pos p;
        float x, y;
    };
    // A 300 × 40 box on a 1920 × 1080 screen.
    for (Case c : {Case{Pos::TopLeft, 0, 0}, Case{Pos::TopRight, 1620, 0}, Case{Pos::TopCenter, 810, 0},
                   Case{Pos::BottomLeft, 0, 1040}, Case{Pos::BottomRight, 1620, 1040},
                   Case{Pos::BottomCenter, 810, 1040}, Case{Pos::Center, 810, 520},
                   Case{Pos::CenterLeft, 0, 520}, Case{Pos::CenterRight, 1620, 520}}) {
        // Far edges subtract the box: 1920 - 300 = 1620 and 1080 - 40 = 1040. Centres subtract
        // half the box from half the screen: 960 - 150 = 810 and 540 - 20 = 520. In the odd case
        // below, 1281 halves to 640, and 640 - 50 = 590, not 590.5.
        engine::Vec2 at = Toast::Place(c.p, 1920, 1080, 300, 40);
        EXPECT_FLOAT_EQ(at.x, c.x) << int(c.p);
        EXPECT_FLOAT_EQ(at.y, c.y) << int(c.p);
    }
    // Odd sizes halve in whole pixels first.
    EXPECT_FLOAT_EQ(Toast::Place(Pos::Center, 1281, 721, 100, 20).x, 590);
}

TEST(Toast, IsDrawnInTheGuiPassAndAnEarlierHideEndsALaterMessage) {
    ServiceWorld t;
    Toast::MakeText("A");
    // The rectangle is read only after a frame has run, because it is filled in when the toast is
    // drawn.
    t.frames(1);
    EXPECT_TRUE(Toast::IsShowing());
    Toast* toast = Toast::Instance();
    EXPECT_GT(toast->position.width, 0);
    EXPECT_FLOAT_EQ(toast->position.y, 720 - toast->position.height);  // bottom centre, drawn
    t.seconds(2);
    // B asks for 5 s but gets about 1.1 s: the hide set by A is not cancelled and clears whatever
    // text is up at that moment.
    Toast::MakeText("B", 5, Pos::TopLeft);
    t.seconds(0.9);
    EXPECT_EQ(toast->text, "B");
    t.seconds(0.2);  // A's hide, 3 s after A
    EXPECT_FALSE(Toast::IsShowing());
    EXPECT_EQ(toast->text, "");
}

TEST(BackButton, InTheMenuTheFirstPressHintsAndTheSecondQuits) {
    Back t;
    t.load("One");
    t.press();
    EXPECT_EQ(BackButtonManager::GetClickCount(), 1);
    EXPECT_TRUE(Toast::IsShowing());
    EXPECT_EQ(Toast::Instance()->text, BackButtonManager::kExitHint);
    EXPECT_FALSE(t.w().quitRequested());
    // The second press comes little more than 1 s after the load, well inside the first window.
    t.seconds(1);
    t.press();
    EXPECT_TRUE(t.w().quitRequested());
}

TEST(BackButton, PressesThatStraddleTheEndOfAWindowGiveTwoHintsAndNoQuit) {
    Back t;
    t.load("One");
    // Windows run from the scene's start, not from the first press. These presses are only about 1
    // s apart, yet the window ends between them at 5 s.
    t.seconds(4.5);
    t.press();
    t.seconds(1);  // the window of 5 s has ended
    t.press();
    // The end of the window cleared the first press, so the second counts as 1 again and only
    // hints.
    EXPECT_EQ(BackButtonManager::GetClickCount(), 1);
    EXPECT_FALSE(t.w().quitRequested());
}

TEST(BackButton, TheMenusActionStaysInTheMenuAndAnotherSceneGoesToItsSceneOnTheSecondPress) {
    Back t;
    t.load("One");
    t.w().loadScene("Two");  // a level: the back key belongs to its pause menu
    // loadScene only asks for the change; a frame has to run before the new scene is active.
    t.frames(1);
    t.press();
    t.press();
    EXPECT_FALSE(t.w().quitRequested());
    EXPECT_FALSE(Toast::IsShowing());
    // Just the manager of "Two" is left, so the menu's Exit action did not follow into the level.
    EXPECT_EQ(t.w().findAll<BackButtonManager>().size(), 1u);

    t.w().loadScene("Three");
    t.frames(1);
    t.press();
    EXPECT_EQ(Toast::Instance()->text, "Press again for the menu");
    EXPECT_EQ(t.w().activeScene().name, "Three");
    t.press();
    t.frames(1);
    EXPECT_EQ(t.w().activeScene().name, "One");
    EXPECT_FALSE(Toast::IsShowing());
    // Going to another scene clears both the message and the count, so the menu needs two new
    // presses to quit.
    EXPECT_EQ(BackButtonManager::GetClickCount(), 0);
}
