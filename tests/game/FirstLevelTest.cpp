// The shipped first level, made as the program makes it and played headless: what its pause menu
// and the hero's health do when the player is dead or out of sight.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/PauseMenu.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "tests/support/GameFixture.h"

namespace {

struct FirstLevel : testing_support::GameFixture {
    FirstLevel() : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "content") {
        load("Scene1");
        frames(5);
    }
    engine::GameObject& hero() { return *world->findWithTag("Player"); }
    bramko::SkarnHP& health() { return *world->findFirst<bramko::SkarnHP>(true); }
    bool windowShown() { return obj("Canvas/Restart").activeSelf(); }
    void click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(input().feedScripted("click", {{"click", path}}, "test", error)) << error;
        frames(1);
    }
    void tapKey(const std::string& name) {
        setKey(name, true);
        frames(1);
        setKey(name, false);
        frames(1);
    }
};

}  // namespace

TEST(FirstLevel, ARestartAfterPausingWhileDeadRunsAtTimeScaleOne) {
    for (bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst ? "paused with the restart window up" : "paused right after the death");
        FirstLevel l;
        l.w().sendMessage(l.hero(), "MakeDamage", 8);
        if (windowFirst) {
            ASSERT_TRUE(l.runUntil([&] { return l.windowShown(); }));
        }
        l.click("Canvas/Pause");  // the on-screen pause button works for a dead hero too
        ASSERT_EQ(l.w().time().timeScale, 0);
        l.tapKey("R");
        l.frames(2);
        EXPECT_EQ(l.w().time().timeScale, 1);
        EXPECT_EQ(l.health().hp, 8);
        EXPECT_FALSE(l.w().findFirst<bramko::PauseMenu>()->GameIsPaused);
        double t = l.now();
        l.frames(10);
        EXPECT_GT(l.now(), t + 0.1) << "the restarted level stands still";
    }
}

TEST(FirstLevel, OutOfTheTopOfTheViewTheHeroLivesAndComesBackDown) {
    FirstLevel l;
    auto* skarn = l.hero().getComponent<bramko::Skarn>();
    ASSERT_TRUE(l.runUntil([&] { return skarn->isOnTheGround(); }));
    engine::Vec3 start = l.hero().transform().position();
    // In play the level's hidden ceiling keeps him inside the view; it goes here, so that being above
    // the view can be tried at all.
    for (engine::Transform* c : l.w().findPath("Level/Colliders")->transform().children())
        if (c->position().y > 11) c->gameObject().setActive(false);
    // The view reaches up to y 11 here; he appears well above it and falls back to where he stood.
    l.hero().transform().setPosition({start.x, start.y + 9, 0});
    l.hero().getComponent<engine::physics::Body>()->setVelocity({0, 0});
    l.frames(3);
    EXPECT_EQ(l.health().hp, 8);
    ASSERT_TRUE(l.runUntil([&] { return l.hero().transform().position().y < start.y + 0.1f; }, 300));
    l.frames(30);
    EXPECT_EQ(l.health().hp, 8);
    EXPECT_EQ(l.health().iconCount(), 8);
    EXPECT_FALSE(l.windowShown());
    EXPECT_TRUE(skarn->isOnTheGround());
    EXPECT_TRUE(skarn->enabled());
    EXPECT_NEAR(l.hero().transform().position().y, start.y, 0.05f);
}

TEST(FirstLevel, AFallingBrickDropsHalfASecondAfterTheHeroLandsOnItAndIsGoneAfterTwo) {
    FirstLevel l;
    auto* skarn = l.hero().getComponent<bramko::Skarn>();
    ASSERT_TRUE(l.runUntil([&] { return skarn->isOnTheGround(); }));
    engine::Vec3 start = l.hero().transform().position();
    std::string error;
    auto prefab = l.w().assets().load<engine::Prefab>("FallingBrick", error);
    ASSERT_TRUE(prefab && prefab->root) << error;
    engine::Vec3 at{start.x, start.y + 2.5f, 0};
    engine::GameObject& brick = l.w().instantiate(*prefab->root, at, engine::Quat::identity());
    engine::Ref<engine::GameObject> alive(&brick);
    auto* body = brick.getComponent<engine::physics::Body>();

    // A crate landing on it is no hero: the brick stays.
    engine::GameObject& crate = l.w().createObject("Crate");
    crate.transform().setPosition({at.x, at.y + 1.5f, 0});
    crate.addComponent<engine::physics::Body>();
    static_cast<engine::physics::BoxCollider*>(l.w().addComponent(crate, "BoxCollider"))
        ->setSize({0.5f, 0.5f});
    l.frames(100);
    EXPECT_EQ(body->type(), engine::physics::BodyType::Kinematic);
    EXPECT_NEAR(brick.transform().position().y, at.y, 1e-4);
    l.w().destroyImmediate(&crate);

    l.hero().transform().setPosition({at.x, at.y + 1.5f, 0});
    ASSERT_TRUE(l.runUntil([&] { return !skarn->isOnTheGround(); }, 10));
    ASSERT_TRUE(l.runUntil([&] { return skarn->isOnTheGround(); }, 100));
    double landed = l.now();
    ASSERT_TRUE(l.runUntil([&] { return body->type() == engine::physics::BodyType::Dynamic; }, 100));
    EXPECT_NEAR(l.now() - landed, 0.5, 0.05);
    l.frames(10);
    EXPECT_LT(brick.transform().position().y, at.y - 0.05f);  // falling, the hero with it
    ASSERT_TRUE(l.runUntil([&] { return !alive; }, 100));
    EXPECT_NEAR(l.now() - landed, 2, 0.05);
    EXPECT_EQ(l.health().hp, 8);
}
