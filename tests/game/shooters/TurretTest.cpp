// Turrets, the runner, the speed gun and the saucer in a yard with the shipped hero.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "game/enemies/EnemyRunner.h"
#include "game/enemies/EnemyShooting2.h"
#include "game/enemies/NLO_Fire.h"
#include "game/enemies/SpeedGun.h"
#include "game/enemies/bossBullet.h"
#include "tests/game/shooters/ShooterYard.h"

using shootertest::Yard;

// Places one shooter at a time in a yard with the hero, steps the simulation and judges the
// shooter by its effects: logged shot times, its flags, animator state and sounds. Each log names
// the projectile it collects and grows across runs that share it, so counts taken later include
// earlier shots. Expected counts follow from run time and fire delay, with the run ending between
// two due shots so that a frame of drift cannot change the result. Spacing is allowed 0.041 s,
// just over two frames of 0.02 s.
TEST(EnemyShooting2, ACornerTurretHoldsFireNearTheHeroAndLaunchesItsShotsWithItsImpulse) {
    Yard y;
    y.toughHero();
    bramko::EnemyShooting2& t = y.place<bramko::EnemyShooting2>(
        "CornerTurret", 6,
        [](bramko::EnemyShooting2& e) {
            e.fireDelay = 1;
            e.conner_poss = {-3, 1};
        },
        2);
    Yard::ShotLog log{"bossBullet"};
    y.run(3, log);
    EXPECT_TRUE(t.isActive);
    EXPECT_LT(t.Distance, t.dist);
    EXPECT_TRUE(log.times.empty()) << "fired with the hero within 15 units";

    // From x 6 the turret is now at least 16 units from the hero, just past the 15 where it holds
    // fire.
    y.heroTo(-10);
    y.run(3.1f, log);
    ASSERT_EQ(log.times.size(), 3u) << "one shot per second beyond 15 units";
    EXPECT_NEAR(log.times[1] - log.times[0], 1, 0.041);
    EXPECT_NEAR(log.times[2] - log.times[1], 1, 0.041);

    // The newest shot got the turret's impulse before its first frame: mass 1, so that velocity.
    bramko::bossBullet* shot = nullptr;
    // Each match overwrites the last, so this takes the final bullet in the world's object order,
    // which must be creation order for it to be the newest. Templates are skipped because they
    // were never launched.
    for (engine::GameObject* o : y.world->allObjects())
        if (auto* b = o->getComponent<bramko::bossBullet>(); b && !o->isTemplate()) shot = b;
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->conner_poss.x, -3);
    EXPECT_EQ(shot->conner_poss.y, 1);
    engine::Vec2 v = shot->gameObject().getComponent<engine::physics::Body>()->velocity();
    EXPECT_NEAR(v.x, -3, 0.05f);
    EXPECT_NEAR(v.y, 1, 0.05f);
}

TEST(EnemyShooting2, APlainTurretFiresOncePerFireDelayWhileInViewAndRestsOutOfIt) {
    Yard y;
    y.toughHero();
    bramko::EnemyShooting2& t =
        y.place<bramko::EnemyShooting2>("Turret", 5, [](bramko::EnemyShooting2& e) { e.fireDelay = 0.5f; });
    Yard::ShotLog log{"GunBullet"};
    y.run(1.15f, log);
    // With a delay of 0.5 s the shots fall near 0, 0.5 and 1 s; the next is due at 1.5 s, well
    // after the run ends.
    EXPECT_EQ(log.times.size(), 3u);
    // Out of view it switches itself off; back in view it goes on.
    t.transform().setPosition({40, 0.6f, 0});
    y.run(0.2f, log);
    EXPECT_FALSE(t.enabled());
    // Counted only after 0.2 s out of view, so a shot fired before the turret noticed does not
    // spoil the comparison. The following second spans two fire delays, enough to expose a turret
    // still firing.
    const size_t before = log.times.size();
    y.run(1, log);
    EXPECT_EQ(log.times.size(), before);
    t.transform().setPosition({5, 0.6f, 0});
    y.run(0.2f, log);
    EXPECT_TRUE(t.enabled());
    EXPECT_GT(log.times.size(), before);
}

TEST(EnemyShooting2, AFinalBossHealthReportingDeathStopsItForGood) {
    // The boss's health is reached by its type name; this stand-in carries the one field read.
    struct BossHealth : engine::Behaviour {
        bool isDead = false;
    };
    Yard y;
    // Registering is skipped when the name is already taken, so the test works with whichever type
    // holds it. The field is registered by name because the test later sets it by name, without
    // knowing the type.
    if (!y.registry.find(bramko::EnemyShooting2::kBossHealthType))
        y.registry.add<BossHealth>(bramko::EnemyShooting2::kBossHealthType, "tests")
            .field("isDead", &BossHealth::isDead);
    y.toughHero();
    engine::GameObject& o = y.place("Turret", 5, 0.6f, [&](engine::GameObject& g) {
        y.world->addComponent(g, bramko::EnemyShooting2::kBossHealthType);
    });
    auto& t = *o.getComponent<bramko::EnemyShooting2>();
    y.run(0.5f);
    // An assertion, not an expectation, because the reference is dereferenced just below.
    ASSERT_TRUE(t.vorgan);
    EXPECT_TRUE(t.enabled());
    y.set(*t.vorgan, {{"isDead", true}});
    y.run(0.1f);
    EXPECT_FALSE(t.enabled());
    // Leaving the view and coming back does not wake it.
    t.transform().setPosition({40, 0.6f, 0});
    // The same trip out of view and back wakes a living turret in the plain turret's test, so
    // staying disabled here must come from the death.
    y.run(0.2f);
    t.transform().setPosition({5, 0.6f, 0});
    y.run(0.2f);
    EXPECT_FALSE(t.enabled());
}

