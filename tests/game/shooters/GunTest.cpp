// The machine gunner's sight box and bursts, and the bear's gun, in a yard with the shipped hero.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/BearFire.h"
#include "game/enemies/Fish.h"
#include "game/enemies/MashinGun.h"
#include "tests/game/shooters/ShooterYard.h"

using shootertest::Yard;

namespace {

// A standing gunner 6 units right of the hero turns to him and has him in sight from its first
// active frame on.
bramko::MashinGun& standingGunner(Yard& y, int burstCounter, float fireDelay, float burstDelay) {
    return y.place<bramko::MashinGun>("MashinGun", 6, [&](bramko::MashinGun& g) {
        g.speed = 0;
        g.burstCounter = burstCounter;
        g.fireDelay = fireDelay;
        g.burstDelay = burstDelay;
    });
}

}  // namespace

TEST(MashinGun, BurstsAreBurstCounterPlusOneShotsThenSilence) {
    struct Case {
        int burstCounter;
        float fireDelay, burstDelay;
        std::vector<double> after;  // s after the first shot
    };
    const Case cases[] = {
        {3, 0.2f, 2, {0, 0.2, 0.4, 0.6, 2.6, 2.8, 3.0, 3.2, 5.2}},
        {0, 0.2f, 1, {0, 1, 2, 3, 4, 5}},
        {1, 0.5f, 1, {0, 0.5, 1.5, 2.0, 3.0, 3.5, 4.5, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burstCounter);
        Yard y;
        y.toughHero();
        bramko::MashinGun& g = standingGunner(y, c.burstCounter, c.fireDelay, c.burstDelay);
        Yard::ShotLog log{"EnemyBullet2"};
        ASSERT_TRUE(y.runUntilShot(log, 1)) << "never fired";
        // Each pause ends within the frame its time runs out in, and the gun fires in the frame
        // after: up to two frames late, never early.
        const double slack = 2 * 0.02 + 0.001;
        y.run(float(c.after.back() + slack * double(c.after.size())) - 0.01f, log);
        EXPECT_TRUE(g.look_onPlayer);
        ASSERT_EQ(log.times.size(), c.after.size());
        for (size_t i = 1; i < c.after.size(); ++i) {
            const double gap = log.times[i] - log.times[i - 1], want = c.after[i] - c.after[i - 1];
            EXPECT_GE(gap, want - 0.001) << "shot " << i;
            EXPECT_LE(gap, want + slack) << "shot " << i;
        }
    }
}

TEST(MashinGun, TheSightBoxLooksAlongPlusXOnlyAtScaleOne) {
    // One active frame: the cast runs before the gunner turns toward the hero.
    struct Case {
        float scale, gunnerX;
        bool sees;
    };
    const Case cases[] = {
        {1, -6, true}, {1, 6, false}, {-1, 6, true}, {-1, -6, false}, {0.5f, 6, true}, {0.5f, -6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.gunnerX);
        Yard y;
        bramko::MashinGun& g = y.place<bramko::MashinGun>("MashinGun", c.gunnerX, [&](bramko::MashinGun& m) {
            m.speed = 0;
            m.transform().setLocalScale({c.scale, 1, 1});
        });
        ASSERT_TRUE(y.runUntil([&] { return g.isActive; }, 5));
        y.frames(1);
        EXPECT_EQ(g.look_onPlayer, c.sees);
        EXPECT_EQ(bool(g.hit && g.hit.object.get() == &y.hero()), c.sees);
    }
}

TEST(MashinGun, TheSweptBoxSeesTheHeroFarAheadButHeIsFiredAtOnlyWithinTwentyUnits) {
    Yard y(22);
    bramko::MashinGun& g = y.place<bramko::MashinGun>("MashinGun", 28, [](bramko::MashinGun& m) {
        m.speed = 0;
        m.transform().setLocalScale({-1, 1, 1});
    });
    Yard::ShotLog log{"EnemyBullet2"};
    y.run(1, log);
    EXPECT_TRUE(g.look_onPlayer) << "met during the sweep, past the box's own 25 units";
    EXPECT_GT(g.hit.distance, 0);
    EXPECT_NEAR(g.Distance, 28, 0.1f);
    EXPECT_TRUE(log.times.empty());
}

TEST(MashinGun, ACrateInFrontOfTheHeroHidesHimSoTheGunnerWalksOnWithoutFiring) {
    Yard y;
    y.thing("Crate", "Untagged", {4, 0.5f}, {1, 1});
    bramko::MashinGun& g = y.place<bramko::MashinGun>("MashinGun", 8);
    const float startX = g.transform().position().x;
    Yard::ShotLog log{"EnemyBullet2"};
    bool everSaw = false, ran = false;
    for (int i = 0; i < 100; ++i) {
        y.run(0.02f, log);
        everSaw |= g.look_onPlayer;
        ran |= Yard::animOf(g).getBool("run");
    }
    EXPECT_FALSE(everSaw);
    EXPECT_TRUE(log.times.empty());
    EXPECT_TRUE(ran);
    EXPECT_LT(g.transform().position().x, startX - 0.5f) << "walked toward the hero";
    ASSERT_TRUE(g.hit);
    EXPECT_EQ(g.hit.object->name, "Crate");

    // With the crate gone he is in sight at once and the gunner stands and fires.
    y.world->destroy(&y.obj("Crate"));
    y.run(0.5f, log);
    EXPECT_TRUE(g.look_onPlayer);
    EXPECT_FALSE(log.times.empty());
    EXPECT_FALSE(Yard::animOf(g).getBool("run"));
}

TEST(MashinGun, TheLookEveryTwoSecondsLetsTheHeroGoOnceHeLeavesTheBox) {
    Yard y;
    y.toughHero();
    bramko::MashinGun& g = standingGunner(y, 0, 0.2f, 0.5f);
    y.run(0.5f);
    ASSERT_TRUE(g.look_onPlayer);
    // Above the box: the flag stays until the next look, then the gunner no longer fires.
    y.hero().getComponent<engine::physics::Body>()->setGravityScale(0);
    y.hero().transform().setPosition({0, 4, 0});
    y.run(2.1f);
    EXPECT_FALSE(g.look_onPlayer);
    Yard::ShotLog log{"EnemyBullet2"};
    y.note(log);
    const size_t before = log.times.size();
    y.run(1.5f, log);
    EXPECT_EQ(log.times.size(), before);
}

TEST(BearFire, StopsWalkingForGoodAfterItsFirstShotButKeepsRunningWhileTheHeroIsFar) {
    Yard y(6);
    y.toughHero();
    // Its patrol is taken off (after the one frame it faces right in), so that only the gun's own
    // walking moves it.
    bramko::BearFire& bear = y.place<bramko::BearFire>("Bear", 13, [&](bramko::BearFire& b) {
        b.speed = 3;
        auto* fish = b.gameObject().getComponent<bramko::Fish>();
        fish->dirX = 1;
        fish->left = -100;
        fish->right = 100;
        y.world->destroy(fish);
    });
    Yard::ShotLog log{"GunBullet"};
    y.run(0.5f, log);
    EXPECT_TRUE(Yard::animOf(bear).getBool("run"));
    EXPECT_LT(bear.transform().position().x, 12.5f) << "walks toward the hero";
    ASSERT_TRUE(y.runUntilShot(log, 4)) << "never came near enough to fire";
    EXPECT_LT(bear.Distance, bear.dis);
    EXPECT_EQ(bear.speed, 0);

    // The hero runs off: the bear shows its run but stays where it is.
    y.heroTo(-8);
    y.run(0.3f);
    const float x = bear.transform().position().x;
    y.run(1);
    EXPECT_GT(bear.Distance, 10);
    EXPECT_TRUE(Yard::animOf(bear).getBool("run"));
    EXPECT_NEAR(bear.transform().position().x, x, 0.01f);
}

TEST(BearFire, PatrolsThroughItsFishOnlyWhileTheHeroIsFar) {
    Yard y(6);
    y.toughHero();
    bramko::BearFire& bear = y.place<bramko::BearFire>("Bear", 9);
    auto* fish = bear.gameObject().getComponent<bramko::Fish>();
    y.run(0.2f);
    ASSERT_TRUE(bear.fish);
    EXPECT_FALSE(fish->enabled());
    y.heroTo(-6);
    y.run(0.2f);
    EXPECT_TRUE(fish->enabled());
}
