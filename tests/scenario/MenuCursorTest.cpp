// The pad's pointer in the menus: the right stick moves the pointer in steps, A clicks where it stands
// (at most once a second), and the pad hints show once the stick is used.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/flow/My_JoyStick_Mouse.h"
#include "tests/scenario/MenuRun.h"

using namespace engine;
using scenario::Level;
using scenario::MenuHands;

namespace {

platform::CursorPoint pointer(Level& l) { return platform::Platform::of(l.w())->cursorPosition(); }
void stick(MenuHands& h, float x, float y) {
    h.feed("axis", {{"axis", "RightX"}, {"value", x}});
    h.feed("axis", {{"axis", "RightY"}, {"value", y}});
}

}  // namespace

TEST(MenuCursor, StartsCentredAndStepsWithTheStick) {
    Level l("(0) Menu");
    platform::Platform::of(l.w())->setResolution(1920, 1080, false);
    MenuHands hands{l};
    l.frames(1);
    EXPECT_EQ(pointer(l), (platform::CursorPoint{960, 540}));
    EXPECT_FALSE(l.w().findPath("Canvas/PadHints/Stick")->activeSelf());
    l.frames(30);
    EXPECT_EQ(pointer(l), (platform::CursorPoint{960, 540})) << "no stick, no move";
    stick(hands, 1, 1);
    l.frames(1);
    EXPECT_EQ(pointer(l), (platform::CursorPoint{978, 522}));
    auto* cursor = l.w().findPath("Menus")->getComponent<bramko::My_JoyStick_Mouse>();
    EXPECT_EQ(cursor->mousePos_X, 978);
    EXPECT_EQ(cursor->mousePos_Y, 522);
    EXPECT_TRUE(l.w().findPath("Canvas/PadHints/Stick")->activeSelf());
    EXPECT_TRUE(l.w().findPath("Canvas/PadHints/Options")->activeSelf());
}

TEST(MenuCursor, ThePadMovesThePointerOntoNewGameAndClicksIt) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(1);
    // From the middle (640, 360) to the button at about (970, 320): 18 steps right, 2 up.
    stick(hands, 1, 0);
    l.frames(18);
    stick(hands, 0, 1);
    l.frames(2);
    stick(hands, 0, 0);
    l.frames(1);
    EXPECT_EQ(pointer(l), (platform::CursorPoint{640 + 18 * 18, 360 - 2 * 18}));
    hands.tapPad("PadA");
    EXPECT_TRUE(hands.until("(1) Intro", 5));
}

TEST(MenuCursor, HoldingAClicksAtMostOnceASecond) {
    Level l("(0) Menu");
    MenuHands hands{l};
    l.frames(1);
    int clicks = 0;
    // Count the presses the pointer makes by watching the mouse button of the input.
    hands.feed("button", {{"button", "PadA"}, {"down", true}});
    auto* in = l.w().subsystem<input::Input>();
    for (int f = 0; f < 150; ++f) {
        l.frames(1);
        clicks += in->realMouseButtonDown(0) ? 1 : 0;
    }
    EXPECT_EQ(clicks, 1) << "the press went down once";
    // Pressed again and again (a tap a frame), 2.5 s give three clicks: at 0, 1 and 2 s.
    hands.feed("button", {{"button", "PadA"}, {"down", false}});
    l.frames(1);
    clicks = 0;
    for (int f = 0; f < 150; ++f) {
        hands.feed("button", {{"button", "PadA"}, {"down", f % 2 == 0}});
        l.frames(1);
        clicks += in->realMouseButtonDown(0) ? 1 : 0;
    }
    EXPECT_EQ(clicks, 3);
}