TEST(EnemyShooting2, WithoutTheBossHealthItFiresOnAndFindsNone) {
    Yard y;
    y.toughHero();
    bramko::EnemyShooting2& t = y.place<bramko::EnemyShooting2>("Turret", 5);
    Yard::ShotLog log{"GunBullet"};
    y.run(2, log);
    EXPECT_FALSE(t.vorgan);
    EXPECT_EQ(t.ES2.get(), &t);
    EXPECT_FALSE(log.times.empty());
}

TEST(SpeedGun, FiresOnScheduleFarOffScreen) {
    Yard y;
    y.toughHero();
    bramko::SpeedGun& g =
        y.place<bramko::SpeedGun>("SpeedGun", 60, [](bramko::SpeedGun& s) { s.fireDelay = 0.5f; });
    Yard::ShotLog log{"GunBullet"};
    y.run(2.3f, log);
    EXPECT_FALSE(g.isVisible);
    // Shots near 0, 0.5, 1, 1.5 and 2 s make five; the sixth would come at 2.5 s.
    ASSERT_EQ(log.times.size(), 5u);
    for (size_t i = 1; i < log.times.size(); ++i) EXPECT_NEAR(log.times[i] - log.times[i - 1], 0.5, 0.041);
    EXPECT_NEAR(g.Distance, 60, 0.5f);
}

TEST(EnemyRunner, RunsAtTheHeroWhileFarAndStandsToFireOncePerFireDelayWhenNear) {
    Yard y(4);
    y.toughHero();
    bramko::EnemyRunner& r =
        y.place<bramko::EnemyRunner>("EnemyRunner", 12, [](bramko::EnemyRunner& e) { e.fireDelay = 0.5f; });
    Yard::ShotLog log{"EnemyBullet2"};
    y.run(0.2f, log);
    EXPECT_EQ(r.speed, bramko::EnemyRunner::kRunSpeed);
    EXPECT_LT(r.transform().localScale().x, 0) << "turned toward the hero";
    EXPECT_TRUE(Yard::animOf(r).getBool("run"));
    // The condition has to note shots itself, since this call is not handed the log. Stopping at
    // the first shot lets the checks below see the runner just as it starts to fire.
    ASSERT_TRUE(y.runUntil(
        [&] {
            y.note(log);
            return !log.times.empty();
        },
        200));
    EXPECT_LT(r.Distance, bramko::EnemyRunner::kNear);
    EXPECT_EQ(r.speed, 0);
    EXPECT_FALSE(Yard::animOf(r).getBool("run"));
    y.run(1.1f, log);
    // The shot that ended the wait, plus two more about 0.5 and 1 s later.
    EXPECT_EQ(log.times.size(), 3u);
}

TEST(NLO_Fire, TriggersEveryFourSecondsSeenOrNotAndSoundsOnlyInView) {
    struct Case {
        float x;
        bool heard;
    };
    for (const Case c : {Case{3, true}, Case{60, false}}) {
        SCOPED_TRACE(c.x);
        Yard y;
        engine::GameObject& o = y.place("NLO", c.x, 3.5f);
        auto& nlo = *o.getComponent<bramko::NLO_Fire>();
        engine::GameObject& beam = o.transform().child(0)->gameObject();
        int firings = 0, heard = 0;
        bool beamSeen = false;
        std::string last;
        // About 405 frames, ending just after the third firing is due at 8 s.
        for (int i = 0; i < int(8.1f / 0.02f); ++i) {
            y.frames(1);
            const std::string state(Yard::animOf(nlo).currentStateName());
            // Counts entries into the state, not frames spent in it. The empty starting value lets
            // a firing in the very first frame count too.
            if (state == "fire" && last != "fire") ++firings;
            last = state;
            beamSeen |= beam.activeSelf();
            // Keeps the peak, because a sound that has finished by the last frame would otherwise
            // be missed.
            heard = std::max(heard, y.soundsOf("audio/saucer_beam"));
        }
        EXPECT_EQ(firings, 3) << "at 0, 4 and 8 s";
        EXPECT_EQ(nlo.isActive, c.heard);
        EXPECT_EQ(heard > 0, c.heard);
        EXPECT_TRUE(beamSeen) << "the firing animation switches the beam on";
        // Reaches about 9.6 s, after the third firing but before the one due at 12 s, so the beam
        // has to be off.
        y.run(1.5f);
        EXPECT_FALSE(beam.activeSelf()) << "and off again";
    }
}
