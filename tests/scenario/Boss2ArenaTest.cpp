// The second boss in its arena, headless: what it does at each distance from the hero, its fans, its
// facing, the 6 s guard after each hit, the two turret groups' cycles with the warning, the barriers
// closing and opening, the laser at its death, and what its death leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossBar.h"
#include "game/foundation/My_Play_Sound.h"
#include "tests/scenario/Boss2Arena.h"

using namespace engine;
using scenario::Arena;
using scenario::ShotWatch;

namespace {

constexpr float kSlack = 2.5f * scenario::kFrame;  // s: a frame or two either side of a moment

struct Distance {
    float d;
    bool walks, fans, bombs;
};

// Half a second at each distance, the hero to the boss's left. At exactly 14, 10 and 7 units the
// boss does none of the three.
const Distance kDistances[] = {
    {20, true, false, false},    {14.1f, true, false, false}, {14, false, false, false},
    {13.9f, false, true, false}, {12, false, true, false},    {10.1f, false, true, false},
    {10, false, false, false},   {8.5f, false, false, false}, {7, false, false, false},
    {6.9f, false, false, true},  {3, false, false, true},
};

TEST(Boss2Arena, WhatTheBossDoesDependsOnlyOnHowFarTheHeroIs) {
    for (const Distance& k : kDistances) {
        SCOPED_TRACE(k.d);
        Arena a;
        a.wakeBoss();
        // Stood again before every frame: the distance stays exact while the boss settles or walks.
        a.standHero(k.d);
        ShotWatch<bramko::bossBullet> fans{a, scenario::fanShots()}, bombs{a, scenario::bombs()};
        bool bombState = false;
        a.frames(1);
        const bool walkFlag = a.bossAnim().getBool("walk");
        const float vx = a.boss()->getComponent<physics::Body>()->velocity().x;
        const float speed = a.fire().speed;
        for (int f = 0; f < 30; ++f) {
            a.standHero(k.d);
            fans.frames(1);
            bombs.look();
            bombState |= a.bossAnim().currentStateName() == "bomb";
        }
        EXPECT_EQ(walkFlag, k.walks);
        if (k.walks) {
            EXPECT_FLOAT_EQ(vx, -bramko::Boss2Fire::kWalkSpeed);
            EXPECT_FLOAT_EQ(speed, bramko::Boss2Fire::kWalkSpeed);
        }
        EXPECT_EQ(fans.count() > 0, k.fans) << fans.count() << " fan shots";
        if (k.fans) {
            EXPECT_EQ(fans.count(), 3) << "one fan of three in half a second";
            EXPECT_FLOAT_EQ(speed, 0);
        }
        EXPECT_EQ(bombs.count() > 0, k.bombs) << bombs.count() << " bombs";
        EXPECT_EQ(bombState, k.bombs);
    }
}

TEST(Boss2Arena, FanShotsLeaveTheMuzzleWithTheirImpulsesAndFansComeAFireRateApart) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        Arena a;
        a.wakeBoss();
        a.standHero(8.5f, side);  // turns the boss toward him, quietly
        a.frames(3);
        const bool facingRight = a.boss()->transform().localScale().x == 1;
        ASSERT_EQ(facingRight, side > 0);
        a.standHero(12, side);
        const Vec3 muzzle = a.boss()->transform().child(1)->position();
        ShotWatch<bramko::bossBullet> fans{a, scenario::fanShots()};
        fans.frames(1);
        ASSERT_EQ(fans.count(), 3);
        for (int j = 0; j < 3; ++j) {
            const int i = 13 + j;
            const float k = fans.shots[size_t(j)].launch.x / float(facingRight ? i : i - 26);
            EXPECT_TRUE(k == 2 || k == 3 || k == 4)
                << "shot " << j << ": impulse " << fans.shots[size_t(j)].launch.x;
            EXPECT_FLOAT_EQ(fans.shots[size_t(j)].launch.y, 0);
            EXPECT_NEAR(std::abs(fans.shots[size_t(j)].at.y - muzzle.y), 0.1f, 1e-4f);
            EXPECT_NEAR(fans.shots[size_t(j)].at.x, muzzle.x, 1e-4f);
        }
        // Out of the band and back: the next fan still waits for fireRate after the first.
        const double first = fans.shots[0].time;
        a.standHero(8.5f, side);
        fans.frames(30);
        a.standHero(12, side);
        while (fans.count() == 3 && a.now() < first + 4) fans.frames(1);
        ASSERT_EQ(fans.count(), 6);
        EXPECT_NEAR(fans.shots[3].time - first, a.fire().fireRate, kSlack);
    }
}

