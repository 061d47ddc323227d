// The shipped enemy prefabs, loaded from content/ as a level loads them and put into a small level
// made here around the real hero.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/enemies/DogHP.h"
#include "game/enemies/My_Lazer.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/player/FireScript2D.h"
#include "game/player/HeroLookup.h"
#include "tests/game/enemies/EnemyArena.h"

using enemytest::Arena;
using engine::Json;
using engine::Vec2;
using engine::physics::Body;

namespace {

// Builds the least a level needs for the hero prefab to work: a camera, the start object, ground,
// and the two interface objects his health refers to. The hero comes last, so all of it exists
// when he is placed.
struct Level : Arena {
    Level() : Arena(std::filesystem::path(BRAMKO_SOURCE_DIR) / "content") {
        sprite = "sprites/tiles#crate_0";
        engine::GameObject& cam = world->createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().setPosition({0, 3, -10});
        add(cam, "Camera", {{"orthographicSize", 7}});
        engine::GameObject& start = world->createObject("Start");
        start.transform().setPosition({0, 1, 0});
        add(start, "GameMaster");
        // One unit high and centred at -0.5, so its upper face lies at y = 0.
        thing("Ground", "Untagged", {0, -0.5f}, {200, 1});
        engine::GameObject& canvas = world->createObject("Canvas");
        add(canvas, "Canvas");
        engine::GameObject& bar = world->createObject("HealthBar", &canvas.transform());
        add(bar, "Image");
        engine::GameObject& restart = world->createObject("Restart", &canvas.transform());
        add(restart, "Image");
        restart.setActive(false);
        engine::GameObject& hero = place("Hero", {0, 1});
        // The bar and the restart window are made here, so the prefab cannot refer to them; they
        // are hooked up by hand before any frame runs.
        auto& hp = get<bramko::SkarnHP>(hero);
        hp.HealthBar = &bar;
        hp.restart_window = &restart;
        heroObject = &hero;
    }
    // Throws with the prefab's name and the loader's message when it cannot be loaded or has no
    // root, so a bad prefab fails the test with its cause instead of a null access.
    engine::GameObject& place(const std::string& prefab, Vec2 at) {
        std::string error;
        auto p = world->assets().load<engine::Prefab>(prefab, error);
        if (!p || !p->root) throw std::runtime_error(prefab + ": " + error);
        return world->instantiate(*p->root, {at.x, at.y, 0}, engine::Quat::identity());
    }
    // Waits for the hero to land, since he is placed above the ground. A failed assert here leaves
    // only this helper: the calling test is marked as failed but carries on.
    void settle() {
        ASSERT_TRUE(runUntil([&] { return heroObject->getComponent<bramko::Skarn>()->isOnTheGround(); }));
    }
    engine::GameObject* heroObject = nullptr;
};

// Reads a field by its registered name, so one table can cover projectile types that share no
// common damage member. The name must be registered on the type, as the lookup is used unchecked.
int registeredInt(const engine::Component& c, const char* field) {
    return c.type()->field(field)->write(c).get<int>();
}

}  // namespace

// The code uses fixed layer numbers while the project settings name the layers, so both must
// agree. Corpses still collide with layer 0, the one the other enemies are on, and only the pair
// with the hero is switched off.
TEST(EnemyPrefabs, TheProjectLayersKeepCorpsesFromTheHeroOnly) {
    Level l;
    auto* physics = engine::physics::PhysicsWorld::of(l.w());
    EXPECT_EQ(physics->layerIndex("Corpse"), bramko::layers::Corpse);
    EXPECT_EQ(physics->layerIndex("Hero"), bramko::layers::Hero);
    EXPECT_FALSE(physics->layersCollide(bramko::layers::Hero, bramko::layers::Corpse));
    EXPECT_TRUE(physics->layersCollide(0, bramko::layers::Corpse));
    EXPECT_TRUE(physics->layersCollide(0, bramko::layers::Hero));
}

