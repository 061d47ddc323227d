// The patrollers in a small yard: the fish's patrol and its pause near the hero, its limits, the
// attack flag every fish shares, and the bear's walk and gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/BearWalk.h"
#include "game/enemies/Fish.h"
#include "tests/game/walkers/WalkerFixture.h"

using walkertest::GunStandIn;
using walkertest::Yard;

namespace {
void setGunSees(engine::Component& gun, bool sees) {
    if (auto* standIn = dynamic_cast<GunStandIn*>(&gun)) standIn->look_onPlayer = sees;
}
}  // namespace

TEST(Fish, PatrolsItsBoundsFacingItsWay) {
    Yard y;
    y.heroTo(-8.5f);
    // The object name gives a limit of 5. At its leftmost, about -2.3, the fish is still 6.2 from
    // the hero at -8.5, so he never halts the patrol. Named "Fish" it would have a limit of 18 and
    // hold from the start.
    auto& fish = y.spawn<bramko::Fish>(
        "Fish", 0,
        [](bramko::Fish& f) {
            f.left = -2;
            f.right = 2;
        },
        "FISH");
    float lo = 0, hi = 0;
    int turns = 0;
    float lastDir = fish.dirX;
    for (int i = 0; i < 400; ++i) {
        y.frames(1);
        lo = std::min(lo, Yard::x(fish));
        hi = std::max(hi, Yard::x(fish));
        if (fish.dirX != lastDir) ++turns;
        lastDir = fish.dirX;
        ASSERT_EQ(Yard::scaleX(fish) > 0, fish.dirX > 0) << "frame " << i;
    }
    EXPECT_GE(turns, 3);
    // The fish turns only once past a bound, so it must overshoot, but by less than 0.3.
    EXPECT_LT(lo, -2);
    EXPECT_GT(lo, -2.3f);
    EXPECT_GT(hi, 2);
    EXPECT_LT(hi, 2.3f);
    EXPECT_TRUE(Yard::flag(fish, "run"));
}

TEST(Fish, HoldsItsPatrolWhileTheHeroIsNear) {
    Yard y;
    y.heroTo(-8.5f);
    auto& fish = y.spawn<bramko::Fish>(
        "Fish", 0,
        [](bramko::Fish& f) {
            f.left = -2;
            f.right = 2;
        },
        "FISH");
    y.frames(30);
    // Taken while the fish still patrols, before the hero comes near, to show that holding changes
    // neither its direction nor its facing.
    float dir = fish.dirX;
    float scale = Yard::scaleX(fish);
    y.heroTo(Yard::x(fish) - 3);  // within its limit of 5
    y.frames(100);                // friction stops the body it no longer drives
    float at = Yard::x(fish);
    y.frames(50);
    EXPECT_NEAR(Yard::x(fish), at, 1e-3);
    EXPECT_LT(fish.dist, fish.limit);
    EXPECT_EQ(fish.dirX, dir);
    EXPECT_EQ(Yard::scaleX(fish), scale);
}

