// The walking boss in its arena, "(8) BossWalkArena": what he does at each distance from the hero, his
// one-hit-per-second guard, his legs' seeded choice at the edges of his stage, the gates he closes and
// his death opens, and the arena's own music and boss bar.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossBar.h"
#include "game/bosses/bossShoot.h"
#include "game/enemies/My_bossBullet.h"
#include "game/foundation/My_Play_Sound.h"
#include "tests/scenario/BossWalkArena.h"

using namespace engine;
using scenario::Arena;

namespace {

constexpr float kFloorX = 34;      // where the boss is put on the floor for the distance cases
constexpr int kWatchFrames = 132;  // 2.2 s: room for two or three throws a second apart
constexpr float kStageLeft = 44;   // the stage's edges
constexpr float kStageRight = 52;
constexpr float kStageBossY = 8.015f;  // the boss's centre standing on the stage

// The hero on the floor, the boss at kFloorX on the floor too, dx apart so that they are d apart in
// the plane; both woken.
void standApart(Arena& a, float d) {
    a.bossTo(kFloorX);
    a.l.frames(10);  // both settle on the floor
    const float dy = a.bossAt().y - a.l.heroAt().y;
    a.heroTo(kFloorX - std::sqrt(d * d - dy * dy));
    a.bossTo(kFloorX);
    a.wake();
}

int throwsWhile(Arena& a, int frames) {
    int throws = 0;
    for (int f = 0; f < frames; ++f) {
        const float before = a.attack().nextFire;
        a.l.frames(1);
        throws += a.attack().nextFire != before ? 1 : 0;
    }
    return throws;
}

}  // namespace

// ---- the attack pattern at each distance

struct AtDistance {
    const char* name;
    float d;      // plane distance to the hero, units
    bool throws;  // throws once a second
    bool swings;  // the attack flag is up and the sword comes out
};

class BossWalkAttack : public testing::TestWithParam<AtDistance> {};

TEST_P(BossWalkAttack, StandsAndThrowsOrSwingsByDistance) {
    const AtDistance c = GetParam();
    Arena a;
    standApart(a, c.d);
    ASSERT_NEAR(a.distance(), c.d, 0.1f);
    auto* anim = a.boss()->getComponent<anim::Animator>();
    int throws = 0;
    bool swordOut = false, swordIn = false, walked = false, attackFlag = false;
    for (int f = 0; f < kWatchFrames; ++f) {
        const float before = a.attack().nextFire;
        a.l.frames(1);
        throws += a.attack().nextFire != before ? 1 : 0;
        (a.sword()->activeSelf() ? swordOut : swordIn) = true;
        walked = walked || anim->getBool("walk") || std::abs(a.bossBody().velocity().x) > 0.01f;
        attackFlag = attackFlag || anim->getBool("attack");
    }
    EXPECT_FALSE(walked) << "within 12 units he stands";
    if (c.throws) {
        EXPECT_GE(throws, 2);
        EXPECT_LE(throws, 3) << "at most one throw a second";
    } else {
        EXPECT_EQ(throws, 0);
    }
    EXPECT_EQ(attackFlag, c.swings);
    EXPECT_EQ(swordOut, c.swings) << "the swing shows the sword";
    EXPECT_TRUE(swordIn) << "and hides it again";
}

INSTANTIATE_TEST_SUITE_P(
    Distances, BossWalkAttack,
    testing::Values(AtDistance{"JustInsideTwelve", 11.6f, true, false}, AtDistance{"Ten", 10, true, false},
                    AtDistance{"JustBeyondEight", 8.4f, true, false},
                    AtDistance{"BetweenSixAndEight", 7, false, false},
                    AtDistance{"JustInsideSix", 5.6f, false, true}, AtDistance{"Close", 3.5f, false, true}),
    [](const testing::TestParamInfo<AtDistance>& i) { return std::string(i.param.name); });

// Held still in the air at one height, so that the distance is exact: at 12 he neither walks nor
// throws, at 8 he does not throw, at 6 he does not swing.
struct Bound {
    const char* name;
    float d;
    bool walks, throws, swings;
};

