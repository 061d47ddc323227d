// The second boss beaten headless from the arena's start, as a player would: with the keyboard, a
// gamepad or the on-screen controls he runs in past the checkpoint, waits out of the boss's reach,
// dashes in to shoot it point-blank whenever it can be hit and backs off again, then walks through the
// opened barrier into the exit, which loads the next level. Nothing in the log goes wrong.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/scenario/Boss2Route.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::playBoss2Arena;
using scenario::Player;

class Boss2Playthrough : public testing::TestWithParam<Hands> {};

TEST_P(Boss2Playthrough, TheBossIsBeatenAndTheExitLeadsToScene2) {
    log::Capture logged;
    Level l(scenario::kBoss2Arena);
    Player p{l, GetParam()};
    playBoss2Arena(l, p);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(p.lowestHp, 0);
    EXPECT_LE(p.highest, l.viewTop() + 0.1f) << "the hero stays below the view's top";
    ASSERT_TRUE(p.finishInto("(7) Scene2"));
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, Boss2Playthrough,
                         testing::Values(Hands::Keyboard, Hands::Pad, Hands::Fingers),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
