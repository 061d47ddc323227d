// The chasers in a small yard: the dog patrols, charges and bites, the strike trigger's timing, the
// run and reach thresholds of each kind, and the penguin's run and end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/Dog.h"
#include "game/enemies/DogMove.h"
#include "game/enemies/FireMan.h"
#include "game/enemies/Fish2.h"
#include "game/enemies/Pingvin.h"
#include "tests/game/walkers/WalkerFixture.h"

using walkertest::Yard;

TEST(Dog, PatrolsBetweenItsBoundsWhileTheHeroIsFar) {
    Yard y;
    y.heroTo(-8.5f);
    auto& dog = y.spawn<bramko::Dog>("Dog", 0, [](bramko::Dog& d) {
        d.left = -3;
        d.right = 3;
    });
    float lo = 0, hi = 0;
    int turns = 0;
    float lastDir = dog.dirX;
    for (int i = 0; i < 600; ++i) {
        y.frames(1);
        lo = std::min(lo, Yard::x(dog));
        hi = std::max(hi, Yard::x(dog));
        if (dog.dirX != lastDir) ++turns;
        lastDir = dog.dirX;
        // It shows, and runs along, its patrol direction, whatever side the hero is on.
        ASSERT_EQ(Yard::scaleX(dog) > 0, dog.dirX > 0) << "frame " << i;
    }
    EXPECT_GE(turns, 3);
    EXPECT_LT(lo, -3);
    EXPECT_GT(lo, -4);
    EXPECT_GT(hi, 3);
    EXPECT_LT(hi, 4);
    EXPECT_EQ(dog.speed, bramko::Dog::kChaseSpeed);
    EXPECT_TRUE(Yard::flag(dog, "run"));
    EXPECT_FALSE(dog.attacking);
    EXPECT_EQ(y.heroHp(), 8);
}

TEST(Dog, NearTheHeroItKeepsItsWayPastTheBounds) {
    Yard y;
    y.heroTo(-2.9f);
    // Running left from 0 toward a hero 2.9 away: within limit 3 the bound at -0.2 does not turn it.
    auto& dog = y.spawn<bramko::Dog>("Dog", 0, [](bramko::Dog& d) {
        d.left = -0.2f;
        d.right = 0.2f;
        d.limit = 3;
    });
    y.frames(60);
    EXPECT_EQ(dog.dirX, -1);
    EXPECT_LT(Yard::x(dog), -0.3f);
}

TEST(Dog, StaysPutUntilACameraFirstSeesIt) {
    Yard y;
    auto& far = y.spawn<bramko::Dog>("Dog", 30);
    y.frames(50);
    EXPECT_FALSE(far.isActive);
    EXPECT_NEAR(Yard::x(far), 30, 1e-3);
    EXPECT_EQ(far.speed, 3) << "an unseen dog has not started its chase";
}

// The dog runs at the hero along its patrol direction, bites once while he stays in reach, and bites
// again when he comes back after leaving it: the strike cycle against his hit points.
TEST(Dog, ChargesAndBitesTheHeroOncePerVisit) {
    Yard y;
    auto& dog = y.spawn<bramko::Dog>("Dog", 6);
    ASSERT_EQ(y.heroHp(), 8);
    ASSERT_TRUE(y.runUntil([&] { return y.heroHp() < 8; }, 250)) << "the dog never bit";
    EXPECT_EQ(y.heroHp(), 7);
    EXPECT_TRUE(dog.attacking);
    EXPECT_TRUE(Yard::triggerOn(dog));
    EXPECT_LT(dog.Distance, bramko::Dog::kReach);
    y.frames(100);
    EXPECT_EQ(y.heroHp(), 7) << "a hero who stays in reach is bitten once";
    EXPECT_TRUE(Yard::triggerOn(dog));

    // He jumps away beyond reach: the trigger goes off; the dog runs on its way and, as he stands
    // within its limit of its left bound, past it to him for a second bite.
    y.heroTo(-5.5f);
    y.frames(20);
    EXPECT_FALSE(Yard::triggerOn(dog));
    ASSERT_TRUE(y.runUntil([&] { return y.heroHp() < 7; }, 500)) << "no second bite";
    EXPECT_EQ(y.heroHp(), 6);
}

TEST(Dog, FindsAHeroPlacedAfterItInTheScene) {
    Yard y("HeroLast");
    auto* dog = y.w().findFirst<bramko::Dog>();
    ASSERT_TRUE(dog);
    ASSERT_TRUE(dog->player);
    EXPECT_EQ(dog->player.get(), &y.hero().transform());
}

