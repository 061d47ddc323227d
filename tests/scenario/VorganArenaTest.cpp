// The final arena, "(13) VorganArena", run headless: the boss's bursts, the flyer every 10 s and the
// hardcore pickups every 30 s, the wheel going down, firing the laser at the boss, resting and coming
// back, the captive set free, the boss's death with the hardcore score and the way home 4 s later, and
// the fallen boss and the one-time trigger of "(14) Outro".
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/bosses/BossBar.h"
#include "game/bosses/Koleso.h"
#include "game/bosses/My_Laser_Vorgan.h"
#include "game/bosses/Tovel.h"
#include "game/bosses/Vorgan.h"
#include "game/bosses/VorganHP.h"
#include "game/bosses/VorganLaser.h"
#include "game/enemies/EnemyShooting2.h"
#include "game/enemies/FlyEnemy.h"
#include "game/enemies/My_bossBullet.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Level;

namespace {

const char* const kArena = "(13) VorganArena";
const char* const kOutro = "(14) Outro";
constexpr float kFrame = 1.0f / 60;
// Where the hero stands with the boss in view (the view reaches 8.9 units either side of him).
constexpr Vec2 kNearTheBoss{668, 1};

// The arena with the hero put at `at` (as a stored checkpoint would) and the store's keys set first.
struct Arena {
    Level l;
    explicit Arena(Vec2 at = {}, const std::function<void(Store&)>& keys = {}) {
        if (keys) keys(l.w().store());
        if (at.x != 0) {
            l.w().store().setFloat("X", at.x);
            l.w().store().setFloat("Y", at.y);
        }
        std::string error;
        EXPECT_TRUE(l.w().loadSceneNow(kArena, &error)) << error;
    }
    World& w() { return l.w(); }
    GameObject& boss() { return *w().findPath("Vorgan"); }
    bramko::VorganHP& health() { return *boss().getComponent<bramko::VorganHP>(); }
    GameObject& wheel() { return *w().findPath("Wheel"); }
    bramko::Koleso& koleso() { return *wheel().getComponent<bramko::Koleso>(); }
    double now() { return w().time().time; }
    /// The hero shrugs off the boss's shots: these tests watch the boss, not the hero's health.
    void toughHero() { w().findFirst<bramko::SkarnHP>(true)->hp = 100000; }
    void hit(GameObject& o, int damage) { w().sendMessage(o, "MakeDamage", damage); }
    void run(float seconds) { l.frames(int(std::lround(seconds / kFrame))); }
};

// How far apart two angles are, degrees in [-180, 180).
float turnBetween(float a, float b) { return std::remainder(a - b, 360.0f); }

// Copies of a template the arena makes while it runs: when each first showed, and where.
struct Made {
    std::string prefix;
    std::set<std::uint64_t> seen;  // by instance id: a destroyed object's memory may hold a new one
    struct One {
        double at;
        Vec3 where;
        Ref<GameObject> o;
    };
    std::vector<One> list;
    void note(World& w) {
        for (GameObject* o : w.allObjects())
            if (o->name == prefix + " (copy)" && seen.insert(o->instanceId()).second)
                list.push_back({w.time().time, o->transform().position(), o});
    }
};

}  // namespace

std::string musicOf(World& w) {
    // The scene names its music; the sound manager plays it on its music channel.
    GameObject* channel = w.find("Music Audio Source");
    auto* music = channel ? channel->getComponent<audio::AudioSource>() : nullptr;
    return music && music->clip && music->isPlaying() ? music->clip->path : "";
}

// Each scene has its own music; the arena's bar follows the boss's hit points, and the way home says
// what happened.
TEST(VorganArena, ItsOwnMusicAndABossBarThatFollowsTheBoss) {
    Arena a;
    a.l.frames(2);
    EXPECT_EQ(musicOf(a.w()), "audio/music_vorgan");
    auto* bar = a.w().findFirst<bramko::BossBar>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->shown(), 1);
    a.hit(a.boss(), 6);
    a.l.frames(1);
    EXPECT_FLOAT_EQ(bar->shown(), 0.75f);

    Level l(kOutro);
    l.frames(2);
    EXPECT_EQ(musicOf(l.w()), "audio/music_outro");
    auto* caption = l.w().findPath("Canvas/Caption")->getComponent<ui::Text>();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Vorgan is beaten!");
}

