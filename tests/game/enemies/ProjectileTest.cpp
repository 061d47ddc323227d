// Enemy projectiles in a small arena with the real hero: how each kind starts off, what ends it and
// what it does to the hero's hit points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/enemies/ShotScript.h"
#include "tests/game/enemies/EnemyArena.h"

using enemytest::Arena;
using engine::Json;
using engine::Vec2;
using engine::physics::Body;

// Covers direction, speed and rotation of each launch, with extra rows where the projectile is
// level with the hero and the side must be decided by a tie rule.
TEST(Projectile, EachKindStartsOffAsItsLaunchSays) {
    // Offsets are from the hero; every body has mass 1, so an impulse reads back as the velocity.
    struct Case {
        const char* type;
        const char* fields;
        Vec2 offset;
        Vec2 velocity;
        bool turned;  // its +x axis points along the velocity
    };
    // The ties differ: EnemyBullet2 goes toward -x, GunBullet toward +x and Ybullet down. With
    // deregabl set, EnemyBullet2 flies toward +x even from the hero's right. The aimed kinds take
    // the whole offset as their push, so from (-8, 3) they get (8, -3), about 8.5 units a second,
    // and would start faster from farther away.
    const Case cases[] = {
        {"EnemyBullet2", R"({"speed": 6, "deregabl": true})", {5, 0}, {6, 0}, false},
        {"EnemyBullet2", R"({"speed": 6})", {5, 0}, {-6, 0}, false},
        {"EnemyBullet2", R"({"speed": 6})", {-5, 0}, {6, 0}, false},
        {"EnemyBullet2", R"({"speed": 6})", {0, 4}, {-6, 0}, false},  // level with him: toward -x
        {"GunBullet", R"({"speed": 7})", {5, 0}, {-7, 0}, false},
        {"GunBullet", R"({"speed": 7})", {-5, 0}, {7, 0}, false},  // toward him on the other side too
        {"GunBullet", R"({"speed": 7})", {0, 4}, {7, 0}, false},
        {"Ybullet", R"({"speed": 5})", {3, -0.4f}, {0, 5}, false},
        {"Ybullet", R"({"speed": 5})", {3, 4}, {0, -5}, false},
        {"Ybullet", R"({"speed": 5})", {4, 0}, {0, -5}, false},  // level with him: down
        {"bossBullet", "{}", {-8, 3}, {8, -3}, true},
        {"bossBullet", R"({"conner": true, "conner_poss": [-2, 1]})", {-8, 3}, {-2, 1}, false},
        {"VorganBullet", "{}", {-8, 3}, {-8, 3}, true},  // away from him
        {"My_bossBullet", R"({"conner_poss": [3, 2]})", {-8, 3}, {3, 2}, false},
        {"FlyEnemyBullet", "{}", {-8, 3}, {8, -3}, true},
        {"ShotScript", "{}", {-8, 3}, {0, 0}, false},  // moved by a partner, not by itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields + " at " + std::to_string(c.offset.x) + "," +
                     std::to_string(c.offset.y));
        Arena a;
        a.start();
        Vec2 at = a.heroAt().xy() + c.offset;
        engine::GameObject& p = a.projectile(c.type, at, Json::parse(c.fields));
        // One frame is enough for the launch, and short enough that the projectile has hardly
        // moved.
        a.frames(1);
        Vec2 v = a.get<Body>(p).velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.05f);
        EXPECT_NEAR(v.y, c.velocity.y, 0.05f);
        Vec2 facing = p.transform().right().xy();
        // For (8, -3) the direction is about (0.94, -0.35). Kinds that do not turn keep their +x
        // axis at (1, 0), even when they fly the other way.
        Vec2 want = c.turned ? c.velocity / c.velocity.length() : Vec2{1, 0};
        EXPECT_NEAR(facing.x, want.x, 0.01f);
        EXPECT_NEAR(facing.y, want.y, 0.01f);
    }
}

// Each kind starts on top of the hero, so its flight plays no part. His 8 hit points drop to 5 and
// the icons must follow.
TEST(Projectile, TheHeroLosesTheDamageOfEveryKindAndTheShotGoes) {
    for (const char* type : {"EnemyBullet2", "GunBullet", "Ybullet", "ShotScript", "FlyEnemyBullet",
                             "bossBullet", "My_bossBullet", "VorganBullet"}) {
        SCOPED_TRACE(type);
        Arena a;
        a.start();
        engine::Ref<engine::GameObject> p = &a.projectile(type, a.heroAt().xy(), {{"damage", 3}});
        a.frames(2);
        EXPECT_EQ(a.heroHp().hp, 5);
        EXPECT_EQ(a.heroHp().iconCount(), 5);
        EXPECT_FALSE(p);
    }
}

