// The ground level after the flight, played headless from its start through its exit with each kind of
// hands; and the sky decorations of the two levels around the flight, shown on one side of their line
// only (x 90 in "(7) Scene2", x 230 after the flight).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::Player;

namespace {

constexpr const char* kAfterFly = "(12) Scene2AfterFlyLoad";
constexpr float kMostSecondsBetweenCheckpoints = 30;

float alphaOf(Level& l, const std::string& path) {
    GameObject* o = l.w().findPath(path);
    return o ? o->getComponent<render::SpriteRenderer>()->color.a : -1;
}

}  // namespace

TEST(SkyDecorations, ShowOnlyOnTheirSideOfTheLineInBothLevels) {
    struct Case {
        const char* scene;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"(7) Scene2", {"Cloud 86", "Cloud 90"}, {"Cloud 95"}},
        {kAfterFly, {"Cloud 230", "Cloud 238"}, {"Cloud 229", "Cloud 222"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Level l(c.scene);
        l.frames(1);
        for (const char* name : c.shown)
            EXPECT_FLOAT_EQ(alphaOf(l, std::string("Sky Decorations/") + name), 1) << name;
        for (const char* name : c.hidden)
            EXPECT_FLOAT_EQ(alphaOf(l, std::string("Sky Decorations/") + name), 0) << name;
        EXPECT_FLOAT_EQ(alphaOf(l, "Sky Decorations/Big Cloud"), 1)
            << "the holder's last child is left alone";
    }
}

class AfterFlyPlaythrough : public testing::TestWithParam<Hands> {};

// The route: the crates, the step and the gaps, each enemy kind alone, then the mix before the exit,
// which leads on to the final boss.
TEST_P(AfterFlyPlaythrough, FromItsStartThroughItsExit) {
    log::Capture logged;
    Level l(kAfterFly);
    Player p{l, GetParam()};
    p.frames(5);
    ASSERT_TRUE(p.playTo(252.0f, {21.0f, 57.5f, 78.5f, 120.0f, 148.5f}))
        << "stuck at " << l.heroAt().x << ", " << l.heroAt().y << " with " << l.hp() << " hit points";
    for (const char* paper : {"Paper 1", "Paper 2", "Paper 3", "Paper 4"})
        EXPECT_TRUE(l.paperTaken(paper)) << paper;
    EXPECT_GT(p.lowestHp, 0);
    EXPECT_GT(p.shots, 0);
    EXPECT_LE(p.highest, l.viewTop() + 0.1f);
    EXPECT_LE(p.longestWithoutCheckpoint(), kMostSecondsBetweenCheckpoints);
    ASSERT_TRUE(p.finishInto("(13) VorganArena"));
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, AfterFlyPlaythrough,
                         testing::Values(Hands::Keyboard, Hands::Pad, Hands::Fingers),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