// The flyers and the hardcore pickups keep their times whatever the hero does; these cases differ only
// in the store's hardcore key and in what they count.
TEST(VorganArena, FlyersEveryTenSecondsAndHardcorePickupsEveryThirtyFromTheirFirstTimes) {
    struct Case {
        const char* what;
        int hardcore;
        std::vector<double> times;
    };
    const Case cases[] = {
        {"NLO", 0, {3, 13, 23, 33, 43}},
        {"NLO", 1, {3, 13, 23, 33, 43}},
        {"Paper", 0, {}},
        {"Paper", 1, {15, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " hardcore " + std::to_string(c.hardcore));
        Arena a({}, [&](Store& s) { s.setInt("Hardcore", c.hardcore); });
        a.toughHero();
        Made made{c.what};
        for (int f = 0; f < int(50 / kFrame); ++f) {
            a.l.frames(1);
            made.note(a.w());
        }
        ASSERT_EQ(made.list.size(), c.times.size());
        for (size_t i = 0; i < c.times.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(made.list[i].at, c.times[i], kFrame * 1.5);
            const Vec3 p = made.list[i].where;
            if (std::string(c.what) == "NLO") {
                // From the left toward +x first, then from the right toward -x, and so on.
                const bool fromLeft = i % 2 == 0;
                EXPECT_FLOAT_EQ(p.x, fromLeft ? 617 : 660);
                EXPECT_FLOAT_EQ(p.y, 3);
                if (GameObject* o = made.list[i].o.get()) {
                    auto* fly = o->getComponent<bramko::FlyEnemy>();
                    ASSERT_TRUE(fly);
                    EXPECT_EQ(fly->direction.x, fromLeft ? 1 : -1);
                    EXPECT_TRUE(fly->enabled());
                }
            } else {
                // Three units above one of the ledges.
                EXPECT_FLOAT_EQ(p.y, 5);
                EXPECT_TRUE(p.x == 621.5f || p.x == 635.5f || p.x == 657.5f) << p.x;
            }
        }
    }
}

TEST(VorganArena, TheBossFiresBurstsOfThreeEachOfOneKindOnceHeIsInView) {
    Arena far;
    far.run(3);
    EXPECT_FALSE(far.boss().getComponent<bramko::Vorgan>()->isActive) << "out of view he waits";

    Arena a(kNearTheBoss);
    a.toughHero();
    auto& gun = *a.boss().getComponent<bramko::Vorgan>();
    const Vec3 muzzle = a.w().findPath("Vorgan/FirePoint")->transform().position();
    Made shells{"VorganShell"};
    struct Shot {
        double at;
        int mode;
    };
    std::vector<Shot> shots;
    for (int f = 0; f < int(12 / kFrame); ++f) {
        a.l.frames(1);
        size_t before = shells.list.size();
        shells.note(a.w());
        for (size_t i = before; i < shells.list.size(); ++i) {
            GameObject& s = *shells.list[i].o;
            const Vec2 launch = s.getComponent<bramko::My_bossBullet>()->conner_poss;
            const float tilt = s.transform().angleZ();
            const int mode = std::abs(tilt - bramko::Vorgan::kLowShotTilt) < 0.01f ? 1 : 0;
            shots.push_back({shells.list[i].at, mode});
            EXPECT_FLOAT_EQ(launch.x, -7);
            if (mode == 1) {
                EXPECT_TRUE(launch.y == -2 || launch.y == -3 || launch.y == -4) << launch.y;
                EXPECT_NEAR(shells.list[i].where.y, muzzle.y, 1e-4);
            } else {
                EXPECT_NEAR(tilt, 0, 0.01f);
                EXPECT_TRUE(launch.y == 0.5f || launch.y == 1 || launch.y == 2) << launch.y;
                // It starts as high above the muzzle as it rises.
                EXPECT_NEAR(shells.list[i].where.y, muzzle.y + launch.y, 1e-4);
            }
        }
    }
    EXPECT_TRUE(gun.isActive);
    ASSERT_GE(shots.size(), 9u) << "three bursts in 12 s";
    // burstCounter 2 and fireDelay 0.35: three shots 0.35 s apart, then 2.2 s of silence (each wait ends
    // on the first frame after it, so a shot may come a frame late).
    for (size_t i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(shots[i].at - shots[i - 1].at, i % 3 ? 0.35 : 2.2, 2 * kFrame);
        if (i % 3) {
            EXPECT_EQ(shots[i].mode, shots[i - 1].mode) << "a burst is all of one kind";
        }
    }
}

TEST(VorganArena, TheTurretOnTheBossAimsAtTheHeroAndStopsForGoodAtHisDeath) {
    Arena a(kNearTheBoss);
    a.toughHero();
    Made aimed{"VorganAimed"};
    for (int f = 0; f < int(9 / kFrame); ++f) {
        a.l.frames(1);
        aimed.note(a.w());
    }
    EXPECT_EQ(aimed.list.size(), 3u) << "at 0, 4 and 8 s in view";
    a.hit(a.boss(), 100);
    a.l.frames(2);
    EXPECT_FALSE(a.boss().getComponent<bramko::EnemyShooting2>()->enabled());
    const size_t before = aimed.list.size();
    for (int f = 0; f < int(3.5f / kFrame); ++f) {
        a.l.frames(1);
        aimed.note(a.w());
    }
    EXPECT_EQ(aimed.list.size(), before);
}

// The wheel hit down to exactly 0 goes down: it raises isAttack, which the laser turns into one firing
// whose beam hurts the boss; it rests 3 x 1 s + 3 s and comes back up with 9 hit points. A hit that
// jumps past 0 leaves it up for good.
TEST(VorganArena, TheWheelGoesDownFiresTheLaserOnceRestsAndComesBack) {
    struct Case {
        int hp;
        int damage;
        bool goesDown;
    };
    for (Case c : {Case{9, 1, true}, Case{1, 1, true}, Case{1, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.hp) + " hit for " + std::to_string(c.damage));
        Arena a(kNearTheBoss);  // the boss within the simulated range, for the beam to reach him
        a.toughHero();
        a.run(0.1f);
        bramko::Koleso& k = a.koleso();
        k.hp = c.hp;
        GameObject& disc = *a.w().findPath("Wheel/Disc");
        GameObject& beam = *a.w().findPath("Wheel/Beam");
        auto& laser = *a.wheel().getComponent<bramko::VorganLaser>();
        const int bossHp = a.health().hp;
        int hits = 0;
        while (k.hp > 0 && hits < 20) {
            a.hit(a.wheel(), c.damage);
            ++hits;
            EXPECT_NEAR(turnBetween(disc.transform().angleZ(), 40.0f * float(hits)), 0, 0.05f);
        }
        EXPECT_TRUE(k.round);
        if (!c.goesDown) {
            EXPECT_EQ(k.hp, -1);
            EXPECT_FALSE(k.isAttack);
            for (int more = 0; more < 9; ++more) a.hit(a.wheel(), 1);
            a.run(7);
            EXPECT_TRUE(k.cc->enabled()) << "it stays up";
            EXPECT_LT(k.hp, 0);
            EXPECT_EQ(a.health().hp, bossHp) << "and the laser never fires";
            continue;
        }
        EXPECT_TRUE(k.isAttack);
        EXPECT_FALSE(k.cc->enabled());
        a.l.frames(1);
        EXPECT_FALSE(k.isAttack) << "the laser took it";
        EXPECT_EQ(laser.anim->currentStateName(), "fire");
        bool beamSeen = false;
        for (int f = 0; f < int(1.5f / kFrame); ++f) {
            a.l.frames(1);
            beamSeen |= beam.activeSelf();
        }
        EXPECT_TRUE(beamSeen);
        EXPECT_FALSE(beam.activeSelf()) << "the beam closes again";
        EXPECT_EQ(a.health().hp, bossHp - 6) << "one burn of the beam";
        a.run(6 - 1.5f - 2 * kFrame - 0.1f);
        EXPECT_FALSE(k.cc->enabled()) << "still resting";
        a.run(0.2f);
        EXPECT_TRUE(k.cc->enabled());
        EXPECT_EQ(k.hp, bramko::Koleso::kFreshHp);
        EXPECT_EQ(laser.anim->currentStateName(), "idle");
    }
}

TEST(VorganArena, TheWheelShowsItsHintAfterTenQuietSecondsAndHidesItOnTheNextHit) {
    Arena a;
    GameObject& hint = *a.w().findPath("Wheel/Hint");
    a.run(9.9f);
    EXPECT_FALSE(hint.activeSelf());
    a.run(0.2f);
    EXPECT_TRUE(hint.activeSelf());
    a.hit(a.wheel(), 1);
    a.l.frames(1);
    EXPECT_FALSE(hint.activeSelf());
}

TEST(VorganArena, TheCaptiveIsFreedWhenHisHitPointsRunOut) {
    struct Case {
        int hp;
        std::vector<int> hits;
        bool free;
    };
    for (const Case& c : {Case{3, {1, 1}, false}, Case{3, {1, 1, 1}, true}, Case{1, {3}, true}}) {
        SCOPED_TRACE(c.hits.size());
        Arena a;
        a.l.frames(1);
        GameObject& tovel = *a.w().findPath("Tovel");
        tovel.getComponent<bramko::Tovel>()->hp = c.hp;
        for (int d : c.hits) a.hit(tovel, d);
        a.l.frames(2);
        auto* anim = tovel.getComponent<anim::Animator>();
        EXPECT_EQ(anim->getBool("free"), c.free);
        EXPECT_EQ(tovel.getComponent<physics::BoxCollider>() == nullptr, c.free) << "his cage opens";
        EXPECT_EQ(tovel.transform().child(0)->gameObject().activeSelf(), c.free) << "his thanks show";
        EXPECT_EQ(tovel.getComponent<render::SpriteRenderer>()->sortingOrder, c.free ? 1 : 4);
    }
}

// No game code starts it: a scene binding may, and then the boss's two layers do not meet for hpDeley s.
TEST(VorganArena, InvulnerabilityKeepsTheBossLayersApartForItsSeconds) {
    Arena a;
    a.l.frames(1);
    auto* physics = physics::PhysicsWorld::of(a.w());
    ASSERT_TRUE(physics->layersCollide(8, 9));
    a.run(3);
    EXPECT_TRUE(physics->layersCollide(8, 9)) << "nothing starts it by itself";
    ASSERT_TRUE(a.w().callOperation(a.health(), "GetInvulnerable"));
    EXPECT_FALSE(physics->layersCollide(8, 9));
    a.run(a.health().hpDeley - 0.1f);
    EXPECT_FALSE(physics->layersCollide(8, 9));
    a.run(0.2f);
    EXPECT_TRUE(physics->layersCollide(8, 9));
}

// The ledges that take the hardcore pickups: from each, a jump reaches a pickup 3 units above it, and no
// jump takes the hero above the view.
TEST(VorganArena, APickupOverALedgeIsWithinAJumpAndNoJumpLeavesTheView) {
    for (float x : {621.5f, 635.5f, 657.5f}) {
        SCOPED_TRACE(x);
        Level l;
        const float highest = l.highestDoubleJumpFrom(kArena, {x, 2.5f});
        EXPECT_GT(highest, 2 + bramko::VorganHP::kPaperAbove - 0.4f)
            << "the pickup's box starts 0.4 below it";
        EXPECT_LE(highest, l.viewTop() + 0.1f);
    }
}

// The killing blow stops the boss; a hardcore kill with a settings menu opened and no console flag adds
// 10000 to the score once; 4 s later the way home replaces the arena, once.
TEST(VorganArena, DeathStopsTheBossScoresAHardcoreKillOnceAndLoadsTheOutroFourSecondsLater) {
    struct Case {
        float menu;
        const char* xbox;  // null: absent
        int hardcore;
        float kills;
    };
    const Case cases[] = {
        {1, "False", 1, 10000}, {1, nullptr, 1, 0}, {0, "False", 1, 0}, {1, "False", 0, 0}, {1, "True", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + " " + (c.xbox ? c.xbox : "absent") + " " +
                     std::to_string(c.hardcore));
        Arena a(kNearTheBoss, [&](Store& s) {
            s.setFloat("_Menu", c.menu);
            if (c.xbox) s.setString("_XBOX", c.xbox);
            s.setInt("Hardcore", c.hardcore);
        });
        a.toughHero();
        int loads = 0;
        std::string loaded;
        a.w().addSceneLoadedListener([&](const Scene& s) {
            ++loads;
            loaded = s.name;
        });
        a.run(1);
        bramko::VorganHP& hp = a.health();
        a.hit(a.boss(), hp.hp - 1);
        EXPECT_FALSE(hp.isDead);
        a.hit(a.boss(), 1);
        const double diedAt = a.now();
        EXPECT_TRUE(hp.isDead);
        EXPECT_FALSE(a.boss().getComponent<bramko::Vorgan>()->enabled());
        EXPECT_FALSE(a.boss().getComponent<physics::Body>()->simulated());
        EXPECT_TRUE(a.boss().getComponent<anim::Animator>()->getBool("die"));
        a.run(1);
        a.hit(a.boss(), 5);  // a second killing blow
        EXPECT_EQ(a.w().store().getFloat("Kills"), c.kills);
        a.run(float(diedAt + 4 - a.now()) - 0.1f);
        EXPECT_EQ(loads, 0) << "still the arena just before 4 s";
        a.run(0.2f);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(loaded, kOutro);
        a.run(5);
        EXPECT_EQ(loads, 1) << "one load only";
    }
}

// The way home: the fallen boss loads the next scene as soon as the hero touches him, and a contact
// that only ends (his shot passing through) leaves him glinting; the trigger beyond loads its scene
// only at the first touch.
TEST(VorganOutro, TouchingTheFallenBossLoadsItsSceneAndAShotThroughHimOnlyLeavesHimGlinting) {
    Level l(kOutro);
    l.frames(5);
    GameObject* fallen = l.w().findPath("Fallen Vorgan");
    ASSERT_TRUE(fallen);
    auto* anim = fallen->getComponent<anim::Animator>();
    std::string loaded;
    l.w().addSceneLoadedListener([&](const Scene& s) { loaded = s.name; });
    l.runRightUntil(19, {});
    l.frames(30);
    l.key("X", true);
    l.frames(1);
    l.key("X", false);
    l.frames(30);
    EXPECT_TRUE(anim->getBool("afterTake"));
    EXPECT_FALSE(anim->getBool("take"));
    EXPECT_TRUE(loaded.empty());
    l.key("RightArrow", true);
    for (int f = 0; f < 120 && loaded.empty(); ++f) l.frames(1);
    EXPECT_EQ(loaded, "(0) Menu");
}

TEST(VorganOutro, TheTriggerBeyondLoadsItsSceneAtTheFirstTouchOnly) {
    Level l(kOutro);
    l.frames(2);
    GameObject& trigger = *l.w().findPath("Way Home");
    auto& once = *trigger.getComponent<bramko::My_Laser_Vorgan>();
    // It and the hero outlive the load, so the hero can come back to it.
    l.w().destroy(l.w().findPath("Fallen Vorgan"));
    l.w().surviveSceneLoads(trigger);
    l.w().surviveSceneLoads(*l.hero());
    int loads = 0;
    l.w().addSceneLoadedListener([&](const Scene&) { ++loads; });
    for (int touch = 0; touch < 2; ++touch) {
        l.hero()->transform().setPosition({trigger.transform().position().x, 1, 0});
        l.frames(3);
        l.hero()->transform().setPosition({trigger.transform().position().x - 5, 1, 0});
        l.frames(3);
    }
    EXPECT_TRUE(once.start_play);
    EXPECT_EQ(loads, 1);
}