class BossWalkBounds : public testing::TestWithParam<Bound> {};

TEST_P(BossWalkBounds, TheBandsLeaveTheirEndsOut) {
    const Bound c = GetParam();
    Arena a;
    for (GameObject* o : {a.boss(), a.l.hero()}) o->getComponent<physics::Body>()->setSimulated(false);
    a.boss()->transform().setPosition({kFloorX, 9, 0});
    a.l.hero()->transform().setPosition({kFloorX - c.d, 9, 0});
    a.wake();
    auto* anim = a.boss()->getComponent<anim::Animator>();
    const int throws = throwsWhile(a, 70);
    EXPECT_EQ(a.distance(), c.d);
    EXPECT_EQ(anim->getBool("walk"), c.walks);
    EXPECT_EQ(throws > 0, c.throws);
    EXPECT_EQ(anim->getBool("attack"), c.swings);
}

INSTANTIATE_TEST_SUITE_P(Ends, BossWalkBounds,
                         testing::Values(Bound{"JustBeyondTwelve", 12.01f, true, false, false},
                                         Bound{"Twelve", 12, false, false, false},
                                         Bound{"JustInsideTwelve", 11.99f, false, true, false},
                                         Bound{"JustBeyondEight", 8.01f, false, true, false},
                                         Bound{"Eight", 8, false, false, false},
                                         Bound{"Six", 6, false, false, false},
                                         Bound{"JustInsideSix", 5.99f, false, false, true}),
                         [](const testing::TestParamInfo<Bound>& i) { return std::string(i.param.name); });

TEST(BossWalk, WalksAtTheHeroWhileHeIsFarAndStopsWithinTwelve) {
    Arena a;
    standApart(a, 16);
    a.l.frames(2);
    EXPECT_NEAR(a.bossBody().velocity().x, -bramko::bossAttack::kWalkSpeed, 0.01f)
        << "toward the hero on his left";
    EXPECT_LT(a.boss()->transform().localScale().x, 0) << "facing him";
    EXPECT_TRUE(a.boss()->getComponent<anim::Animator>()->getBool("walk"));
    EXPECT_EQ(throwsWhile(a, 20), 0) << "no throw while walking";
    ASSERT_TRUE(a.until([&] { return a.distance() < 12; }, 120));
    a.l.frames(2);
    EXPECT_NEAR(a.bossBody().velocity().x, 0, 0.01f);
    EXPECT_GE(throwsWhile(a, 70), 1) << "and throws from there";
}

TEST(BossWalk, AThrowFliesDownTowardTheHeroTiltedBySide) {
    // The camera's left border walks with the hero and would push a boss on his left within 8.9 units;
    // with the hero at the arena's right end the camera stands still.
    for (bool heroOnLeft : {true, false}) {
        Arena a;
        const float bossX = heroOnLeft ? kFloorX : 56;
        a.bossTo(bossX);
        a.l.frames(10);
        a.heroTo(heroOnLeft ? bossX - 9.5f : bossX + 10);
        a.bossTo(bossX);
        const float side = heroOnLeft ? -1.0f : 1.0f;
        // Facing him already: the first active frame throws before it turns.
        a.boss()->transform().setLocalScale({side, 1, 1});
        a.wake();
        // The throw made now: the shot still at the muzzle (an earlier one, made while he was still
        // turning toward the hero, may be in the air).
        GameObject* shot = nullptr;
        for (int f = 0; f < 90 && !shot; ++f) {
            const float before = a.attack().nextFire;
            a.l.frames(1);
            if (a.attack().nextFire == before) continue;
            const Vec3 muzzle = a.boss()->transform().child(1)->position();
            for (GameObject* o : a.w().findAllWithTag("Bullet"))
                if (o->getComponent<bramko::My_bossBullet>() &&
                    bramko::planeDistance(o->transform().position(), muzzle) < 0.01f)
                    shot = o;
        }
        ASSERT_NE(shot, nullptr);
        auto* b = shot->getComponent<bramko::My_bossBullet>();
        EXPECT_EQ(b->conner_poss.x, 10 * side);
        EXPECT_EQ(b->conner_poss.y, -4);
        EXPECT_NEAR(std::fmod(shot->transform().eulerAngles().z + 360, 360), heroOnLeft ? 27 : 360 - 27,
                    0.01f);
        Ref<GameObject> flying = shot;
        a.l.frames(1);
        ASSERT_TRUE(flying);
        Vec2 v = flying->getComponent<physics::Body>()->velocity();
        EXPECT_NEAR(v.x, 10 * side, 0.01f);
        EXPECT_NEAR(v.y, -4, 0.01f);
    }
}