// Shows which tags end a shot. All kinds end on an Enemy; the two boss shots also end on Untagged
// objects, which the others pass through, and of the kinds tried against a tower only EnemyBullet2
// ends there.
TEST(Projectile, WhatEndsEachKindWithoutHurtingIt) {
    struct Case {
        const char* type;
        const char* tag;
        bool gone;
    };
    const Case cases[] = {
        {"EnemyBullet2", "Enemy", true},     {"EnemyBullet2", "tower", true},
        {"EnemyBullet2", "Untagged", false}, {"EnemyBullet2", "Bullet", false},
        {"GunBullet", "Enemy", true},        {"GunBullet", "tower", false},
        {"Ybullet", "Enemy", true},          {"Ybullet", "Untagged", false},
        {"ShotScript", "Enemy", true},       {"ShotScript", "Untagged", false},
        {"FlyEnemyBullet", "Enemy", true},   {"FlyEnemyBullet", "Untagged", false},
        {"VorganBullet", "Enemy", true},     {"VorganBullet", "tower", false},
        {"VorganBullet", "Untagged", false}, {"bossBullet", "Enemy", true},
        {"bossBullet", "Untagged", true},    {"bossBullet", "tower", false},
        {"My_bossBullet", "Enemy", true},    {"My_bossBullet", "Untagged", true},
        {"My_bossBullet", "Boss", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " touching " + c.tag);
        Arena a;
        a.start();
        // Far enough from the hero that he is not touched, so his 8 hit points must be intact at
        // the end.
        Vec2 at = a.heroAt().xy() + Vec2{6, 4};
        a.thing("Partner", c.tag, at, {1, 1});
        // Held still where it starts, on the partner.
        Json still = {{"damage", 1}, {"conner", true}, {"conner_poss", {0, 0}}};
        // Each of these fields is kept only for the kinds that have it: conner for bossBullet,
        // conner_poss for both boss shots. Their launch velocity is then zero.
        if (std::string(c.type) != "bossBullet") still.erase("conner");
        if (std::string(c.type) != "bossBullet" && std::string(c.type) != "My_bossBullet")
            still.erase("conner_poss");
        engine::GameObject& p = a.projectile(c.type, at, still);
        // These two are pushed along their offset from the hero, about 7.2 here; divided by a mass
        // of a million that is next to no speed. It is set before the first frame, when the launch
        // happens.
        if (std::string(c.type) == "VorganBullet" || std::string(c.type) == "FlyEnemyBullet")
            a.get<Body>(p).setMass(1e6f);  // their push from the hero is too weak to move them
        engine::Ref<engine::GameObject> alive = &p;
        a.frames(3);
        EXPECT_EQ(!alive, c.gone);
        EXPECT_EQ(a.heroHp().hp, 8);
    }
}

// Either contact alone would end the shot, and both arrive in the same step. Whichever is handled
// first, the damage must be taken exactly once: 8 - 2 = 6, neither 8 nor 4.
TEST(Projectile, TouchingTheHeroAndAnEnemyInOneStepHurtsHimOnce) {
    Arena a;
    a.start();
    // Slightly larger than the hero and centred on him, so the shot overlaps both from the start.
    a.thing("Enemy", "Enemy", a.heroAt().xy(), {1.2f, 1.2f}, true);
    engine::Ref<engine::GameObject> p = &a.projectile("EnemyBullet2", a.heroAt().xy(), {{"damage", 2}});
    a.frames(3);
    EXPECT_FALSE(p);
    EXPECT_EQ(a.heroHp().hp, 6);
}

// Leaving the view only counts for a shot that has been inside it; otherwise one fired from beyond
// the edge would vanish before it arrived.
TEST(Projectile, AShotThatLeavesTheViewIsGoneButOneThatNeverEnteredItStays) {
    Arena a;
    a.start();
    float right = engine::render::Camera::main(a.w())->viewRect().xMax();
    // One unit inside the right edge, and four above the hero so that no shot touches him.
    Vec2 inView{right - 1, a.heroAt().y + 4};
    engine::Ref<engine::GameObject> leaving =
        &a.projectile("EnemyBullet2", inView, {{"speed", 10}, {"deregabl", true}});
    engine::Ref<engine::GameObject> flyerShot = &a.projectile("ShotScript", inView);
    // Starts 20 units past the edge and flies farther out, so it never enters the view and must
    // remain.
    engine::Ref<engine::GameObject> outside =
        &a.projectile("EnemyBullet2", {right + 20, inView.y}, {{"speed", 10}, {"deregabl", true}});
    a.frames(2);
    ASSERT_TRUE(leaving);
    auto* shot = flyerShot->getComponent<bramko::ShotScript>();
    // The flag is up after two frames in view, before the shot has been given any speed.
    EXPECT_TRUE(shot->isActive);
    // ShotScript does not move by itself, so the test gives it the same speed as the other shot.
    a.get<Body>(*flyerShot).setVelocity({10, 0});
    a.frames(30);  // 0.6 s: 6 units on, wholly out of view
    EXPECT_FALSE(leaving);
    EXPECT_FALSE(flyerShot);
    EXPECT_TRUE(outside);
}
