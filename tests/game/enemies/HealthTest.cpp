// The enemies' health components in a small arena: hits, deaths, corpses and the explosive depot.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/enemies/DogHP.h"
#include "game/enemies/EnemyHP3.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/player/FireScript2D.h"
#include "game/player/HeroLookup.h"
#include "tests/game/enemies/EnemyArena.h"

using enemytest::Arena;
using engine::Json;
using engine::Vec2;
using engine::physics::Body;
using engine::physics::BoxCollider;

namespace {

/// An "Enemy" body with the test controller and a health component whose enemy is itself.
engine::GameObject& makeEnemy(Arena& a, const std::string& name, const std::string& health, Vec2 at,
                              Json fields, bool body = true, const char* controller = "Enemy",
                              float gravity = 1) {
    // The trailing arguments choose whether the object gets a body and its gravity; tests that
    // need an enemy to hang still in the air pass a gravity of 0.
    engine::GameObject& o = a.thing(name, "Enemy", at, {1, 1}, false, body, gravity);
    a.add(o, "Animator", {{"controller", controller}});
    // The enemy reference is the object's own name, so its death acts on its own body and picture.
    // It overwrites any enemy entry in the caller's fields, which arrive by value and so stay
    // unchanged on the caller's side.
    fields["enemy"] = {{"ref", name}};
    a.add(o, health, fields);
    return o;
}

// Objects already marked for destruction are left out, as allObjects still lists them, so a count
// taken between frames holds just what will live on.
int objectsNamed(Arena& a, const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : a.w().allObjects()) n += (o->name == name && !o->destroyPending()) ? 1 : 0;
    return n;
}

engine::anim::Animator& animOf(Arena& a, engine::GameObject& o) { return a.get<engine::anim::Animator>(o); }

// Looks the component up by type name and reads its hit points through the registration, so one
// helper serves every health type. The component must be present: the result is dereferenced
// unchecked, so call this only while the health is still on the object.
int hpOf(engine::GameObject& o, const std::string& health) {
    return *bramko::registeredHp(*o.getComponent(health));
}

}  // namespace

// Follows one death through its two stages. The hit itself sets the die flag, the corpse layer,
// the wider box and the draw order, and switches the gun off; half a second later the body leaves
// physics, and the health and the patrol are removed. The picture and the disabled gun remain.
TEST(EnemyHealth, TheHerosBulletKillsAnEnemyWhichBecomesACorpseOutOfPhysicsButStillDrawn) {
    Arena a;
    a.start();
    engine::Vec3 hero = a.heroAt();
    // With 1 hit point, the first bullet that lands kills.
    engine::GameObject& e = makeEnemy(a, "Gunner", "EnemyHP3", {hero.x + 2.5f, hero.y}, {{"hp", 1}});
    a.add(e, "MashinGun");
    a.add(e, "Fish");  // a patrol that leaves with the health
    a.frames(1);
    auto* gun = a.obj("Hero/Gun").getComponent<bramko::FireScript2D>();
    gun->_FireAndroid(true);
    // The death is caught on the animator's flag, and the checks below run before another frame
    // passes, so they see what the hit did at once.
    ASSERT_TRUE(a.runUntil([&] { return animOf(a, e).getBool("die"); }, 20));
    EXPECT_EQ(e.layer(), bramko::layers::Corpse);
    EXPECT_FALSE(static_cast<engine::Behaviour*>(e.getComponent("MashinGun"))->enabled());
    // The unit box is multiplied by 1.8 at death.
    EXPECT_NEAR(a.get<BoxCollider>(e).size().x, 1.8f, 1e-5);
    EXPECT_EQ(a.get<engine::render::SpriteRenderer>(e).sortingOrder, 1);
    // Still simulated here: leaving physics is the delayed stage, timed from the moment stored
    // below.
    EXPECT_TRUE(a.get<Body>(e).simulated());
    double died = a.now();

    // The hero walks through the dying body: corpses never touch him.
    a.hero().transform().setPosition(e.transform().position() + engine::Vec3{0, 0.1f, 0});
    // The two boxes overlap almost completely, so if these layers collided the hero would be
    // pushed aside within these frames. Staying within 0.02 units shows no contact was solved.
    a.frames(5);
    EXPECT_NEAR(a.heroAt().x, e.transform().position().x, 0.02f);
    // Back to the starting point, so that the second bullet again has the corpse 2.5 units ahead
    // of him.
    a.hero().transform().setPosition(hero);

    ASSERT_TRUE(a.runUntil([&] { return !a.get<Body>(e).simulated(); }, 40));
    // A frame lasts 0.02 s, so the tolerance lets the half second end one frame early or late.
    EXPECT_NEAR(a.now() - died, 0.5, 0.03);
    // Gives the removal of the components a frame to take effect before they are looked up.
    a.frames(1);
    EXPECT_EQ(e.getComponent<bramko::EnemyHP3>(), nullptr);
    EXPECT_EQ(e.getComponent("Fish"), nullptr);
    // The gun was switched off at death but never removed, unlike the patrol and the health.
    EXPECT_NE(e.getComponent("MashinGun"), nullptr);
    auto& sprite = a.get<engine::render::SpriteRenderer>(e);
    EXPECT_TRUE(sprite.enabled());
    EXPECT_TRUE(sprite.sprite());
    EXPECT_TRUE(animOf(a, e).getBool("die"));

    // Out of physics: the next bullet flies through.
    gun->destroy_time = 1;
    gun->_FireAndroid(true);
    // A Ref turns empty when its object is destroyed, so the second assert can tell whether the
    // bullet survived its flight; a plain pointer would dangle.
    engine::Ref<engine::GameObject> bullet = a.w().findWithTag("Bullet");
    ASSERT_TRUE(bullet);
    a.frames(15);  // 0.3 s: 3 units on
    ASSERT_TRUE(bullet);
    // The corpse lies 2.5 units from the hero and the bullet has flown 3, so it must have crossed
    // the corpse without being stopped.
    EXPECT_GT(bullet->transform().position().x, e.transform().position().x);
}