struct Facing {
    float scale, heroSide, expected;
};

TEST(Boss2Arena, TheBossTurnsTowardTheHeroOnlyFromAScaleOfExactlyOne) {
    for (Facing k : {Facing{-1, 1, 1}, Facing{1, -1, -1}, Facing{-1, -1, -1}, Facing{0.5f, -1, 0.5f},
                     Facing{-0.5f, 1, -0.5f}}) {
        SCOPED_TRACE(k.scale);
        SCOPED_TRACE(k.heroSide);
        Arena a;
        a.wakeBoss();
        a.boss()->transform().setLocalScale({k.scale, std::abs(k.scale), 1});
        a.standHero(8.5f, k.heroSide);
        a.frames(5);
        EXPECT_FLOAT_EQ(a.boss()->transform().localScale().x, k.expected);
    }
}

// The hero's own shots, fired point-blank every few frames: the first hit takes the capsule away, the
// shots pass through the boss for 6 s, then the next one counts.
TEST(Boss2Arena, AfterEachHitTheBossCannotBeHitThroughItsCapsuleForSixSeconds) {
    Arena a;
    a.wakeBoss();
    a.standHero(1.3f);
    const int full = a.health().hp;
    std::vector<double> hits;
    int last = full;
    bool capsuleBackEarly = false, isHitCleared = false;
    for (int f = 0; a.now() < 9 && hits.size() < 2; ++f) {
        if (f % 10 == 0) a.key("X", true);
        if (f % 10 == 1) a.key("X", false);
        a.frames(1);
        if (a.health().hp != last) {
            last = a.health().hp;
            hits.push_back(a.now());
        }
        if (hits.size() == 1) {
            const bool early = a.now() < hits[0] + bramko::Boss2HP::kGuardSeconds - kSlack;
            capsuleBackEarly |= early && a.capsule().enabled();
            isHitCleared |= !a.health().isHit;
        }
    }
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(a.health().hp, full - 2);
    EXPECT_FALSE(capsuleBackEarly);
    EXPECT_FALSE(isHitCleared) << "only the invulnerable spell clears isHit";
    // Back at 6 s; the next shot fired lands within the firing pace and the bullet's flight.
    EXPECT_GE(hits[1] - hits[0], bramko::Boss2HP::kGuardSeconds);
    EXPECT_LE(hits[1] - hits[0], bramko::Boss2HP::kGuardSeconds + 0.4);
}

TEST(Boss2Arena, TheInvulnerableSpellParts8From9ForItsLengthThenClearsTheHit) {
    Arena a;
    auto* physics = physics::PhysicsWorld::of(a.w());
    a.health().isHit = true;
    a.health().hpDeley = 1.5f;
    ASSERT_TRUE(a.w().callOperation(a.health(), "GetInvulnerable"));
    EXPECT_FALSE(physics->layersCollide(8, 9));
    a.runUntil([&] { return physics->layersCollide(8, 9); }, 3);
    EXPECT_NEAR(a.now() - 2 * scenario::kFrame, 1.5, kSlack);
    EXPECT_FALSE(a.health().isHit);
}