TEST(Dog, OnePauseSequenceServesEveryFramesPause) {
    Yard y;
    size_t before = y.w().sequenceCount();
    auto& dog = y.spawn<bramko::Dog>("Dog", 0, [](bramko::Dog& d) { d.attackDelay = 1; });
    y.frames(40);
    EXPECT_EQ(y.w().sequenceCount(), before + 1);
    EXPECT_GE(dog.pausesPending(), 38u) << "a pause is started on every active frame";
    EXPECT_LE(dog.pausesPending(), 51u) << "each ends attackDelay after it began";
}

// The pause lets a strike again attackDelay after the chaser became active; before that a
// disallowed strike stays disallowed even with the hero in reach.
TEST(Dog, AStrikeIsAllowedAgainOnlyAfterTheFirstPause) {
    Yard y;
    y.heroTo(-6);
    auto& dog = y.spawn<bramko::Dog>("Dog", 0, [](bramko::Dog& d) { d.attackDelay = 1.5f; });
    y.frames(3);
    ASSERT_TRUE(dog.isActive);
    EXPECT_FALSE(dog.attack) << "the hero is out of reach";
    double active = y.now();
    y.heroTo(Yard::x(dog) - 1.5f);
    y.frames(20);
    EXPECT_FALSE(dog.attacking) << "no strike before the first pause is over";
    ASSERT_TRUE(y.runUntil([&] { return dog.attacking; }, 200));
    EXPECT_GE(y.now(), active + 1.5 - 0.05);
}

TEST(FireMan, StrikesWithinSevenAndKeepsItsTriggerOnBrieflyAfterTheHeroLeaves) {
    Yard y;
    // With no speed it never runs and never turns, but still throws fire within 7 units.
    auto& fm = y.spawn<bramko::FireMan>("FireMan", 5, [](bramko::FireMan& f) {
        f.speed = 0;
        f.attackDelay = 0;
    });
    y.frames(3);
    EXPECT_TRUE(fm.cant_move);
    EXPECT_TRUE(fm.attacking);
    EXPECT_TRUE(Yard::triggerOn(fm));
    EXPECT_TRUE(Yard::flag(fm, "fire"));
    EXPECT_FALSE(Yard::flag(fm, "run"));
    y.heroTo(-7);  // 12 away: out of reach and past the turning distance
    y.frames(14);  // 0.28 s
    EXPECT_TRUE(Yard::triggerOn(fm)) << "the trigger stays on for attacked (0.3 s)";
    y.frames(4);  // 0.36 s
    EXPECT_FALSE(Yard::triggerOn(fm));
    EXPECT_FALSE(fm.attacking);
    EXPECT_TRUE(Yard::flag(fm, "fire")) << "nothing sets the fire flag back";
    EXPECT_GT(Yard::scaleX(fm), 0) << "a standing fire-thrower never turns";
    EXPECT_FALSE(fm.Flip);
    EXPECT_NEAR(Yard::x(fm), 5, 0.01);
}

// One table for the chasers' thresholds: hero distance in, what the first active frames show.
TEST(Chasers, RunAndReachThresholds) {
    struct Case {
        const char* kind;
        float distance;
        bool runs;
        bool strikes;
        float speedAfter;
    };
    const Case cases[] = {
        {"Dog", 2.45f, false, true, 3},  // not farther than 2.5: no run, speed untouched
        {"Dog", 2.55f, true, true, 5},   // farther: runs, and takes the chase speed
        {"Dog", 3.1f, true, false, 5},   // out of its reach of 3
        {"Fish2", 2.45f, false, true, 2},
        {"Fish2", 2.55f, true, false, 2},  // runs at its own speed; reach 2.5
        {"FireMan", 6.9f, false, true, 2},
        {"FireMan", 8, true, false, 2},   // runs; below the turning distance it keeps its speed
        {"FireMan", 11, true, false, 5},  // past 10 it turns and takes the chase speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.distance));
        Yard y;
        y.heroTo(-3);
        float at = -3 + c.distance;
        engine::Component* walker = nullptr;
        bool attacking = false;
        float speed = 0;
        std::string kind = c.kind;
        auto read = [&] {
            if (kind == "Dog") {
                auto* d = static_cast<bramko::Dog*>(walker);
                attacking = d->attacking;
                speed = d->speed;
            } else if (kind == "Fish2") {
                auto* f = static_cast<bramko::Fish2*>(walker);
                attacking = f->attacking;
                speed = f->speed;
            } else {
                auto* f = static_cast<bramko::FireMan*>(walker);
                attacking = f->attacking;
                speed = f->speed;
            }
        };
        if (kind == "Dog")
            walker = &y.spawn<bramko::Dog>(kind, at, [](bramko::Dog& d) { d.attackDelay = 0; });
        if (kind == "Fish2")
            walker = &y.spawn<bramko::Fish2>(kind, at, [](bramko::Fish2& f) { f.attackDelay = 0; });
        if (kind == "FireMan")
            walker = &y.spawn<bramko::FireMan>(kind, at, [](bramko::FireMan& f) { f.attackDelay = 0; });
        // Seen at the end of the first frame, active from the second.
        y.frames(2);
        read();
        EXPECT_EQ(Yard::flag(*walker, "run"), c.runs);
        EXPECT_EQ(attacking, c.strikes);
        EXPECT_EQ(speed, c.speedAfter);
    }
}