// Hit points are not clamped: 3 - 8 leaves -5, which kills just as 0 does, while 3 - 2 leaves 1
// and changes nothing else. A death test written as "equal to zero" would miss the middle case.
TEST(EnemyHealth, DamagePastZeroKillsLikeDamageToZero) {
    struct Case {
        int hp, damage;
        bool dead;
    };
    for (Case c : {Case{3, 3, true}, Case{3, 8, true}, Case{3, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.hp) + " - " + std::to_string(c.damage));
        Arena a;
        a.start();
        engine::GameObject& e = makeEnemy(a, "Enemy", "EnemyHP3", {6, 0.5f}, {{"hp", c.hp}});
        a.frames(1);
        a.w().sendMessage(e, "MakeDamage", c.damage);
        // The message is handled before sendMessage returns, and the health stays on the object
        // until the delayed stage, so it can still be read here.
        EXPECT_EQ(e.getComponent<bramko::EnemyHP3>()->hp, c.hp - c.damage);
        EXPECT_EQ(animOf(a, e).getBool("die"), c.dead);
        EXPECT_EQ(e.layer() == bramko::layers::Corpse, c.dead);
        // 30 frames are 0.6 s, past the half second after which a corpse leaves physics.
        a.frames(30);
        EXPECT_EQ(a.get<Body>(e).simulated(), !c.dead);
    }
}