// The first group: hidden at the start, out 5 s after the boss is first seen, then 5 s in and 5 s out
// for as long as the boss lives, and after.
TEST(Boss2Arena, TheFirstTurretGroupComesOutAndGoesInEveryFiveSecondsEvenAfterTheBossDies) {
    Arena a;
    EXPECT_FALSE(a.active("Cannon Left/Gun"));
    EXPECT_FALSE(a.active("Cannon Right/Gun"));
    a.wakeBoss();
    const double seen = a.now();
    auto out = [&] { return a.active("Cannon Left/Gun") && a.active("Cannon Right/Gun"); };
    auto in = [&] { return !a.active("Cannon Left/Gun") && !a.active("Cannon Right/Gun"); };
    ASSERT_TRUE(a.runUntil(out, 7));
    const double firstOut = a.now();
    // The cycle looks for the boss every half second until it is seen.
    EXPECT_GE(firstOut - seen, 5 - kSlack);
    EXPECT_LE(firstOut - seen, 5.5 + kSlack);
    // The cannons' shells start at the walls; the droppers' bombs in between.
    ShotWatch<bramko::My_bossBullet> shells{
        a, [](const bramko::My_bossBullet& b) { return std::abs(b.transform().position().x - 30.5f) > 12; }};
    shells.frames(1);
    EXPECT_EQ(shells.count(), 2) << "a cannon whose next shot is overdue fires on its first frame out";
    while (!in() && a.now() < firstOut + 6) shells.frames(1);
    EXPECT_NEAR(a.now() - firstOut, 5, kSlack);
    // Each cannon fired about once a second, its shots mirrored by its mount's facing.
    int right = 0, left = 0;
    for (const auto& s : shells.shots) {
        EXPECT_FLOAT_EQ(std::abs(s.launch.x), 3);
        EXPECT_FLOAT_EQ(s.launch.y, -3);
        (s.launch.x > 0 ? right : left) += 1;
    }
    EXPECT_GE(right, 4);
    EXPECT_GE(left, 4);
    EXPECT_NEAR(right, left, 1);
    a.killBoss();
    const double inAt = a.now();
    ASSERT_TRUE(a.runUntil(out, 7));
    EXPECT_NEAR(a.now() - inAt, 5, 0.1);
    ASSERT_TRUE(a.runUntil(in, 7));
    EXPECT_NEAR(a.now() - inAt, 10, 0.1);
}

// The second group follows its own 17 s cycle from the start: the warning, 2 s later the droppers,
// 5 s later they go and the warning stops; the boss's death ends the cycle where it stands.
TEST(Boss2Arena, TheSecondGroupWarnsThenDropsAndStopsAsItIsWhenTheBossDies) {
    Arena a;
    audio::AudioSource* warning = a.object("Laser Right")->getComponent<audio::AudioSource>();
    const double start = a.now() - 2 * scenario::kFrame;  // the cycle began with the scene
    auto out = [&] { return a.active("Dropper 1/Gun") && a.active("Dropper 2/Gun"); };
    struct Moment {
        double at;
        bool droppers, sounding;
    };
    for (Moment m : {Moment{1.9, false, true}, Moment{2.1, true, true}, Moment{6.9, true, true},
                     Moment{7.1, false, false}, Moment{16.9, false, false}, Moment{17.1, false, true},
                     Moment{19.1, true, true}}) {
        SCOPED_TRACE(m.at);
        while (a.now() < start + m.at) a.frames(1);
        EXPECT_EQ(out(), m.droppers);
        EXPECT_EQ(!a.active("Dropper 1/Gun"), !m.droppers);
        EXPECT_EQ(warning->isPlaying(), m.sounding);
    }
    ShotWatch<bramko::My_bossBullet> drops{
        a, [](const bramko::My_bossBullet& b) { return std::abs(b.transform().position().x - 26) < 5; }};
    drops.frames(30);
    for (const auto& s : drops.shots) EXPECT_EQ(s.launch, (Vec2{0, -3}));
    EXPECT_GE(drops.count(), 2);

    a.killBoss();
    a.frames(1);
    EXPECT_EQ(a.object("Laser Right")->getComponent<audio::AudioSource>(), nullptr) << "its sound goes";
    EXPECT_EQ(a.w().findFirst<bramko::My_2ndBoss_Turrets>(true), nullptr) << "its cycle goes";
    a.runUntil([] { return false; }, 12);
    EXPECT_TRUE(out()) << "the droppers stay out as they were";
}

