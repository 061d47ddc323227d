// The shipped first level, played headless with the keyboard: the route from the start to the first
// checkpoint, a hazard, a fall, and the restart at the checkpoint.
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/core/Store.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

struct Level {
    testing_support::TempDir prefs;
    bramko::Game game;
    World& w() { return *game.world; }

    Level() {
        bramko::Options o;
        o.mode = bramko::Options::Mode::Headless;
        o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
        o.prefs = prefs.path().string();
        std::string error;
        if (!bramko::makeGame(game, o, true, error)) ADD_FAILURE() << error;
    }
    GameObject* hero() { return w().findWithTag("Player"); }
    Vec3 heroAt() { return hero() ? hero()->transform().position() : Vec3{}; }
    int hp() {
        auto* h = w().findFirst<bramko::SkarnHP>(true);
        return h ? h->hp : -999;
    }
    void key(const char* name, bool down) {
        std::string error;
        Json e = {{"key", name}, {"down", down}};
        ASSERT_TRUE(w().subsystem<input::Input>()->feedScripted("key", e, "", error)) << error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().runFrame(1.0f / 60);
    }
    // Runs right, tapping Space to jump whenever the hero reaches one of the take-off points.
    void runRightUntil(float x, std::vector<float> takeOffs, int maxFrames = 1200) {
        key("RightArrow", true);
        for (int f = 0; f < maxFrames && heroAt().x < x; ++f) {
            float hx = heroAt().x;
            bool jump = !takeOffs.empty() && hx >= takeOffs.front();
            if (jump) takeOffs.erase(takeOffs.begin());
            if (jump) key("Space", true);
            frames(1);
            if (jump) key("Space", false);
        }
        key("RightArrow", false);
    }
};

}  // namespace

TEST(Scene1, TheHeroStartsAtTheLevelStartWithEightPapers) {
    Level l;
    ASSERT_NE(l.hero(), nullptr);
    l.frames(2);
    EXPECT_NEAR(l.heroAt().x, 4, 0.01);
    EXPECT_EQ(l.hp(), 8);
    EXPECT_EQ(l.w().findPath("Canvas/HealthBar")->transform().childCount(), 8);
    EXPECT_FALSE(l.w().store().hasKey("X"));
}

TEST(Scene1, RunningAndJumpingReachesTheFirstCheckpointWhichIsStored) {
    Level l;
    l.frames(5);
    // The step at x 12-15 needs one jump, the gap at x 30-36 another.
    l.runRightUntil(41.5f, {10.2f, 27.8f});
    EXPECT_GE(l.heroAt().x, 41.5f) << "stuck at " << l.heroAt().x << ", " << l.heroAt().y;
    EXPECT_EQ(l.hp(), 8);
    ASSERT_TRUE(l.w().store().hasKey("X"));
    EXPECT_NEAR(l.w().store().getFloat("X"), 40.5f, 0.01);
}

TEST(Scene1, SpikesHurtFallingKillsAndRestartingResumesAtTheCheckpoint) {
    Level l;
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
    Level l;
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

TEST(Scene1, TheLedgeTakesTheDoubleJumpAndItsPaperNeverLowersTheHitPoints) {
    for (bool twice : {false, true}) {
        Level l;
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
            EXPECT_EQ(l.hp(), 8);  // the paper on the ledge: "Health" 4 is a floor, not a cut
        } else {
            EXPECT_LT(highest, 8.0f) << "one jump stays below the ledge";
            EXPECT_EQ(l.hp(), 8);
        }
    }
}