// At death the health casts a ray to one side and, if it hits something, shifts the box. The side
// depends on the x scale, so each case puts a wall on one side and checks whether the ray found
// it.
TEST(EnemyHealth, TheCorpseLooksForSomethingToLieAgainstOnTheSideItFacesAwayFrom) {
    struct Case {
        float scale;
        float wallSide;  // -1: on its -x side, +1: on its +x side
        bool found;
    };
    // Scale 1 looks toward -x, and -1 toward +x. The last case shows that the sign alone does not
    // decide: 0.5 is positive, yet it looks toward +x as well.
    const Case cases[] = {{1, -1, true}, {1, 1, false}, {-1, 1, true}, {-1, -1, false}, {0.5f, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", wall on side " + std::to_string(c.wallSide));
        Arena a;
        a.start();
        Vec2 at{8, 5};
        // Without gravity the enemy stays at height 5, clear of the ground, so the wall is the
        // only thing placed beside it.
        engine::GameObject& e = makeEnemy(a, "Enemy", "EnemyHP3", at, {{"hp", 1}}, true, "Enemy", 0);
        e.transform().setLocalScale({c.scale, 1, 1});
        // A y offset is set beforehand to show that the shift replaces x and keeps y.
        a.get<BoxCollider>(e).setOffset({0, 0.2f});
        // The wall covers 3.5 to 4.5 units sideways and 0.5 to 1.5 units above the enemy's centre,
        // so a ray running level through the centre would miss it.
        a.thing("Wall", "Untagged", {at.x + c.wallSide * 4, at.y + 1}, {1, 1});
        a.frames(1);
        // Collecting starts just before the hit, so setup messages cannot satisfy the search for
        // the wall's name.
        enemytest::LogLines log;
        a.w().sendMessage(e, "MakeDamage", 1);
        EXPECT_EQ(bool(e.getComponent<bramko::EnemyHP3>()->lastRayHit()), c.found);
        // The shift is to -1 in every case that finds the wall, whichever side the wall is on;
        // without a hit x stays 0.
        EXPECT_NEAR(a.get<BoxCollider>(e).offset().x, c.found ? -1 : 0, 1e-5);
        EXPECT_NEAR(a.get<BoxCollider>(e).offset().y, 0.2f, 1e-5);
        EXPECT_EQ(log.has("Wall"), c.found);
    }
}

// A second hit lands during the half-second wait and runs the death again. The widening adds up,
// but the later removal must cope with a body and health that may already be dealt with.
TEST(EnemyHealth, AHitOnTheDyingBodyWidensItAgainAndItStillLeavesPhysicsOnce) {
    Arena a;
    a.start();
    engine::GameObject& e = makeEnemy(a, "Enemy", "EnemyHP3", {6, 0.5f}, {{"hp", 1}});
    a.frames(1);
    a.w().sendMessage(e, "MakeDamage", 1);
    // 0.2 s, less than half of the wait, so the health is still there to take the second hit.
    a.frames(10);
    a.w().sendMessage(e, "MakeDamage", 1);
    // 1.8 is applied to the current width, not the original: 1, then 1.8, then 3.24.
    EXPECT_NEAR(a.get<BoxCollider>(e).size().x, 1 * 1.8f * 1.8f, 1e-4);
    EXPECT_EQ(e.getComponent<bramko::EnemyHP3>()->hp, -1);
    enemytest::LogLines errors(engine::log::Level::Error);
    // 0.8 s passes the half second counted from either hit, so a second removal would have shown
    // its error by now.
    a.frames(40);
    EXPECT_FALSE(a.get<Body>(e).simulated());
    EXPECT_EQ(e.getComponent<bramko::EnemyHP3>(), nullptr);
    EXPECT_TRUE(errors.lines.empty());
}

// The delayed stage has no body to take out of physics here, so it removes the box. The picture
// must survive, as the corpse is still drawn.
TEST(EnemyHealth, WithoutABodyTheCorpseLosesItsBoxInstead) {
    Arena a;
    a.start();
    engine::GameObject& e = makeEnemy(a, "Enemy", "EnemyHP3", {6, 0.5f}, {{"hp", 1}}, false);
    a.frames(1);
    a.w().sendMessage(e, "MakeDamage", 1);
    // 0.4 s in, the box is still there; ten more frames make 0.6 s, past the half second.
    a.frames(20);
    EXPECT_NE(e.getComponent<BoxCollider>(), nullptr);
    a.frames(10);
    EXPECT_EQ(e.getComponent<BoxCollider>(), nullptr);
    EXPECT_NE(e.getComponent<engine::render::SpriteRenderer>(), nullptr);
}

