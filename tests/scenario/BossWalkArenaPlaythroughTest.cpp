// The walking boss's arena beaten headless as a player would, with the keyboard, a gamepad and the
// on-screen controls: in through the open gate, the lasers close behind him when the boss comes into
// view, he lures the boss down from its stage, walks up to just beyond the sword's reach and shoots
// until it falls; the lasers open and the exit beyond them loads the next scene. Nothing in the log
// says error.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/scenario/BossWalkArena.h"

using namespace engine;
using scenario::Hands;

namespace {

// Horizontal gap (units, centre to centre) the hero keeps to the boss while he shoots: his shots reach
// the boss's body, the sword does not reach him.
constexpr float kNearestGap = 2.5f;
constexpr float kFarthestGap = 2.8f;
constexpr float kLureTo = 27;  // x the hero backs off to, so the boss walks after him off its stage
constexpr int kMaxFightFrames = 60 * 40;
// Game seconds of play from the start to the checkpoint, and from it to the exit.
constexpr float kMostSecondsBetweenCheckpoints = 30;

struct Fight {
    scenario::Arena& a;
    scenario::Player p;
    bool left = false;

    // A release and a press in one frame would let the release's stop win over the new direction.
    void holdLeft(bool on) {
        if (on == left) return;
        if (on && p.right) {
            p.holdRight(false);
            p.frames(1);
        }
        p.press(on, "LeftArrow", "PadLeft", 3, 100);
        left = on;
    }
    void holdRight(bool on) {
        if (on == p.right) return;
        if (on && left) {
            holdLeft(false);
            p.frames(1);
        }
        p.holdRight(on);
    }
    float gap() { return a.bossAt().x - a.l.heroAt().x; }

    // Through the gate until the boss has seen him.
    void enter() {
        p.frames(5);
        ASSERT_TRUE(p.playTo(30, {}));
        holdRight(true);
        for (int f = 0; f < 600 && !a.attack().isActive; ++f) p.frames(1);
        ASSERT_TRUE(a.attack().isActive) << "the boss never came into view";
    }
    // Back to the gate: the boss walks after him and leaves its stage.
    void lure() {
        holdLeft(true);
        for (int f = 0; f < 600 && a.l.heroAt().x > kLureTo; ++f) p.frames(1);
        holdLeft(false);
        for (int f = 0; f < 600 && !(a.legs().reacted || a.bossAt().y < 6.5f); ++f) p.frames(1);
        for (int f = 0; f < 600 && !(a.bossAt().y < 6.5f && a.legs().onGround && a.distance() < 12.5f); ++f)
            p.frames(1);
        ASSERT_LT(a.bossAt().y, 6.5f) << "the boss stayed on its stage";
    }
    // Up to the boss and shooting from just beyond the sword until it falls.
    void beat() {
        for (int f = 0; f < kMaxFightFrames && a.health().hp > 0 && a.l.hp() > 0; ++f) {
            const float g = gap();
            if (g > kFarthestGap) {
                holdRight(true);
                p.frames(1);
                continue;
            }
            if (g < kNearestGap) {
                // One step back, then face him again.
                holdLeft(true);
                p.frames(1);
                holdRight(true);
                p.frames(1);
                continue;
            }
            holdRight(false);
            holdLeft(false);
            if (f % scenario::Player::kFramesPerShot == 0)
                p.fire();
            else
                p.frames(1);
        }
        holdRight(false);
        holdLeft(false);
        p.frames(1);
    }
};

}  // namespace

class BossWalkPlaythrough : public testing::TestWithParam<Hands> {};

TEST_P(BossWalkPlaythrough, TheBossIsBeatenAndTheExitBeyondTheOpenedGateLoadsTheNextScene) {
    log::Capture logged;
    scenario::Arena a;
    Fight fight{a, {a.l, GetParam()}};
    fight.enter();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(a.lasersClosed()) << "the gates close when the boss comes into view";
    fight.lure();
    if (HasFatalFailure()) return;
    fight.beat();
    ASSERT_LE(a.health().hp, 0) << "the boss still stands with " << a.health().hp
                                << " hit points; the hero has " << a.l.hp();
    EXPECT_GT(fight.p.lowestHp, 0);
    EXPECT_TRUE(a.lasersOpen()) << "the boss's death opens the gates";
    EXPECT_LE(fight.p.longestWithoutCheckpoint(), kMostSecondsBetweenCheckpoints);
    // Over the stage (a jump where it blocks him) and through the open gate.
    ASSERT_TRUE(fight.p.playTo(61, {})) << "stuck at " << a.l.heroAt().x;
    ASSERT_TRUE(fight.p.finishInto("(9) === Scene3 (BOSS_fly)"));
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, BossWalkPlaythrough,
                         testing::Values(Hands::Keyboard, Hands::Pad, Hands::Fingers),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
