#pragma once
// The routes through the shipped levels, as a first-time player takes them: where he jumps, where he
// waits for a platform, which papers he takes. The level playthroughs and the whole-road bot share them.

#include <gtest/gtest.h>

#include "tests/scenario/LevelRun.h"

namespace scenario {

inline const char* const kPlatform = "PlatformRail/Platform";

inline float xOf(Level& l, const char* path) { return l.w().findPath(path)->transform().position().x; }
inline bool movingRight(Level& l, const char* path) {
    return l.w().findPath(path)->getComponent<bramko::Platform>()->moveRight;
}

// The first level's route: the steps and the ledge, the spikes, the moving platform, the stairs, and
// then its enemies one kind at a time before the mix at the depot.
inline void playScene1(Level& l, Player& p) {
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
inline void playScene2(Level& l, Player& p) {
    p.frames(5);
    ASSERT_TRUE(p.playTo(300.0f, {20.5f, 42.5f, 66.5f, 94.5f, 118.0f, 139.5f, 202.0f, 214.5f, 226.3f}))
        << "stuck at " << l.heroAt().x << ", " << l.heroAt().y << " with " << l.hp() << " hit points";
    for (const char* paper : {"Paper 1", "Paper 2", "Paper 3", "Paper 4", "Paper 5", "Paper 6"})
        EXPECT_TRUE(l.paperTaken(paper)) << paper;
}

}  // namespace scenario
