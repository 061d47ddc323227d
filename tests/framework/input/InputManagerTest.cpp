/*
 * Feeds key, touch and mouse events to a headless world and checks which of the input manager's
 * five static events are raised, and in what order. The fixture subscribes one letter per event
 * and gathers them in a log, so a test sends input, lets frames run and compares the log with a
 * short string. Screen touches come ahead of the direction they belong to, which is why the
 * expected strings start with S.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "game/framework/input/InputManager.h"
#include "tests/framework/ui/ServiceWorld.h"

using fwtest::ServiceWorld;
using OrvexEngine::InputManager;
using OrvexEngine::MobileInput;

namespace {

// Writes down every event in order: S screen, L R U D the directions.
struct Heard : ServiceWorld {
    std::string log;
    std::vector<int> ids;
    InputManager* m = InputManager::Instance();
    Heard() {
        // The order of this list must match the indexes in the destructor, since an id is removed
        // from the event at the same position.
        ids = {InputManager::OnTouchScreen.Add([this] { log += 'S'; }),
               InputManager::OnTouchLeft.Add([this] { log += 'L'; }),
               InputManager::OnTouchRight.Add([this] { log += 'R'; }),
               InputManager::OnTouchUp.Add([this] { log += 'U'; }),
               InputManager::OnTouchDown.Add([this] { log += 'D'; })};
    }
    ~Heard() {
        // The events are static: their subscribers take themselves off.
        InputManager::OnTouchScreen.Remove(ids[0]);
        InputManager::OnTouchLeft.Remove(ids[1]);
        InputManager::OnTouchRight.Remove(ids[2]);
        InputManager::OnTouchUp.Remove(ids[3]);
        InputManager::OnTouchDown.Remove(ids[4]);
    }
    // Runs no frame itself, unlike touch and drag, so a test can put several keys into one frame.
    void key(const char* name, bool down) { feed("key", {{"key", name}, {"down", down}}); }
    void touch(const char* phase, float x, float y) {
        feed("touch", {{"touch", {{"id", 0}, {"phase", phase}, {"x", x}, {"y", y}}}});
        frames(1);
    }
    // Presses at the first point and releases at the second, a frame for each and no move between
    // them. With equal points it is a click.
    void drag(float x0, float y0, float x1, float y1) {
        feed("mouse", {{"mouse", {{"x", x0}, {"y", y0}, {"button", 0}, {"down", true}}}});
        frames(1);
        feed("mouse", {{"mouse", {{"x", x1}, {"y", y1}, {"button", 0}, {"down", false}}}});
        frames(1);
    }
};

}  // namespace

TEST(InputManager, TheSwipeThresholdIsAFifthOfTheScreenHeightInWholePixels) {
    EXPECT_FLOAT_EQ(InputManager::DragDistanceFor(1080), 216);
    // 1001 / 5 is 200.2, cut to 200.
    EXPECT_FLOAT_EQ(InputManager::DragDistanceFor(1001), 200);
    Heard h;
    EXPECT_FLOAT_EQ(h.m->dragDistance, 144);  // the 720 pixels of the headless screen
}

TEST(InputManager, ArrowKeysGiveOneDirectionAFrameAfterAScreenTouchAndAClickOnlyTheTouch) {
    Heard h;
    h.key("LeftArrow", true);
    // Both keys go down before the frame runs: the left arrow wins and the up arrow is not
    // reported.
    h.key("UpArrow", true);
    h.frames(1);
    EXPECT_EQ(h.log, "SL");
    for (const char* k : {"LeftArrow", "UpArrow"}) h.key(k, false);
    h.frames(1);
    for (auto [key, letter] : {std::pair{"RightArrow", 'R'}, {"UpArrow", 'U'}, {"DownArrow", 'D'}}) {
        h.log.clear();
        h.key(key, true);
        h.frames(1);
        h.key(key, false);
        h.frames(1);
        EXPECT_EQ(h.log, std::string("S") + letter) << key;
    }
    h.log.clear();
    h.drag(10, 10, 10, 10);
    EXPECT_EQ(h.log, "S");
}

TEST(InputManager, SwipesAreClassifiedByTheirLongerSideAndEqualSidesCountAsVertical) {
    struct Case {
        float dx, dy;
        const char* heard;
    };
    // With a threshold of 216, a side of 300 is a swipe and one of 100 is not. For 300, -300 the
    // sides are equal, so the vertical one decides and its negative sign means down.
    for (Case c : {Case{300, 10, "SR"}, Case{-300, 10, "SL"}, Case{10, 300, "SU"}, Case{300, -300, "SD"},
                   Case{100, -100, ""}}) {
        Heard h;
        h.m->mobileInput = MobileInput::SWIP;
        h.m->dragDistance = 216;
        h.touch("began", 500, 500);
        h.touch("moved", 500 + c.dx / 2, 500 + c.dy / 2);
        h.touch("ended", 500 + c.dx, 500 + c.dy);
        // The finger also works the mouse: one screen touch for its press, then the swipe's own.
        std::string expected = std::string("S") + c.heard;
        EXPECT_EQ(h.log, expected) << c.dx << "," << c.dy;
        EXPECT_EQ(h.m->touchPositions.size(), 1u);
    }
}

TEST(InputManager, AMouseDragIsASwipeOnTheDesktop) {
    Heard h;
    h.m->mobileInput = MobileInput::SWIP;
    // The drag covers -500 by 20, well past the 144 of this screen, so it goes left.
    h.drag(800, 300, 300, 320);
    EXPECT_EQ(h.log, "SSL");
}

TEST(InputManager, TapsGoByTheScreensHalvesAndTheOrientation) {
    Heard h;
    h.touch("began", 100, 300);
    h.touch("ended", 100, 300);
    EXPECT_EQ(h.log, "SSL");  // landscape: the left half is left
    h.log.clear();
    // In portrait the same left-hand tap means down, and one on the right means up.
    engine::platform::Platform::of(h.w())->setOrientation(engine::platform::Orientation::Portrait);
    h.touch("began", 100, 300);
    h.touch("ended", 100, 300);
    h.touch("began", 1000, 300);
    h.touch("ended", 1000, 300);
    EXPECT_EQ(h.log, "SSDSSU");
}

TEST(InputManager, BlockedInputRaisesNothing) {
    Heard h;
    h.m->OnGameEnded();
    h.key("LeftArrow", true);
    h.touch("began", 100, 300);
    h.drag(10, 10, 10, 10);
    EXPECT_EQ(h.log, "");
    h.m->OnGameStarted();
    // The key is still held from the blocked part, so it is released for a frame first; the next
    // press is then a new one.
    h.key("LeftArrow", false);
    h.frames(1);
    h.key("LeftArrow", true);
    h.frames(1);
    EXPECT_EQ(h.log, "SL");
}