TEST(Boss2Arena, TheBarriersCloseWhenTheBossComesIntoViewAndOpenAtItsDeath) {
    Arena a;
    const char* const barriers[] = {"Laser Left", "Laser Right"};
    for (const char* b : barriers) EXPECT_FALSE(a.barrierClosed(b)) << b;
    a.frames(60);
    EXPECT_FALSE(a.fire().isActive) << "from the start the boss is out of view";
    for (const char* b : barriers) EXPECT_FALSE(a.barrierClosed(b)) << b;
    a.wakeBoss();
    a.frames(1);
    for (const char* b : barriers) EXPECT_TRUE(a.barrierClosed(b)) << b;
    // Closed, the way on is shut: the hero running right stops at the laser.
    a.hero()->getComponent<physics::Body>()->setSimulated(true);
    a.hero()->transform().setPosition({43, 4.6f, 0});
    a.key("RightArrow", true);
    a.frames(90);
    a.key("RightArrow", false);
    EXPECT_LT(a.heroAt().x, a.object("Laser Right")->transform().position().x);

    a.killBoss();
    a.frames(1);
    for (const char* b : barriers) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(a.barrierClosed(b));
        auto* lazer = a.object(b)->getComponent<bramko::My_Lazer>();
        EXPECT_EQ(a.object(b)->getComponent<render::SpriteRenderer>()->sprite(), lazer->idleSprite());
    }
    // The laser stays stopped, its collider off, for good.
    anim::Animator* laserAnim = a.object("Laser Right")->getComponent<anim::Animator>();
    a.frames(30);
    EXPECT_TRUE(laserAnim->getBool("stop"));
    EXPECT_FALSE(a.barrierClosed("Laser Right"));
    // The corpse out of view and back closes nothing again.
    a.standHero(25);
    a.frames(30);
    a.standHero(8.5f);
    a.frames(30);
    for (const char* b : barriers) EXPECT_FALSE(a.barrierClosed(b)) << b;
}

TEST(Boss2Arena, DeathLaysTheBossDownStopsItsGunsAndTheWayOnLeadsToScene2) {
    Arena a;
    a.wakeBoss();
    a.w().sendMessage(*a.boss(), "MakeDamage", Arg(1));
    a.frames(1);
    EXPECT_FLOAT_EQ(a.w().find("Canvas/BossBar")->getComponent<bramko::BossBar>()->shown(), 0.8f);
    log::Capture logged;
    a.killBoss();
    EXPECT_TRUE(a.health().isDead);
    EXPECT_TRUE(a.bossAnim().getBool("die"));
    EXPECT_EQ(a.boss()->getComponent<render::SpriteRenderer>()->sortingOrder, 1);
    EXPECT_FALSE(a.boss()->getComponent<physics::Body>()->simulated());
    EXPECT_FALSE(a.fire().enabled());
    EXPECT_FLOAT_EQ(a.w().find("Canvas/BossBar")->getComponent<bramko::BossBar>()->shown(), 0);
    // Dead, it neither fires at middle distance nor walks at a far hero.
    ShotWatch<bramko::bossBullet> shots{a};
    a.standHero(12);
    shots.frames(60);
    a.standHero(20);
    const Vec3 corpse = a.bossAt();
    shots.frames(60);
    EXPECT_EQ(shots.count(), 0);
    EXPECT_EQ(a.bossAt().x, corpse.x);
    // No death guard: a later hit on the corpse counts again.
    const int hp = a.health().hp;
    a.w().sendMessage(*a.boss(), "MakeDamage", Arg(1));
    EXPECT_EQ(a.health().hp, hp - 1);
    EXPECT_TRUE(a.health().isDead);

    // The hero walks on through the open barrier into the exit.
    a.hero()->getComponent<physics::Body>()->setSimulated(true);
    a.hero()->transform().setPosition({40, 4.6f, 0});
    a.frames(10);
    scenario::Player p{a, scenario::Hands::Keyboard};
    EXPECT_TRUE(p.finishInto("(7) Scene2"));
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

}  // namespace