TEST(EnemyPrefabs, EachProjectileReachesTheHeroAndTakesItsDamage) {
    struct Case {
        const char* prefab;
        const char* type;
        Vec2 offset;  // from the hero
    };
    // Each offset suits the way its kind moves: Ybullet flies vertically and starts above him,
    // FlyEnemyBullet aims diagonally, and Shot does not move by itself, so it starts on top of
    // him.
    const Case cases[] = {
        {"EnemyBullet2", "EnemyBullet2", {4, 0}}, {"GunBullet", "GunBullet", {4, 0}},
        {"Ybullet", "Ybullet", {0, 3}},           {"FlyEnemyBullet", "FlyEnemyBullet", {-4, 3}},
        {"Bullet_Boss", "bossBullet", {4, 0}},    {"My_bossBullet", "My_bossBullet", {4, 0}},
        {"Shot", "ShotScript", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Level l;
        l.settle();
        // The offset counts from where the hero stands after landing, so settle has to come first;
        // otherwise he would fall out of the line of fire.
        engine::GameObject& p = l.place(c.prefab, l.heroObject->transform().position().xy() + c.offset);
        engine::Ref<engine::GameObject> alive = &p;
        ASSERT_NE(p.getComponent<engine::render::SpriteRenderer>()->sprite(), nullptr);
        ASSERT_NE(p.getComponent<Body>(), nullptr);
        ASSERT_TRUE(p.getComponent<engine::physics::Collider>()->isTrigger());
        // Read before the run, because the projectile and its component are gone once it hits.
        int damage = registeredInt(*p.getComponent(c.type), "damage");
        EXPECT_GT(damage, 0);
        ASSERT_TRUE(l.runUntil([&] { return !alive; }, 100));
        EXPECT_EQ(l.get<bramko::SkarnHP>(*l.heroObject).hp, 8 - damage);
    }
}

// Placed up and to the right of the hero, the shot must gain speed in both positive directions. It
// ends by leaving the view, and the hero keeps all 8 hit points.
TEST(EnemyPrefabs, TheFinalBossShotFliesAwayFromTheHeroAndGoesWhenOutOfView) {
    Level l;
    l.settle();
    engine::GameObject& p = l.place("VorganBullet", l.heroObject->transform().position().xy() + Vec2{3, 2});
    engine::Ref<engine::GameObject> alive = &p;
    l.frames(2);
    Vec2 v = l.get<Body>(p).velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);
    ASSERT_TRUE(l.runUntil([&] { return !alive; }, 200));
    EXPECT_EQ(l.get<bramko::SkarnHP>(*l.heroObject).hp, 8);
}

