// Both levels played through headless from the start to the exit, as a first-time player would: with
// the keyboard, with a gamepad, and with the on-screen controls alone (no double jump there), shooting
// what stands in the way and taking every paper, with nothing going wrong in the log; the exit's moment
// loads the next scene.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/flow/LevelExit.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::Player;

namespace {

const char* const kPlatform = "PlatformRail/Platform";
const Hands kAllHands[] = {Hands::Keyboard, Hands::Pad, Hands::Fingers};
// Game seconds of play from the start to the first checkpoint, between two, and from the last to the exit.
constexpr float kMostSecondsBetweenCheckpoints = 30;

float xOf(Level& l, const char* path) { return l.w().findPath(path)->transform().position().x; }
bool movingRight(Level& l, const char* path) {
    return l.w().findPath(path)->getComponent<bramko::Platform>()->moveRight;
}

// The first level's route: the steps and the ledge, the spikes, the moving platform, the stairs, and
// then its enemies one kind at a time before the mix at the depot.
void playScene1(Level& l, Player& p) {
    p.frames(5);
    ASSERT_TRUE(p.stopAt(21.6f, {10.2f, 19.3f}));
    ASSERT_TRUE(p.stopAt(27.2f, {21.8f}));  // one jump from the step lands on the ledge
    EXPECT_TRUE(l.paperTaken("Paper 1"));
    ASSERT_TRUE(p.stopAt(60.2f, {29.2f, 42.2f, 53.0f}));
    p.waitFor(
        [&] { return movingRight(l, kPlatform) && xOf(l, kPlatform) > 67.0f && xOf(l, kPlatform) < 67.4f; });
    ASSERT_TRUE(p.stopAt(71.0f, {60.2f}));
    p.waitFor([&] { return movingRight(l, kPlatform) && xOf(l, kPlatform) > 72.2f; });
    ASSERT_TRUE(p.stopAt(86.0f, {0.0f, 83.6f}));
    ASSERT_TRUE(p.stopAt(92.0f, {86.2f}));
    p.jump();
    ASSERT_TRUE(p.stopAt(92.0f));
    EXPECT_TRUE(l.paperTaken("Paper 2"));
    ASSERT_TRUE(p.stopAt(129.0f, {96.0f, 108.0f, 124.0f}));
    ASSERT_TRUE(p.playTo(240.0f, {139.0f, 175.5f, 196.3f}))
        << "stuck at " << l.heroAt().x << ", " << l.heroAt().y << " with " << l.hp() << " hit points";
    EXPECT_TRUE(l.paperTaken("Paper 3"));
    EXPECT_TRUE(l.paperTaken("Paper 4"));
}

// The second level's route: every kind one at a time, then the mix before the exit.
void playScene2(Level& l, Player& p) {
    p.frames(5);
    ASSERT_TRUE(p.playTo(300.0f, {20.5f, 42.5f, 66.5f, 94.5f, 118.0f, 139.5f, 202.0f, 214.5f, 226.3f}))
        << "stuck at " << l.heroAt().x << ", " << l.heroAt().y << " with " << l.hp() << " hit points";
    for (const char* paper : {"Paper 1", "Paper 2", "Paper 3", "Paper 4", "Paper 5", "Paper 6"})
        EXPECT_TRUE(l.paperTaken(paper)) << paper;
}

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
