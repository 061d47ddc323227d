// Both levels played through headless from the start to the exit, as a first-time player would: with
// the keyboard, with a gamepad, and with the on-screen controls alone (no double jump there), shooting
// what stands in the way and taking every paper, with nothing going wrong in the log; the exit's moment
// loads the next scene.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/flow/LevelExit.h"
#include "tests/scenario/LevelRun.h"
#include "tests/scenario/Routes.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::Player;
using scenario::playScene1;
using scenario::playScene2;

namespace {

const Hands kAllHands[] = {Hands::Keyboard, Hands::Pad, Hands::Fingers};
// Game seconds of play from the start to the first checkpoint, between two, and from the last to the exit.
constexpr float kMostSecondsBetweenCheckpoints = 30;

// What every playthrough asks of its route, whatever the hands.
void expectFairRoute(Level& l, const Player& p) {
    EXPECT_GT(p.lowestHp, 0) << "the route takes no fatal hit";
    EXPECT_GT(p.shots, 0) << "the enemies stand in his way";
    EXPECT_LE(p.highest, l.viewTop() + 0.1f) << "the hero stays below the view's top";
    EXPECT_LE(p.longestWithoutCheckpoint(), kMostSecondsBetweenCheckpoints);
}

}  // namespace

// One run per kind of hands, each its own test so that they run side by side.
class Playthrough : public testing::TestWithParam<Hands> {};

TEST_P(Playthrough, Scene1FromItsStartThroughItsExitLoadsScene2) {
    log::Capture logged;
    Level l("Scene1");
    Player p{l, GetParam()};
    playScene1(l, p);
    expectFairRoute(l, p);
    ASSERT_TRUE(p.finishInto("(6) Boss2Arena"));
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
    l.frames(2);
    EXPECT_NEAR(l.heroAt().x, 4, 0.01) << "the next level starts at its start, not at a checkpoint";
    EXPECT_EQ(l.hp(), 8);
}

TEST_P(Playthrough, Scene2FromItsStartThroughItsExit) {
    log::Capture logged;
    Level l("(7) Scene2");
    Player p{l, GetParam()};
    playScene2(l, p);
    expectFairRoute(l, p);
    ASSERT_TRUE(p.finishInto("(8) BossWalkArena"));
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, Playthrough, testing::ValuesIn(kAllHands),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