// ---- the guard: one counted hit per second

struct Hits {
    const char* name;
    float apart;  // game seconds between two hits
    int counted;
};

class BossWalkGuard : public testing::TestWithParam<Hits> {};

TEST_P(BossWalkGuard, CountsOneHitPerSecond) {
    const Hits c = GetParam();
    Arena a;
    a.l.frames(5);
    a.w().sendMessage(*a.boss(), "MakeDamage", 1);
    for (int f = 0; f < int(std::lround(c.apart * 60)); ++f) a.l.frames(1);
    a.w().sendMessage(*a.boss(), "MakeDamage", 1);
    EXPECT_EQ(a.health().hp, 10 - c.counted);
}

INSTANTIATE_TEST_SUITE_P(Gaps, BossWalkGuard,
                         testing::Values(Hits{"HalfASecond", 0.5f, 1}, Hits{"JustUnderASecond", 0.95f, 1},
                                         Hits{"JustOverASecond", 1.05f, 2}, Hits{"ASecondAndAHalf", 1.5f, 2}),
                         [](const testing::TestParamInfo<Hits>& i) { return std::string(i.param.name); });

TEST(BossWalk, ThreeCountedHitsOfFourKillHimAndTheCorpseStopsEverything) {
    Arena a;
    a.heroTo(40);
    ASSERT_TRUE(a.until([&] { return a.lasersClosed(); }, 60)) << "he sees the hero";
    auto* anim = a.boss()->getComponent<anim::Animator>();
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_FALSE(anim->getBool("die")) << "alive before hit " << hit + 1;
        a.w().sendMessage(*a.boss(), "MakeDamage", 4);
        a.l.frames(66);
    }
    EXPECT_EQ(a.health().hp, -2);
    EXPECT_TRUE(anim->getBool("die"));
    EXPECT_FALSE(a.attack().enabled());
    EXPECT_FALSE(a.bossBody().simulated());
    EXPECT_EQ(a.boss()->getComponent<render::SpriteRenderer>()->sortingOrder, 1);
    EXPECT_FALSE(a.sword()->activeSelf());
    EXPECT_TRUE(a.lasersOpen());
    EXPECT_EQ(a.w().findPath("Canvas/BossBar")->getComponent<bramko::BossBar>()->shown(), 0);
}

TEST(BossWalk, AHitOnTheCorpseASecondLaterDiesAgainAndTheGatesStayOpen) {
    Arena a;
    a.heroTo(40);
    ASSERT_TRUE(a.until([&] { return a.lasersClosed(); }, 60));
    a.w().sendMessage(*a.boss(), "MakeDamage", 10);
    a.l.frames(1);
    ASSERT_TRUE(a.lasersOpen());
    auto sounds = [&] {
        int n = 0;
        for (GameObject* o : a.w().allObjects()) n += o->name == bramko::kAudioPlayerName ? 1 : 0;
        return n;
    };
    a.l.frames(70);
    const int before = sounds();
    a.w().sendMessage(*a.boss(), "MakeDamage", 1);
    EXPECT_EQ(a.health().hp, -1);
    // The death sound and both gates' sound once more; nothing closes.
    EXPECT_EQ(sounds(), before + 3);
    EXPECT_TRUE(a.lasersOpen());
    EXPECT_FALSE(a.attack().enabled());
}