TEST(Fish2, FacesTheHeroOnEitherSide) {
    Yard y;
    auto& fish = y.spawn<bramko::Fish2>("Fish2", 4, [](bramko::Fish2& f) { f.speed = 0; });
    y.frames(3);
    EXPECT_TRUE(fish.Flip);
    EXPECT_LT(Yard::scaleX(fish), 0) << "the hero is on its left";
    y.heroTo(8);
    y.frames(2);
    EXPECT_FALSE(fish.Flip);
    EXPECT_GT(Yard::scaleX(fish), 0) << "the hero is on its right";
    y.hero().transform().setPosition({Yard::x(fish), 4, 0});  // right above it: no change
    y.frames(1);
    EXPECT_FALSE(fish.Flip);
    EXPECT_GT(Yard::scaleX(fish), 0);
}

TEST(DogMove, PacesBetweenItsBoundsByMovingItself) {
    Yard y;
    y.heroTo(-8);
    auto& dog = y.spawn<bramko::DogMove>("DogMove", 0, [&](bramko::DogMove& d) {
        d.left = -1;
        d.right = 1;
        d.moveSpeed = 3;
        d.player = &y.hero().transform();
    });
    y.frames(2);
    float lo = 0, hi = 0;
    for (int i = 0; i < 200; ++i) {
        y.frames(1);
        lo = std::min(lo, Yard::x(dog));
        hi = std::max(hi, Yard::x(dog));
    }
    EXPECT_LT(lo, -0.9f);
    EXPECT_GT(lo, -1.2f);
    EXPECT_GT(hi, 0.9f);
    EXPECT_LT(hi, 1.2f);
    EXPECT_NEAR(dog.Distance, 8 + Yard::x(dog), 0.1) << "measured from its Enemy point, itself";
    EXPECT_TRUE(dog.Flip) << "it faces the hero on its left while it paces";
}

TEST(DogMove, BitesAHeroWhoWalksIntoIt) {
    Yard y;
    y.heroTo(-8);
    auto& dog = y.spawn<bramko::DogMove>("DogMove", 0, [&](bramko::DogMove& d) {
        d.left = -0.5f;
        d.right = 0.5f;
        d.attackDelay = 0.2f;
        d.player = &y.hero().transform();
    });
    y.frames(20);
    y.heroTo(-1.6f);
    ASSERT_TRUE(y.runUntil([&] { return y.heroHp() < 8; }, 100));
    EXPECT_TRUE(dog.attacking);
    EXPECT_TRUE(Yard::flag(dog, "attack"));
}

TEST(Pingvin, RunsAtTheHeroAndIsGoneASecondAfterComingClose) {
    Yard y;
    auto& p = y.spawn<bramko::Pingvin>("Pingvin", 8);
    engine::Ref<engine::GameObject> penguin = &p.gameObject();
    y.frames(3);
    EXPECT_TRUE(p.isActive);
    EXPECT_LT(Yard::scaleX(p), 0) << "turned toward the hero on its left";
    ASSERT_TRUE(y.runUntil([&] { return p.death; }, 200));
    EXPECT_LT(p.Distance, bramko::Pingvin::kReach);
    EXPECT_TRUE(Yard::flag(p, "die"));
    double died = y.now();
    y.heroTo(-8);  // he moves away: the end goes on
    ASSERT_TRUE(y.runUntil([&] { return !penguin; }, 100));
    EXPECT_NEAR(y.now() - died, bramko::Pingvin::kRemoveDelay, 0.03);
}

TEST(Pingvin, OutOfViewItStopsRunning) {
    Yard y;
    auto& p = y.spawn<bramko::Pingvin>("Pingvin", 7);
    y.frames(2);
    ASSERT_TRUE(p.isActive);
    p.transform().setPosition({40, 0.5f, 0});
    y.frames(2);
    EXPECT_FALSE(p.isActive);
    float d = p.Distance;
    y.frames(30);
    EXPECT_EQ(p.Distance, d) << "no longer measured";
    EXPECT_FALSE(p.death);
}