// Runs one script over the other health types: the first hit hurts, the second kills. In contrast
// to EnemyHP3 they leave physics within the killing hit itself, keep their layer, and stay on the
// corpse for good.
TEST(EnemyHealth, EachMemberLaysItsCorpseAndSwitchesOffItsPartners) {
    struct Case {
        const char* health;
        std::vector<const char*> partners;
        int drawOrder;
        float gravityScale;
        const char* controller;
        bool partnersOffAtFirstHit;
    };
    // Two rows differ: Enemy2die draws its corpse at order 2 and raises gravity from the arena's 1
    // to 3, and VeloHP switches its partner off at the first hit instead of at death.
    const Case cases[] = {
        {"BearHP", {"BearFire", "MashinGun"}, 1, 1, "Enemy", false},
        {"Enemy2die", {"EnemyShooting2"}, 2, 3, "Enemy", false},
        {"FireManHP", {"FireMan"}, 1, 1, "Enemy", false},
        {"FlyEnemyHP", {"FlyEnemyFire"}, 1, 1, "Enemy", false},
        {"PingvinHP", {}, 1, 1, "Enemy", false},
        {"VeloHP", {"MashinGun"}, 1, 1, "Velo", true},
        {"TowerHP", {}, 1, 1, "Enemy", false},
        {"DogHP", {"Dog"}, 1, 1, "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Arena a;
        a.start();
        engine::GameObject& e = makeEnemy(a, "Enemy", c.health, {6, 0.5f}, {{"hp", 2}}, true, c.controller);
        for (const char* p : c.partners) a.add(e, p);
        // Counts the partners still enabled. Each must have been added above, since the looked-up
        // component is used unchecked.
        auto partnersOn = [&] {
            int on = 0;
            for (const char* p : c.partners)
                on += static_cast<engine::Behaviour*>(e.getComponent(p))->enabled();
            return on;
        };
        a.frames(1);
        enemytest::LogLines errors(engine::log::Level::Error);
        a.w().sendMessage(e, "MakeDamage", 1);
        EXPECT_EQ(hpOf(e, c.health), 1);
        EXPECT_FALSE(animOf(a, e).getBool("die"));
        // A survivor of the first hit keeps all its partners, except for VeloHP, which already has
        // none running.
        EXPECT_EQ(partnersOn(), c.partnersOffAtFirstHit ? 0 : int(c.partners.size()));
        EXPECT_TRUE(a.get<Body>(e).simulated());

        a.w().sendMessage(e, "MakeDamage", 1);
        EXPECT_TRUE(animOf(a, e).getBool("die"));
        EXPECT_EQ(partnersOn(), 0);
        // No frame has run since the killing hit, so this pins the immediate exit from physics.
        EXPECT_FALSE(a.get<Body>(e).simulated());
        EXPECT_EQ(a.get<engine::render::SpriteRenderer>(e).sortingOrder, c.drawOrder);
        EXPECT_FLOAT_EQ(a.get<Body>(e).gravityScale(), c.gravityScale);
        EXPECT_EQ(e.layer(), 0);  // only the third health moves its corpse
        a.frames(30);
        EXPECT_NE(e.getComponent(c.health), nullptr) << "stays on the corpse";
        EXPECT_TRUE(errors.lines.empty());
    }
}

// Fixes the order of the death steps: first the corpse, then BearFire, then MashinGun. The missing
// BearFire stops the sequence at the second step, so the gun that comes after it keeps running.
TEST(EnemyHealth, AMissingPartnerIsReportedAndTheRestOfTheDeathDoesNotHappen) {
    Arena a;
    a.start();
    engine::GameObject& e = makeEnemy(a, "Bear", "BearHP", {6, 0.5f}, {{"hp", 1}});
    a.add(e, "MashinGun");
    a.frames(1);
    enemytest::LogLines errors(engine::log::Level::Error);
    a.w().sendMessage(e, "MakeDamage", 1);
    EXPECT_TRUE(errors.has("BearHP on 'Bear': no BearFire"));
    EXPECT_FALSE(a.get<Body>(e).simulated());  // the corpse came first
    EXPECT_TRUE(static_cast<engine::Behaviour*>(e.getComponent("MashinGun"))->enabled());
}

TEST(EnemyHealth, HitSignalsAndDeathSounds) {
    // Every member but the tower shows its hit; the death animation calls DieAudio by name.
    Arena a;
    a.start();
    // 5 hit points keep this one alive through its single hit, so the hit flag and the silenced
    // gun cannot come from a death.
    engine::GameObject& velo =
        makeEnemy(a, "Velo", "VeloHP", {6, 3}, {{"hp", 5}, {"die", "audio/short"}, {"die2", "audio/long"}},
                  true, "Velo", 0);
    a.add(velo, "MashinGun");
    engine::GameObject& tower =
        makeEnemy(a, "Tower", "TowerHP", {9, 3}, {{"hp", 2}, {"destroy", "audio/short"}}, true, "Enemy", 0);
    a.frames(1);
    a.w().sendMessage(velo, "MakeDamage", 1);
    EXPECT_TRUE(animOf(a, velo).getBool("hit"));
    EXPECT_FALSE(static_cast<engine::Behaviour*>(velo.getComponent("MashinGun"))->enabled());
    EXPECT_FALSE(animOf(a, velo).getBool("die"));  // silenced at once, alive still

    a.w().sendMessage(tower, "MakeDamage", 1);
    EXPECT_TRUE(animOf(a, tower).getBool("hit2"));
    // The tower is hurt but alive at 1 hit point, and makes no sound yet.
    EXPECT_EQ(objectsNamed(a, "PointSound"), 0);
    a.w().sendMessage(tower, "MakeDamage", 1);
    EXPECT_EQ(objectsNamed(a, "PointSound"), 1);
    a.w().sendMessage(tower, "MakeDamage", 1);  // the wreck crashes again
    // The hit points are at -1 now and the sound comes again. The first sound object still counts,
    // as no frame has run that could end it.
    EXPECT_EQ(objectsNamed(a, "PointSound"), 2);
    EXPECT_TRUE(animOf(a, tower).getBool("hit2"));

    // Calls both sounds by their registered names, as the animation does. Each is measured as a
    // difference, because the player made by the previous call may still exist.
    for (const char* op : {"DieAudio", "Die2Audio"}) {
        int before = objectsNamed(a, bramko::kAudioPlayerName);
        ASSERT_TRUE(a.w().callOperation(*velo.getComponent("VeloHP"), op));
        EXPECT_EQ(objectsNamed(a, bramko::kAudioPlayerName), before + 1) << op;
    }
    engine::GameObject* player = a.w().find(bramko::kAudioPlayerName);
    ASSERT_NE(player, nullptr);
    // The sound is placed at the Velo's x of 6, not at the tower's 9.
    EXPECT_NEAR(player->transform().position().x, 6, 1e-4);
}

// The health sits on one object and its enemy reference names another. The removal from physics
// looks only at the health's own object, while the corpse's draw order goes to the referenced one.
TEST(EnemyHealth, FireManWithoutABodyOfHisOwnLosesHisBoxAndLeavesTheEnemyBodyAlone) {
    Arena a;
    a.start();
    engine::GameObject& body = a.thing("Body", "Untagged", {6, 0.5f}, {1, 1}, false, true);
    engine::GameObject& e = a.thing("FireMan", "Enemy", {10, 3}, {1, 1});
    a.add(e, "Animator", {{"controller", "Enemy"}});
    a.add(e, "FireMan");
    a.add(e, "FireManHP", {{"hp", 1}, {"enemy", {{"ref", "Body"}}}});
    a.frames(1);
    a.w().sendMessage(e, "MakeDamage", 1);
    // A single frame is enough for the box to go; there is no half-second wait as with EnemyHP3.
    a.frames(1);
    EXPECT_EQ(e.getComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(a.get<Body>(body).simulated());
    EXPECT_EQ(a.get<engine::render::SpriteRenderer>(body).sortingOrder, 1);
}

// Leaving the view destroys the rider but only deactivates the bike he refers to, and a death
// beforehand must not prevent that.
TEST(EnemyHealth, TheRiderLeavingTheViewIsGoneDeadOrAlive) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        Arena a;
        a.start();
        engine::GameObject& body = a.thing("Bike", "Enemy", {6, 3}, {1, 1}, false, true, 0);
        engine::GameObject& rider = a.thing("Rider", "Enemy", {6, 4}, {1, 1}, true);
        a.add(rider, "Animator", {{"controller", "Velo"}});
        a.add(rider, "MashinGun");
        a.add(rider, "VeloHP", {{"hp", 1}, {"enemy", {{"ref", "Bike"}}}});
        engine::Ref<engine::GameObject> alive = &rider;
        a.frames(2);
        if (dead) a.w().sendMessage(rider, "MakeDamage", 1);
        float right = engine::render::Camera::main(a.w())->viewRect().xMax();
        // Ten units beyond the right edge puts the whole one-unit box out of view, not just its
        // centre.
        rider.transform().setPosition({right + 10, 4, 0});
        a.frames(2);
        EXPECT_FALSE(alive);
        // The bike object itself still exists, which is why it can be asked here.
        EXPECT_FALSE(body.activeSelf());
    }
}