TEST(EnemyPrefabs, TheLaserBarrierIsOffUntilSwitchedOnAndShowsItsIdlePictureWhenOffAgain) {
    Level l;
    l.settle();
    engine::GameObject& laser = l.place("LaserBarrier", {5, 2});
    l.frames(1);
    auto& lazer = l.get<bramko::My_Lazer>(laser);
    auto& box = l.get<engine::physics::BoxCollider>(laser);
    auto& anim = l.get<engine::anim::Animator>(laser);
    auto& sprite = l.get<engine::render::SpriteRenderer>(laser);
    // The picture shown while off is kept for comparison; it has to match both the asset and the
    // sprite the component remembers.
    auto idle = sprite.sprite();
    std::string error;
    EXPECT_EQ(idle, l.w().assets().load<engine::render::Sprite>("sprites/laser_barrier#off_0", error))
        << error;
    EXPECT_EQ(lazer.idleSprite(), idle);
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(anim.enabled());
    // Counts every player in the world, finished or not yet removed, so later checks compare
    // against a fresh count.
    auto countSounds = [&] {
        int n = 0;
        for (engine::GameObject* o : l.w().allObjects()) n += o->name == bramko::kAudioPlayerName;
        return n;
    };
    // Switched on by registered name, as an event would do it, and switched off further down by a
    // direct call; both paths lead to the same method.
    ASSERT_TRUE(l.w().callOperation(lazer, "_Lazer_On_Off", true));
    EXPECT_TRUE(box.enabled());
    EXPECT_TRUE(anim.enabled());
    EXPECT_EQ(countSounds(), 1);
    l.frames(5);
    EXPECT_NE(sprite.sprite(), idle);  // the beam plays
    // Standing in the way: the hero walking right stops at it.
    l.heroObject->getComponent<bramko::Skarn>()->_Move(1);
    // The hero sets off near x = 0 and has 2.4 s to walk. The barrier stands at x = 5, so staying
    // below that shows its box blocks him.
    l.frames(120);
    EXPECT_LT(l.heroObject->transform().position().x, 5);
    // Counted again because the sound of switching on may have ended during the walk.
    int sounds = countSounds();
    lazer._Lazer_On_Off(false);
    // Checked without a frame in between. The animator is disabled as well, so unless the idle
    // picture is put back by hand the last beam frame would stay on screen.
    EXPECT_EQ(sprite.sprite(), idle);
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(anim.enabled());
    EXPECT_EQ(countSounds(), sounds + 1);
}

TEST(EnemyPrefabs, TheDepotExplodesUnderTheHerosFireAndBlastsTheEnemyBesideIt) {
    Level l;
    l.settle();
    engine::Vec3 hero = l.heroObject->transform().position();
    engine::GameObject& depot = l.place("ExplosiveDepot", {hero.x + 2, 0.5f});
    // A walker of the third health kind, walked into the depot.
    engine::GameObject& walker = l.thing("Walker", "Enemy", {hero.x + 3.2f, 0.5f}, {1, 1}, false, true);
    l.add(walker, "Animator", {{"controller", "Target"}});
    // 150 hit points outlast a single blast of 100, so one entry in the depot's list needs two
    // hits on the depot to kill the walker.
    l.add(walker, "EnemyHP3", {{"hp", 150}});
    l.get<Body>(walker).setVelocity({-3, 0});
    // 0.4 s at 3 units a second is enough to cross the gap and touch the depot.
    l.frames(20);
    auto& health = l.get<bramko::DogHP>(depot);
    // Exactly one entry is needed: none would leave the blast without a target, and a second would
    // double its damage.
    ASSERT_EQ(health.enemiesInZone().size(), 1u);

    auto* gun = l.heroObject->transform().find("Gun")->gameObject().getComponent<bramko::FireScript2D>();
    auto& anim = l.get<engine::anim::Animator>(depot);
    // At most three shots, stopping as soon as the depot dies so that no bullet hits the wreck.
    // The ten frames on either side give each bullet time to arrive before the next is fired.
    for (int shot = 0; shot < 3 && !anim.getBool("die"); ++shot) {
        l.frames(10);
        gun->_FireAndroid(true);
        l.frames(10);
    }
    EXPECT_EQ(health.hp, 0);
    EXPECT_TRUE(anim.getBool("die"));
    // Either sign of death will do, the animator's flag or the corpse layer.
    EXPECT_TRUE(l.get<engine::anim::Animator>(walker).getBool("die") ||
                walker.layer() == bramko::layers::Corpse);
    l.frames(2);
    EXPECT_EQ(anim.currentStateName(), "die");
    EXPECT_NE(l.w().find(bramko::kAudioPlayerName), nullptr);  // the blast is heard
    // At least 12 frames, or 0.24 s, have passed since the killing hit, more than the 0.1 s after
    // which the box goes.
    EXPECT_EQ(depot.getComponent<engine::physics::BoxCollider>(), nullptr);
    // The die state plays to its end and leads on to the wreck by itself.
    ASSERT_TRUE(l.runUntil([&] { return anim.currentStateName() == "wreck"; }, 60));
}
