// The shipped first level, played headless: with the keyboard, the route from the start to the first
// checkpoint, a hazard, a fall, and the restart at the checkpoint; with the on-screen controls alone
// (no double jump there), the papers of the part before the enemies and the way to them, step by step
// (PlaythroughTest plays on to the exit); and nowhere the hero can get to is above the camera's view.
#include <gtest/gtest.h>

#include "game/player/Skarn.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Fingers;
using scenario::Level;

namespace {
const char* const kPlatform = "PlatformRail/Platform";
}  // namespace

TEST(Scene1, TheHeroStartsAtTheLevelStartWithEightPapers) {
    Level l("Scene1");
    ASSERT_NE(l.hero(), nullptr);
    l.frames(2);
    EXPECT_NEAR(l.heroAt().x, 4, 0.01);
    EXPECT_EQ(l.hp(), 8);
    EXPECT_EQ(l.w().findPath("Canvas/HealthBar")->transform().childCount(), 8);
    EXPECT_FALSE(l.w().store().hasKey("X"));
}

TEST(Scene1, RunningAndJumpingReachesTheFirstCheckpointWhichIsStored) {
    Level l("Scene1");
    l.frames(5);
    // The step at x 12-15 needs one jump, the step before the ledge another, the gap at x 30-36 a third.
    l.runRightUntil(41.5f, {10.2f, 19.3f, 27.8f});
    EXPECT_GE(l.heroAt().x, 41.5f) << "stuck at " << l.heroAt().x << ", " << l.heroAt().y;
    EXPECT_EQ(l.hp(), 8);
    ASSERT_TRUE(l.w().store().hasKey("X"));
    EXPECT_NEAR(l.w().store().getFloat("X"), 40.5f, 0.01);
}

TEST(Scene1, SpikesHurtFallingKillsAndRestartingResumesAtTheCheckpoint) {
    Level l("Scene1");
    l.w().store().setFloat("X", 40.5f);
    l.w().store().setFloat("Y", 5.0f);
    std::string error;
    ASSERT_TRUE(l.w().loadSceneNow("Scene1", &error)) << error;
    l.frames(5);
    EXPECT_NEAR(l.heroAt().x, 40.5f, 0.01);  // starts at the stored checkpoint
    l.runRightUntil(49.0f, {});              // through the spikes at x 45-48
    EXPECT_EQ(l.hp(), 5);
    l.runRightUntil(62.0f, {52.8f});  // over the target, then off the edge into the gap
    l.frames(240);
    EXPECT_LE(l.hp(), 0);
    EXPECT_TRUE(l.w().findPath("Canvas/Restart")->activeSelf());
    l.key("R", true);
    l.frames(2);
    l.key("R", false);
    l.frames(3);
    EXPECT_EQ(l.hp(), 8);
    EXPECT_NEAR(l.heroAt().x, 40.5f, 0.01);
    EXPECT_FALSE(l.w().findPath("Canvas/Restart")->activeSelf());
}

TEST(Scene1, TheOnScreenControlsMoveTheHeroAndCancelPauses) {
    Level l("Scene1");
    l.frames(5);
    auto touch = [&](const char* phase) {
        std::string error;
        // The "Right" control sits 250 px from the left and 100 px from the bottom.
        Json e = {{"touch", {{"id", 0}, {"phase", phase}, {"x", 250}, {"y", 100}}}};
        ASSERT_TRUE(l.w().subsystem<input::Input>()->feedScripted("touch", e, "", error)) << error;
    };
    float x0 = l.heroAt().x;
    touch("began");
    l.frames(30);
    touch("ended");
    l.frames(5);
    float moved = l.heroAt().x - x0;
    EXPECT_NEAR(moved, 10.0f * 31 / 60, 0.5f);  // 10 units/s while the finger was down
    l.frames(10);
    EXPECT_NEAR(l.heroAt().x - x0, moved, 0.01f);  // and stopped when it lifted

    l.key("Escape", true);
    l.frames(1);
    l.key("Escape", false);
    l.frames(1);
    EXPECT_EQ(l.w().time().timeScale, 0.0f);
    EXPECT_TRUE(l.w().findPath("Canvas/PausePanel")->activeSelf());
    l.key("Escape", true);
    l.frames(1);
    l.key("Escape", false);
    l.frames(1);
    EXPECT_EQ(l.w().time().timeScale, 1.0f);
    EXPECT_FALSE(l.w().findPath("Canvas/PausePanel")->activeSelf());
}