TEST(BossWalkArena, NoDoubleJumpFromTheStageTakesTheHeroAboveTheView) {
    scenario::Level l;
    const Vec2 from{51, 7};
    const float highest = l.highestDoubleJumpFrom(scenario::kArena, from);
    EXPECT_GT(highest, from.y + 1.0f) << "he did jump";
    EXPECT_LE(highest, l.viewTop() + 0.1f);
}

TEST(BossWalk, TheBossBarShowsHisHitPointsLeft) {
    Arena a;
    a.l.frames(5);
    a.w().sendMessage(*a.boss(), "MakeDamage", 3);
    a.l.frames(2);
    EXPECT_NEAR(a.w().findPath("Canvas/BossBar")->getComponent<bramko::BossBar>()->shown(), 0.7f, 1e-5f);
}

// ---- the gates

TEST(BossWalk, TheGatesCloseWhenHeComesIntoViewAndOpenForGoodAtHisDeath) {
    Arena a;
    a.l.frames(5);
    EXPECT_TRUE(a.lasersOpen()) << "open while he is out of sight";
    EXPECT_FALSE(a.attack().isActive);
    a.l.runRightUntil(30, {});
    EXPECT_TRUE(a.lasersOpen()) << "the hero walks in through the open gate";
    a.l.key("RightArrow", true);
    ASSERT_TRUE(a.until([&] { return a.attack().isActive; }, 300));
    a.l.key("RightArrow", false);
    EXPECT_TRUE(a.lasersClosed());
    for (int hit = 0; hit < 10; ++hit) {
        a.w().sendMessage(*a.boss(), "MakeDamage", 1);
        a.l.frames(62);
    }
    ASSERT_LE(a.health().hp, 0);
    EXPECT_TRUE(a.lasersOpen());
    // Out of sight and back: his corpse closes nothing.
    a.heroTo(66);
    a.l.frames(30);
    a.heroTo(40);
    a.l.frames(30);
    EXPECT_TRUE(a.lasersOpen());
}

// ---- his legs at the edges of his stage

struct Edge {
    const char* name;
    float bossX;  // where he starts on the stage
    float heroX;  // where the hero stands, more than 12 units away
    float edgeX;  // the edge he walks off
};

class BossWalkEdges : public testing::TestWithParam<Edge> {};

// Each seed's draw from the engine's one generator picks the reaction; over a few seeds all three show.
TEST_P(BossWalkEdges, AtTheEdgeHeJumpsHopsOrTurnsAsTheSeededGeneratorDraws) {
    const Edge e = GetParam();
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Arena a;
        a.w().random().seed(seed);
        a.boss()->transform().setPosition({e.bossX, kStageBossY, 0});
        a.heroTo(e.heroX);
        a.wake();
        int expected = -1;
        for (int f = 0; f < 240 && !a.legs().reacted; ++f) {
            std::mt19937_64 before = a.w().random().engine();
            a.l.frames(1);
            if (a.legs().reacted) expected = std::uniform_int_distribution<int>(0, 2)(before);
        }
        ASSERT_GE(expected, 0) << "he never reached the edge";
        EXPECT_NEAR(a.bossAt().x, e.edgeX, 1.0f) << "at the edge";
        const float vy = a.bossBody().velocity().y;
        const float jump = a.legs().jumpHeight;
        switch (expected) {
            case 0: EXPECT_NEAR(vy, jump, 1e-4f) << "a jump"; break;
            case 1: EXPECT_NEAR(vy, jump / 3, 1e-4f) << "a hop"; break;
            default: EXPECT_NEAR(vy, 0, 0.2f) << "a turn back lifts him not at all"; break;
        }
        seen.insert(expected);
        // One reaction per edge: he goes down without another.
        ASSERT_TRUE(a.until([&] { return a.bossAt().y < 6.5f && a.legs().onGround; }, 180));
        EXPECT_TRUE(a.legs().onGround);
    }
    EXPECT_EQ(seen.size(), 3u) << "jump, hop and turn all came up";
}

