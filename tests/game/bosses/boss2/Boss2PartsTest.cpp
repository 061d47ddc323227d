// The second boss's parts on their own, where the arena does not reach: a turret with no mount, and
// a boss or a health component whose scene data leaves out what they need.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "game/bosses/Boss2Fire.h"
#include "game/bosses/Boss2HP.h"
#include "game/bosses/My_EnemyShooting2.h"
#include "game/enemies/My_bossBullet.h"
#include "game/enemies/bossBullet.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::GameObject;

struct Parts : gametest::GameWorld {
    /// An inactive template with a body and the projectile component T.
    template <class T>
    GameObject& shotTemplate() {
        GameObject& shot = w().createObject("Shot");
        w().addComponent(shot, "Body");
        shot.addComponent<T>();
        shot.setActive(false);
        return shot;
    }
    template <class T>
    std::vector<T*> shots() {
        std::vector<T*> out;
        for (T* s : w().findAll<T>(true))
            if (s->gameObject().name != "Shot") out.push_back(s);
        return out;
    }
};

TEST(Boss2Parts, ATurretWithNoMountLaunchesAsSetAndFiresOnceAFireRate) {
    Parts p;
    GameObject& turret = p.w().createObject("Turret");
    auto* gun = turret.addComponent<bramko::My_EnemyShooting2>();
    gun->bullet = &p.shotTemplate<bramko::My_bossBullet>();
    gun->conner_poss = {-2, 5};
    p.frames(1);
    ASSERT_EQ(p.shots<bramko::My_bossBullet>().size(), 1u) << "the first shot is overdue at once";
    EXPECT_EQ(p.shots<bramko::My_bossBullet>()[0]->conner_poss, (engine::Vec2{-2, 5}));
    p.frames(int(2.5f * 60));
    EXPECT_EQ(p.shots<bramko::My_bossBullet>().size(), 3u);
}

TEST(Boss2Parts, ABossWithNoMuzzleReportsItAndFiresNothing) {
    Parts p;
    GameObject& hero = p.w().createObject("Hero");
    auto* skarn = static_cast<engine::Behaviour*>(p.w().addComponent(hero, "Skarn"));
    hero.transform().setPosition({-12, 0, 0});
    GameObject& boss = p.w().createObject("Boss");
    p.w().addComponent(boss, "Body");
    auto* fire = boss.addComponent<bramko::Boss2Fire>();
    fire->bullet = &p.shotTemplate<bramko::bossBullet>();
    p.frames(1);
    // The boss has taken him as its hero; his controller, with no body of its own, rests from now on.
    skarn->setEnabled(false);
    fire->isActive = true;  // as the view would set it
    gametest::ErrorCount errors;
    p.frames(5 * 60);  // two more fans are due meanwhile
    EXPECT_EQ(errors.errors, 1);
    EXPECT_TRUE(p.shots<bramko::bossBullet>().empty());
}

TEST(Boss2Parts, AHealthWithNoBossObjectStillDiesAndReportsTheMissingCorpse) {
    Parts p;
    GameObject& boss = p.w().createObject("Boss");
    auto* health = boss.addComponent<bramko::Boss2HP>();
    health->hp = 1;
    p.frames(1);
    gametest::ErrorCount errors;
    health->MakeDamage(1);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(health->isHit);
    EXPECT_EQ(errors.errors, 1);
}

}  // namespace