// The depot keeps a list with one entry per bump. Each hit on it takes 100 hit points for every
// entry whose enemy is nearer than 10 units and carries EnemyHP3.
TEST(EnemyHealth, EveryHitOnADepotBlastsTheEnemiesThatBumpedIntoItAndAreStillNear) {
    Arena a;
    a.start();
    const Vec2 depotAt{20, 3};
    engine::GameObject& depot = a.thing("Depot", "Enemy", depotAt, {1, 1});
    a.add(depot, "Animator", {{"controller", "Enemy"}});
    a.add(depot, "DogHP", {{"hp", 2}, {"sklad", true}, {"enemy", {{"ref", "Depot"}}}});
    auto& health = a.get<bramko::DogHP>(depot);

    // Each bumps into the depot, then stands off at its distance.
    auto bump = [&](engine::GameObject& o, float distance) {
        // Two unit boxes 0.9 apart overlap by 0.1, which makes the contact that adds an entry.
        o.transform().setPosition({depotAt.x + 0.9f, depotAt.y, 0});
        a.frames(2);
        o.transform().setPosition({depotAt.x + distance, depotAt.y, 0});
        // The contact may have given the enemy some speed, and without gravity or friction in the
        // air it would drift. Clearing it keeps the distance exact, which the 9.99 and 10 cases
        // depend on.
        a.get<Body>(o).setVelocity({0, 0});
        a.frames(1);
    };
    struct Near {
        float distance;  // along x, either side
        const char* health;
        int bumps;
        int hpAfterOneHit;
    };
    // From 300 hit points one entry leaves 200 and two entries leave 100. The limit is strict:
    // 9.99 is hurt and 10 is not. PingvinHP is listed but never hurt.
    const Near cases[] = {{4, "EnemyHP3", 1, 200},
                          {9.99f, "EnemyHP3", 1, 200},
                          {-10, "EnemyHP3", 1, 300},
                          {-3, "EnemyHP3", 2, 100},
                          {6.5f, "PingvinHP", 1, 300}};
    std::vector<engine::GameObject*> enemies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        engine::GameObject& o = makeEnemy(a, "Enemy" + std::to_string(i), cases[i].health,
                                          {depotAt.x, depotAt.y + 5}, {{"hp", 300}}, true, "Enemy", 0);
        for (int b = 0; b < cases[i].bumps; ++b) bump(o, cases[i].distance);
        enemies.push_back(&o);
    }
    engine::GameObject& crate =
        a.thing("Crate", "Untagged", {depotAt.x, depotAt.y + 8}, {1, 1}, false, true, 0);
    bump(crate, -15);
    // Bumps of 1 + 1 + 1 + 2 + 1 give six entries; the untagged crate bumped too and added none.
    EXPECT_EQ(health.enemiesInZone().size(), 6u);

    // The depot drops from 2 to 1 and lives, so the blast does not wait for its death.
    a.w().sendMessage(depot, "MakeDamage", 1);
    EXPECT_TRUE(health.exploded());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(hpOf(*enemies[i], cases[i].health), cases[i].hpAfterOneHit) << cases[i].distance;

    // The killing hit blasts too, and so does one on the wreck.
    a.w().sendMessage(depot, "MakeDamage", 1);
    EXPECT_TRUE(animOf(a, depot).getBool("die"));
    EXPECT_EQ(hpOf(*enemies[0], "EnemyHP3"), 100);
    // Four frames are 0.08 s and two more make 0.12 s, which brackets the delay of 0.1 s.
    a.frames(4);
    EXPECT_NE(depot.getComponent<BoxCollider>(), nullptr);
    a.frames(2);
    EXPECT_EQ(depot.getComponent<BoxCollider>(), nullptr);  // 0.1 s after its death
    // The wreck has lost its box, but its health still takes messages. The first enemy goes 300,
    // 200, 100, 0 over the three blasts and dies on this one.
    a.w().sendMessage(depot, "MakeDamage", 1);
    EXPECT_EQ(hpOf(*enemies[0], "EnemyHP3"), 0);
    EXPECT_TRUE(animOf(a, *enemies[0]).getBool("die"));

    // A gone entry is skipped.
    a.w().destroyImmediate(enemies[1]);
    a.w().sendMessage(depot, "MakeDamage", 1);
    EXPECT_EQ(hpOf(*enemies[2], "EnemyHP3"), 300);
}