TEST(Scene1, FromTheGroundTheLedgeTakesTheDoubleJumpAndItsPaperNeverLowersTheHitPoints) {
    for (bool twice : {false, true}) {
        Level l("Scene1");
        l.frames(5);
        l.runRightUntil(17.0f, {10.2f});  // over the step first
        l.frames(30);                     // and standing on the ground again
        l.key("RightArrow", true);
        l.key("Space", true);
        l.frames(1);
        l.key("Space", false);
        l.frames(20);
        if (twice) {
            l.key("Space", true);
            l.frames(1);
            l.key("Space", false);
        }
        float highest = 0;
        for (int f = 0; f < 90; ++f) {
            if (l.heroAt().x > 28.0f) l.key("RightArrow", false);  // stop on the ledge
            l.frames(1);
            if (l.heroAt().x > 24.2f && l.heroAt().x < 29.8f) highest = std::max(highest, l.heroAt().y);
        }
        l.key("RightArrow", false);
        if (twice) {
            EXPECT_GT(highest, 8.2f) << "the double jump reaches the ledge's top (y 8)";
            EXPECT_TRUE(l.paperTaken("Paper 1"));
            EXPECT_EQ(l.hp(), 8);  // the paper on the ledge: "Health" 4 is a floor, not a cut
        } else {
            EXPECT_LT(highest, 8.0f) << "one jump stays below the ledge";
            EXPECT_FALSE(l.paperTaken("Paper 1"));
        }
    }
}

TEST(Scene1, ThePapersBeforeTheEnemiesAreReachedWithTheOnScreenControlsAlone) {
    Level l("Scene1");
    Fingers t{l};
    t.frames(5);
    t.runTo(21.6f, {10.2f, 19.3f}, 21.6f);  // over the first step and onto the two-high one
    t.untilLanded();
    EXPECT_GT(l.heroAt().y, 6.0f) << "on the step at " << l.heroAt().x;
    t.runTo(27.2f, {21.8f}, 27.2f);  // one jump from the step lands on the ledge
    t.untilLanded();
    EXPECT_TRUE(l.paperTaken("Paper 1")) << "at " << l.heroAt().x << ", " << l.heroAt().y;
    t.runTo(60.2f, {29.2f, 42.2f, 53.0f}, 60.2f);  // the gap, the spikes, the first target
    t.untilLanded();
    EXPECT_NEAR(l.heroAt().y, 4.5f, 0.1f) << "at the edge of the platform's gap, x " << l.heroAt().x;
    // Wait for the platform to come our way, jump on, ride it to its far end, jump off.
    for (int f = 0;
         f < 600 && !(t.movingRight(kPlatform) && t.xOf(kPlatform) > 67.0f && t.xOf(kPlatform) < 67.4f); ++f)
        t.frames(1);
    t.runTo(71.0f, {60.2f}, 71.0f);
    t.untilLanded();
    EXPECT_NEAR(l.heroAt().y, 4.5f, 0.15f) << "on the platform, x " << l.heroAt().x;
    for (int f = 0; f < 600 && !(t.movingRight(kPlatform) && t.xOf(kPlatform) > 72.2f); ++f) t.frames(1);
    t.runTo(86.0f, {0.0f, 83.6f}, 86.0f);  // off the platform, over the crates, onto the first stair
    t.untilLanded();
    EXPECT_NEAR(l.heroAt().y, 6.5f, 0.1f) << "on the first stair, x " << l.heroAt().x;
    t.runTo(92.0f, {86.2f}, 92.0f);  // and from it to the top one
    t.untilLanded();
    EXPECT_NEAR(l.heroAt().y, 8.5f, 0.1f) << "on the top stair, x " << l.heroAt().x;
    t.tapJump();  // the paper above the stairs, just under the ceiling
    t.untilLanded();
    EXPECT_TRUE(l.paperTaken("Paper 2")) << "at " << l.heroAt().x << ", " << l.heroAt().y;
    t.runTo(129.0f, {96.0f, 108.0f, 124.0f}, 129.0f);  // the second target, the last gap, the third
    t.untilLanded();
    t.runTo(155.0f, {139.0f});  // the last paper lies on the ground before the last target
    EXPECT_TRUE(l.paperTaken("Paper 3"));
    EXPECT_GE(l.heroAt().x, 155.0f) << "stuck at " << l.heroAt().x << ", " << l.heroAt().y;
    EXPECT_GT(t.lowestHp, 0) << "the route takes no fatal hit";
    EXPECT_LE(t.highest, l.viewTop() + 0.05f) << "the hero stays below the view's top";
}

TEST(Scene1, NoJumpFromTheHighestPlacesTakesTheHeroAboveTheView) {
    // The ledge, the top stair, the ground, the gunner's crate and the turret's ledge, each with the
    // keyboard's double jump at its peak.
    for (Vec2 from :
         {Vec2{27.0f, 9.0f}, Vec2{92.0f, 9.0f}, Vec2{50.0f, 5.0f}, Vec2{198.5f, 7.0f}, Vec2{214.0f, 7.0f}}) {
        Level l("Scene1");
        float highest = l.highestDoubleJumpFrom("Scene1", from);
        EXPECT_GT(highest, from.y + 1.0f) << "he did jump from " << from.x;
        // The ceiling stops him at the view's top (a fast box sinks a few hundredths into what it hits).
        EXPECT_LE(highest, l.viewTop() + 0.1f) << "from " << from.x << ", " << from.y;
        EXPECT_GT(l.hp(), 0);
    }
}