INSTANTIATE_TEST_SUITE_P(StageEdges, BossWalkEdges,
                         testing::Values(Edge{"LeftCliff", 48, 30, kStageLeft},
                                         Edge{"RightGroundEnd", 46, 66, kStageRight}),
                         [](const testing::TestParamInfo<Edge>& i) { return std::string(i.param.name); });

TEST(BossWalk, AtAnEdgeInTheAirHeReactsOnlyOnceHeHasLanded) {
    Arena a;
    a.heroTo(kStageLeft - 12);  // near enough for the boss to be simulated, out of his reach
    // Falling past the stage's left edge, facing the drop: the cliff sensor is over nothing all the way.
    a.boss()->transform().setPosition({kStageLeft + 0.3f, 11, 0});
    a.boss()->transform().setLocalScale({-1, 1, 1});
    a.attack().setEnabled(false);
    a.legs().isActive = true;
    bool reactedInAir = false;
    for (int f = 0; f < 120 && !a.legs().reacted; ++f) {
        a.l.frames(1);
        // The ground sensor finds ground within its reach, a little before the feet touch it.
        if (a.legs().reacted) reactedInAir = a.bossAt().y > kStageBossY + 0.2f;
    }
    EXPECT_TRUE(a.legs().reacted) << "he reacts once landed";
    EXPECT_FALSE(reactedInAir);
}

// ---- the long gun

struct GunRange {
    const char* name;
    float d;  // from the gun's measuring point to the hero, units
    bool fires;
};

class BossWalkGun : public testing::TestWithParam<GunRange> {};

TEST_P(BossWalkGun, FiresOnlyBeyondFifteenUnits) {
    const GunRange c = GetParam();
    Arena a;
    a.heroTo(20);
    // The hero held still in the air at the gun's height, so the distance is exact.
    a.l.hero()->getComponent<physics::Body>()->setSimulated(false);
    a.l.hero()->transform().setPosition({20, 9, 0});
    GameObject& shot = a.w().createObject("GunShot");
    shot.setActive(false);
    GameObject& gun = a.w().createObject("Gun");
    gun.transform().setPosition({20 + c.d, 9, 0});
    auto* g = static_cast<bramko::bossShoot*>(a.w().addComponent(gun, "bossShoot"));
    g->bullet = &shot;
    g->fireDelay = 0.5f;
    g->isActive = true;
    int shots = 0;
    for (int f = 0; f < 66; ++f) {
        a.l.frames(1);
        shots = 0;
        for (GameObject* o : a.w().allObjects())
            shots += o != &shot && o->name.rfind("GunShot", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(g->Distance, c.d);
    if (c.fires) {
        EXPECT_GE(shots, 2) << "one shot per pause of fireDelay";
        EXPECT_LE(shots, 3);
        EXPECT_NEAR(gun.transform().eulerAngles().z, 0, 0.01f) << "its +x axis points away from the hero";
    } else {
        EXPECT_EQ(shots, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, BossWalkGun,
                         testing::Values(GunRange{"Fourteen", 14, false},
                                         GunRange{"ExactlyFifteen", 15, false},
                                         GunRange{"JustBeyondFifteen", 15.25f, true},
                                         GunRange{"Far", 25, true}),
                         [](const testing::TestParamInfo<GunRange>& i) { return std::string(i.param.name); });

// ---- the arena around him

TEST(BossWalkArena, HasItsOwnMusicACheckpointBeforeTheFightAndAnExitBeyondTheRightGate) {
    Arena a;
    a.l.frames(2);
    auto* music = a.w().findWithTag("MainCamera")->getComponent<audio::AudioSource>();
    ASSERT_TRUE(music && music->clip);
    EXPECT_EQ(music->clip->path, "audio/music_boss_walk");
    EXPECT_TRUE(music->isPlaying());
    const float checkpoint = a.w().findPath("Checkpoint 1")->transform().position().x;
    const float leftGate = a.w().findPath("Laser Left")->transform().position().x;
    const float rightGate = a.w().findPath("Laser Right")->transform().position().x;
    const float exit = a.w().findPath("Exit")->transform().position().x;
    EXPECT_LT(checkpoint, leftGate);
    EXPECT_GT(exit, rightGate);
}
