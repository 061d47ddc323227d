// The shipped shooter prefabs as a level places them: each loads and wires itself, hurts the hero,
// dies to his bullets with its gun switched off by its health, and fires no more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "tests/game/shooters/ShooterYard.h"

using shootertest::Yard;

namespace {

struct Case {
    const char* prefab;
    std::vector<const char*> guns;  // switched off at death
    const char* health;
    int hp;
    const char* shot;  // the projectile's component type
    float x, y;
    const char* flagOnFirstHit;  // the health's hit signal when it is a flag
};

const Case kCases[] = {
    {"MashinGun", {"MashinGun"}, "EnemyHP3", 4, "EnemyBullet2", 6, 0.6f, nullptr},
    {"Bear", {"BearFire", "MashinGun"}, "BearHP", 6, "GunBullet", 8, 0.6f, nullptr},
    {"Velo", {"MashinGun"}, "VeloHP", 3, "EnemyBullet2", 6, 0.7f, "hit"},
    {"EnemyRunner", {"EnemyRunner"}, "EnemyHP3", 2, "EnemyBullet2", 7, 0.6f, nullptr},
    {"SpeedGun", {"SpeedGun"}, "EnemyHP3", 5, "GunBullet", 6, 0.6f, nullptr},
    {"Turret", {"EnemyShooting2"}, "Enemy2die", 4, "GunBullet", 6, 0.5f, nullptr},
    {"Tower", {"EnemyShooting2"}, "TowerHP", 8, "GunBullet", 6, 1.0f, "hit2"},
    {"NLO", {"NLO_Fire"}, "EnemyHP3", 4, nullptr, 0, 1.6f, nullptr},
    {"CornerTurret", {"EnemyShooting2"}, "Enemy2die", 4, "bossBullet", 6, 2.5f, nullptr},
};

int hitPoints(const engine::Component& health) {
    return health.type()->field("hp")->write(health).get<int>();
}

}  // namespace

TEST(ShooterPrefabs, EachHurtsTheHeroThenDiesToHisBulletsWithItsGunSwitchedOff) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.prefab);
        Yard y;
        engine::GameObject& o = y.place(c.prefab, c.x, c.y);
        EXPECT_EQ(o.tag, "Enemy");
        engine::Component* health = o.getComponent(c.health);
        ASSERT_TRUE(health);
        EXPECT_EQ(hitPoints(*health), c.hp);
        auto* anim = o.getComponent<engine::anim::Animator>();
        ASSERT_TRUE(anim);
        ASSERT_TRUE(anim->hasParameter("die"));

        // The corner turret holds fire near the hero; every other kind hurts him within a few
        // seconds (the saucer with its beam right over him).
        if (std::string(c.prefab) != "CornerTurret") {
            EXPECT_TRUE(y.runUntil([&] { return y.hp().hp < 8; }, 400)) << "the hero was never hurt";
        }
        y.toughHero();

        int shots = 0;
        while (!anim->getBool("die") && shots < 12) {
            engine::GameObject& bullet = y.place("Bullet_Bramko", 0);
            bullet.transform().setPosition(o.transform().position());
            ++shots;
            y.frames(1);
            if (shots == 1 && c.flagOnFirstHit) {
                EXPECT_TRUE(anim->getBool(c.flagOnFirstHit));
            }
        }
        ASSERT_TRUE(anim->getBool("die")) << "still alive after " << shots << " bullets";
        EXPECT_EQ(shots, c.hp) << "one hit point per bullet";
        for (const char* gun : c.guns) {
            auto* b = static_cast<engine::Behaviour*>(o.getComponent(gun));
            ASSERT_TRUE(b) << gun;
            EXPECT_FALSE(b->enabled()) << gun;
        }
        if (c.shot) {
            Yard::ShotLog log{c.shot};
            y.note(log);
            const size_t before = log.times.size();
            y.run(3, log);
            EXPECT_EQ(log.times.size(), before) << "fired after its death";
        }
        y.run(1);
        if (std::string(c.prefab) != "Velo") {
            EXPECT_TRUE(o.getComponent<engine::render::SpriteRenderer>()) << "the corpse stays drawn";
        }
    }
}