TEST(Fish, LimitFromItsNameAndItsGun) {
    struct Case {
        const char* name;
        float limit;
    };
    // The match is case-sensitive: "Fish" gets the 18 of a name with neither mark. When both marks
    // are present, "enemy9" wins over "FISH".
    const Case cases[] = {{"Fish", 18}, {"FISH_2", 5}, {"enemy9", 10}, {"FISH enemy9", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Yard y;
        auto& fish = y.spawn<bramko::Fish>("Fish", 0, {}, c.name);
        y.frames(2);
        EXPECT_EQ(fish.limit, c.limit);
    }
    // With a gun beside it the gun decides, from the next frame on: 18 while it sees the hero, else 4.
    Yard y;
    // By name alone this fish would have a limit of 10, so reading 4 or 18 below proves that the
    // gun overrides the name.
    auto& fish = y.spawn<bramko::Fish>("Fish", 0, {}, "FISH enemy9");
    engine::Component* gun = y.w().addComponent(fish.gameObject(), "MashinGun");
    ASSERT_TRUE(gun);
    y.frames(1);  // the fish's first frame takes the gun; the same frame reads it
    EXPECT_EQ(fish.limit, bramko::Fish::kLimitGunBlind);
    if (!dynamic_cast<GunStandIn*>(gun)) return;  // the real gun decides look_onPlayer itself
    setGunSees(*gun, true);
    y.frames(1);
    EXPECT_EQ(fish.limit, bramko::Fish::kLimitGunSees);
}

TEST(Fish, EveryPatrollingFishShowsTheSharedAttackFlag) {
    Yard y;
    y.heroTo(-8.5f);
    // Both names give a limit of 5. This fish is 12.5 from the hero and patrols; the other is 1.5
    // away and holds, so it does not pick up the flag.
    auto& far = y.spawn<bramko::Fish>("Fish", 4, {}, "FISH far");
    auto& near = y.spawn<bramko::Fish>("Fish", -7, {}, "FISH near");
    y.frames(2);
    EXPECT_FALSE(bramko::Fish::isAttacking(y.w()));
    bramko::Fish::setIsAttacking(y.w(), true);
    y.frames(1);
    EXPECT_TRUE(Yard::flag(far, "isAttacking"));
    EXPECT_FALSE(Yard::flag(near, "isAttacking")) << "a fish near the hero keeps what it showed";
    bramko::Fish::setIsAttacking(y.w(), false);
    y.frames(1);
    EXPECT_FALSE(Yard::flag(far, "isAttacking"));
}

TEST(Fish, TheSharedFlagOutlivesASceneLoadAndStaysInItsWorld) {
    Yard a;
    Yard b;
    bramko::Fish::setIsAttacking(a.w(), true);
    // The load comes after the flag is set, so a flag kept with the scene would be lost here. No
    // fish is needed, as the flag is read from the world.
    a.load("HeroLast");
    EXPECT_TRUE(bramko::Fish::isAttacking(a.w()));
    EXPECT_FALSE(bramko::Fish::isAttacking(b.w())) << "another world has its own";
}

TEST(Fish, WithNoHeroItPatrols) {
    Yard y;
    // Removed before the fish is spawned, so the fish never has a hero to measure from.
    y.w().destroyImmediate(&y.hero());
    auto& fish = y.spawn<bramko::Fish>("Fish", 0);
    float start = Yard::x(fish);
    y.frames(30);
    EXPECT_LT(Yard::x(fish), start - 0.5f);
}

TEST(BearWalk, WalksInPhysicsStepsAndTurnsAtItsBounds) {
    Yard y;
    auto& bear = y.spawn<bramko::BearWalk>("BearWalk", 0, [](bramko::BearWalk& b) {
        b.left = -1.5f;
        b.right = 1.5f;
        b.moveSpeed = 2;
    });
    float lo = 0, hi = 0;
    // Six seconds at speed 2 is ample: reaching one bound and crossing to the other is 4.5 units,
    // or 2.25 s.
    for (int i = 0; i < 300; ++i) {
        y.frames(1);
        lo = std::min(lo, Yard::x(bear));
        hi = std::max(hi, Yard::x(bear));
        ASSERT_EQ(Yard::scaleX(bear) > 0, bear.dirX > 0) << "frame " << i;
    }
    EXPECT_LT(lo, -1.5f);
    EXPECT_GT(hi, 1.5f);
    // Speed stays at moveSpeed in either direction; the extra 0.01 only absorbs rounding.
    EXPECT_LT(std::abs(bear.rb->velocity().x), 2.01f);
    EXPECT_TRUE(Yard::flag(bear, "run"));
}

TEST(BearWalk, WakesItsGunWhileItsStoredScaleIsAboveOne) {
    // Exactly 1 is the edge case: the scale must be above one, so that bear leaves its gun off.
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        Yard y;
        auto& bear = y.spawn<bramko::BearWalk>("BearWalk", 0, [&](bramko::BearWalk& b) {
            b.transform().setLocalScale({scale, scale, 1});
            // Facing follows direction, so walking right keeps the scale's x positive and
            // comparable with one.
            b.dirX = 1;
        });
        auto* gun = dynamic_cast<engine::Behaviour*>(y.w().addComponent(bear.gameObject(), "MashinGun"));
        ASSERT_TRUE(gun);
        // Switched off by hand first, so a gun found enabled after the frames was woken by the
        // bear.
        gun->setEnabled(false);
        y.frames(3);
        EXPECT_EQ(bear.MG.get(), gun);
        EXPECT_EQ(gun->enabled(), scale > 1);
    }
}
