// The second level, "(7) Scene2": it starts with eight papers' worth of hit points at its start to its
// own music, and nowhere the hero can get to is above the camera's view.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Level;

TEST(Scene2, TheHeroStartsAtTheLevelStartWithEightPapersToTheLevelsOwnMusic) {
    Level l("(7) Scene2");
    ASSERT_NE(l.hero(), nullptr);
    l.frames(2);
    EXPECT_NEAR(l.heroAt().x, 4, 0.01);
    EXPECT_EQ(l.hp(), 8);
    EXPECT_EQ(l.w().findPath("Canvas/HealthBar")->transform().childCount(), 8);
    // The scene names its music; the sound manager plays it on its music channel.
    GameObject* channel = l.w().find("Music Audio Source");
    ASSERT_NE(channel, nullptr);
    auto* music = channel->getComponent<audio::AudioSource>();
    ASSERT_TRUE(music && music->clip);
    EXPECT_EQ(music->clip->path, "audio/music_level2");
    EXPECT_TRUE(music->isPlaying());
}

TEST(Scene2, NoJumpFromTheHighestPlacesTakesTheHeroAboveTheView) {
    // The paper's ledge, the speed gun's ledge, the corner turret's pillar and the open ground left
    // for the background around x 90.
    for (Vec2 from : {Vec2{121.5f, 7.0f}, Vec2{206.0f, 7.0f}, Vec2{228.5f, 7.0f}, Vec2{90.0f, 5.0f}}) {
        Level l;
        float highest = l.highestDoubleJumpFrom("(7) Scene2", from);
        EXPECT_GT(highest, from.y + 1.0f) << "he did jump from " << from.x;
        EXPECT_LE(highest, l.viewTop() + 0.1f) << "from " << from.x << ", " << from.y;
        EXPECT_GT(l.hp(), 0);
    }
}
