// The zip boss in its arena: the two phases and their timing, the missiles' locked height and what
// sets them off, the turret, the flash of a hit, and its death with the way on that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/bosses/BossBar.h"
#include "tests/scenario/ZipArena.h"

using namespace engine;
using scenario::ZipArena;

namespace {

// Time checks below allow one or two of these as slack, because a timed event shows up only at the
// frame that reaches it.
constexpr double kFrame = 1.0 / 60;
// Alpha 50 on the 0 to 255 scale, about 0.196 on the 0 to 1 scale that the renderers' colours use.
constexpr float kFlashAlpha = 50.0f / 255;

// Puts an unrotated copy of a prefab at z 0. The resource has to exist, since the prefab is read
// right after the check.
GameObject& spawn(ZipArena& a, const char* resource, Vec2 at) {
    std::string error;
    auto prefab = a.w().assets().load<Prefab>(resource, error);
    EXPECT_TRUE(prefab) << error;
    return a.w().instantiate(*prefab->root, {at.x, at.y, 0}, Quat::identity());
}

// Distance of p from the line through a and b.
float offLine(Vec2 p, Vec2 a, Vec2 b) {
    // The cross product of d and p - a is the area they span, so dividing it by d's length leaves
    // the height above the line. With a (0, 0), b (4, 0) and p (1, 3) that is 12 / 4 = 3. The two
    // points a and b must differ.
    Vec2 d = b - a;
    return std::abs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.length();
}

}  // namespace

struct PhaseCase {
    const char* name;
    int damage;  // dealt at 0.5 s
    bool second;
};

class ZipPhase : public testing::TestWithParam<PhaseCase> {};

TEST_P(ZipPhase, HalfTheHitPointsRoundedDownDecideTheMissileTheTurretAndThePatrol) {
    const PhaseCase& k = GetParam();
    ZipArena a;
    a.until(0.5);
    // The unhurt case makes no hit at all, rather than one of 0 points.
    if (k.damage) a.hit(k.damage);
    a.until(2 + kFrame);  // the first launch
    EXPECT_EQ(a.copies(scenario::kHorizontalMissile).size(), k.second ? 0u : 1u);
    EXPECT_EQ(a.copies(scenario::kVerticalMissile).size(), k.second ? 1u : 0u);
    EXPECT_FALSE(a.turret()->activeSelf()) << "the turret waits for the next shuttle call";
    a.until(6 + 2 * kFrame);  // the second shuttle call, and a patrol started by it
    EXPECT_EQ(a.turret()->activeSelf(), k.second);
    // Both phases share the shuttle, so the height aimed for is 6 whatever the damage. What the
    // phase changes is the x.
    EXPECT_FLOAT_EQ(a.attack()->y, 6);
    // In the second phase the patrol picks its first target at once; before it, x is the boss's own.
    EXPECT_NEAR(a.attack()->x, k.second ? -14.0f : a.bossAt().x, 1e-4);
}

// The boss starts with 100 points, so 50 and 51 sit on the two sides of the switch: 50 left is
// still the first phase, 49 left is the second.
INSTANTIATE_TEST_SUITE_P(Damage, ZipPhase,
                         testing::Values(PhaseCase{"Unhurt", 0, false},
                                         PhaseCase{"ExactlyHalfLeft", 50, false},
                                         PhaseCase{"BelowHalf", 51, true}),
                         [](const testing::TestParamInfo<PhaseCase>& i) { return i.param.name; });

// Steps frame by frame to each moment of the timetable, noting launches on the way, then compares
// the target height and the real one.
TEST(ZipBoss, TheFirstPhaseShuttlesBetweenItsHeightsEverySixSecondsAndLaunchesEveryThree) {
    ZipArena a;
    a.frames(1);
    const float x0 = a.bossAt().x;
    struct At {
        double t;
        float target, y;
    };
    // From 1.5 it heads down to -3 at 3 units/s, then up to 6 from 6 s, then down again from 12 s.
    const At timetable[] = {{1.0, -3, -1.5f}, {3.0, -3, -3}, {7.0, 6, 0}, {10.0, 6, 6}, {13.0, -3, 3}};
    std::vector<double> launches;
    bool atLaunchPoint = false;  // a missile sits at the launch point: one frame's flight from it
    for (const At& at : timetable) {
        // The small margin keeps a clock that is a rounding error short of the mark from running
        // one frame too many.
        while (a.now() < at.t - 1e-6) {
            a.frames(1);
            // Looked up again in each frame, because the point hangs under the boss and moves with
            // it.
            Vec3 point = a.w().findPath("Zip/Boss/HorizontalPoint")->transform().position();
            bool there = false;
            for (GameObject* m : a.copies(scenario::kHorizontalMissile))
                there = there || (m->transform().position() - point).length() < 0.25f;
            // Counts the change from no missile at the point to one there, so a missile that stays
            // close for several frames is one launch.
            if (there && !atLaunchPoint) launches.push_back(a.now());
            atLaunchPoint = there;
        }
        SCOPED_TRACE(at.t);
        EXPECT_FLOAT_EQ(a.attack()->y, at.target);
        // At 3 units/s a frame covers 0.05 units, so 0.06 lets the boss be about one frame early
        // or late.
        EXPECT_NEAR(a.bossAt().y, at.y, 0.06);
        EXPECT_FLOAT_EQ(a.bossAt().x, x0) << "it keeps its x";
    }
    // Launches at 2, 5, 8 and 11 s fall inside the 13 s watched; the next would come at 14 s.
    ASSERT_EQ(launches.size(), 4u);
    for (size_t i = 0; i < launches.size(); ++i) EXPECT_NEAR(launches[i], 2 + 3.0 * i, kFrame + 1e-6) << i;
}

TEST(ZipBoss, EachShuttleCallOfTheSecondPhaseAddsAPatrolThatTurnsTheBossOnItsOwnTime) {
    ZipArena a;
    a.until(0.5);
    a.hit(51);
    a.until(6 + 2 * kFrame);
    EXPECT_FLOAT_EQ(a.attack()->x, -14);  // right of -14: head for it
    // One frame before the next shuttle call the boss is already left of -5 but still heads for
    // -14, which shows that the first patrol has not looked again. The turn checked below can then
    // come only from the new patrol.
    a.until(12 - kFrame);
    ASSERT_LT(a.bossAt().x, -5);
    EXPECT_FLOAT_EQ(a.attack()->x, -14);
    // The call at 12 s adds a second patrol, whose first call comes at once: at or left of -5 the
    // boss turns for 15, six seconds before the first patrol would have looked again.
    a.until(12 + 2 * kFrame);
    EXPECT_FLOAT_EQ(a.attack()->x, 15);
}

TEST(ZipMissile, FliesToTheHeightTheHeroHadAtItsLaunchWhateverHeDoesNext) {
    ZipArena a;
    const Vec2 stand{-12, 2};
    bramko::My_Enemy_Zip_Rocket* rocket = nullptr;
    GameObject* missile = nullptr;
    float heroY = 0;
    // A missile is taken once its player is set, and the hero's height is read in that same frame
    // for the later comparison. The time limit ends the loop if none turns up.
    while (!rocket && a.now() < 2.5) {
        // Put back before each frame, because left alone he sinks and the height locked at launch
        // would not be the 2 expected below.
        a.holdHero(stand);
        a.frames(1);
        heroY = a.heroAt().y;
        for (GameObject* m : a.copies(scenario::kHorizontalMissile))
            if (auto* r = m->getComponent<bramko::My_Enemy_Zip_Rocket>(); r && r->player)
                rocket = r, missile = m;
    }
    ASSERT_TRUE(rocket);
    EXPECT_NEAR(rocket->pos.y, stand.y, 0.1) << "his height on its first frame";
    const Vec2 from = missile->transform().position().xy();
    // The path expected is a straight line from here to the fixed target x at the locked height,
    // whatever the hero does afterwards.
    const Vec2 to{bramko::My_Enemy_Zip_Rocket::kTargetX, rocket->pos.y};
    a.key("UpArrow", true);  // he climbs out of its way
    a.frames(1);
    a.key("UpArrow", false);
    // The reference turns empty when the missile is destroyed, so the loop can test it after a
    // frame where a plain pointer would dangle.
    Ref<GameObject> watched = missile;
    float travelled = 0, highest = heroY;
    while (watched && !ZipArena::blasted(*watched) && a.now() < 6) {
        Vec2 p = watched->transform().position().xy();
        // A missile that steered after the hero would bend away from this line as he climbs.
        EXPECT_LT(offLine(p, from, to), 1e-3) << "at x " << p.x;
        travelled = from.x - p.x;
        highest = std::max(highest, a.heroAt().y);
        a.frames(1);
    }
    // Without a real climb the straight flight would prove nothing, as the locked height and his
    // present one would be the same.
    EXPECT_GT(highest, heroY + 3) << "he did climb";
    EXPECT_GT(travelled, 20) << "it flew on to the arena's edge";
    EXPECT_EQ(a.hp(), 8);
}

struct InTheWay {
    const char* name;
    const char* tag;
    bool blasts;
};

class ZipMissileInTheWay : public testing::TestWithParam<InTheWay> {};

TEST_P(ZipMissileInTheWay, EnemiesAndShotsAreFlownThroughAnythingElseAndTheHeroSetItOff) {
    const InTheWay& k = GetParam();
    ZipArena a;
    a.frames(1);
    a.w().destroy(a.w().findPath("Zip"));  // this missile alone
    const Vec2 heroAt{-14, 2};
    a.holdHero(heroAt);
    GameObject& wall = a.w().createObject("InTheWay");
    wall.tag = k.tag;
    wall.transform().setPosition({0, 2, 0});
    auto* box = static_cast<physics::BoxCollider*>(a.w().addComponent(wall, "BoxCollider"));
    // Centred on (0, 2), the box spans x -0.25 to 0.25 and y 0.5 to 3.5, so a missile flying level
    // at 2 has to cross it.
    box->setSize({0.5f, 3});
    box->setTrigger(true);
    Ref<GameObject> missile = &spawn(a, "Zip_Missle_Horrizontal", {5, 2});
    // Stops at the blast or at x -3, which is well past the box's left edge but still short of the
    // hero at -14.
    while (missile && !ZipArena::blasted(*missile) && missile->transform().position().x > -3) {
        a.holdHero(heroAt);
        a.frames(1);
    }
    ASSERT_TRUE(missile);
    EXPECT_EQ(ZipArena::blasted(*missile), k.blasts);
    if (k.blasts) {
        // The box's right edge is at 0.25, so the missile's position is about half a unit before
        // it when the two meet.
        EXPECT_NEAR(missile->transform().position().x, 0.75f, 0.35f) << "where it met the box";
        EXPECT_TRUE(missile->getComponent<anim::Animator>()->enabled()) << "the blast plays";
        EXPECT_TRUE(missile->getComponent<audio::AudioSource>()->isPlaying());
        EXPECT_EQ(missile->getComponent<physics::Body>(), nullptr);
        // Thirty frames are half a second, enough for the 0.4 s to pass; the loop ends sooner if
        // the missile goes sooner.
        for (int f = 0; f < 30 && missile; ++f) a.frames(1);
        EXPECT_FALSE(missile) << "gone 0.4 s after the blast";
        EXPECT_EQ(a.hp(), 8);
        return;
    }
    // On to the hero, who sets it off and takes its damage.
    while (missile && !ZipArena::blasted(*missile) && a.now() < 5) {
        a.holdHero(heroAt);
        a.frames(1);
    }
    ASSERT_TRUE(missile);
    EXPECT_TRUE(ZipArena::blasted(*missile));
    // He stands at -14, so the blast comes at about -12, and his points drop from 8 to 6.
    EXPECT_NEAR(missile->transform().position().x, heroAt.x + 2, 0.4f);
    EXPECT_EQ(a.hp(), 6);
}

INSTANTIATE_TEST_SUITE_P(Tag, ZipMissileInTheWay,
                         testing::Values(InTheWay{"Shot", "Bullet", false}, InTheWay{"Enemy", "Enemy", false},
                                         InTheWay{"Scenery", "Untagged", true}),
                         [](const testing::TestParamInfo<InTheWay>& i) { return i.param.name; });

TEST(ZipMissile, AVerticalOneFallsByItsBodyAndBlastsOnTheGround) {
    ZipArena a;
    a.frames(1);
    a.w().destroy(a.w().findPath("Zip"));
    Ref<GameObject> missile = &spawn(a, "Zip_Missle_Vertical", {5, 6});
    float lastY = 6;
    while (missile && !ZipArena::blasted(*missile) && a.now() < 4) {
        a.frames(1);
        EXPECT_FLOAT_EQ(missile->transform().position().x, 5) << "straight down";
        // The margin forgives rounding, while a real rise between two frames still fails.
        EXPECT_LE(missile->transform().position().y, lastY + 1e-4);
        lastY = missile->transform().position().y;
    }
    ASSERT_TRUE(missile);
    EXPECT_TRUE(ZipArena::blasted(*missile));
    EXPECT_NEAR(lastY, -5.5f, 0.4f) << "on the ground's top at -6";
}

TEST(ZipTurret, FiresABossShotFromItsMuzzleEverySecondWithItsLaunchImpulseAndSound) {
    ZipArena a;
    a.until(0.5);
    a.hit(51);
    while (!a.turret()->activeInHierarchy() && a.now() < 7) a.frames(1);
    ASSERT_TRUE(a.turret()->activeInHierarchy());
    // Shots are timed from the moment the turret comes on, not from the hit, because it waits for
    // the shuttle call at 6 s.
    const double on = a.now();
    std::vector<double> shots;
    std::set<GameObject*> seen;
    int sounds = 0;
    std::set<GameObject*> heard;
    // Shots at 1, 2 and 3 s after the start fit into this window and the one at 4 s does not,
    // hence three.
    while (a.now() < on + 3.5) {
        a.frames(1);
        std::vector<Ref<GameObject>> fresh;
        for (GameObject* s : a.copies(scenario::kTurretShot)) {
            // The insert reports whether the shot is new, so one that lives for many frames is
            // timed and placed once, when first seen.
            if (!seen.insert(s).second) continue;
            shots.push_back(a.now());
            Vec3 muzzle = a.w().findPath("Zip/Boss/Turret/Muzzle")->transform().position();
            EXPECT_LT((s->transform().position() - muzzle).length(), 0.15f) << "from the muzzle";
            fresh.push_back(s);
        }
        // The speed is read a frame after the shot appears, so that its impulse has had a physics
        // step to act. References are kept because that frame could also destroy a shot.
        if (!fresh.empty()) a.frames(1);
        for (const Ref<GameObject>& s : fresh) {
            ASSERT_TRUE(s && s->getComponent<physics::Body>());
            EXPECT_LT((s->getComponent<physics::Body>()->velocity() - Vec2{-4, -3}).length(), 0.05f);
        }
        // The sound plays on an object of its own and not on the turret, so the whole world is
        // searched. The set keeps a player that lasts several frames from being counted twice.
        for (GameObject* o : a.w().allObjects())
            if (auto* src = o->getComponent<audio::AudioSource>();
                o->name == "MyAudioPlayer" && src && src->clip &&
                src->clip->path == "audio/zip_turret_shot" && heard.insert(o).second)
                ++sounds;
    }
    ASSERT_EQ(shots.size(), 3u);
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - on, 1.0 + i, 2 * kFrame) << i;
    EXPECT_EQ(sounds, 3);
}

struct FlashCase {
    const char* name;
    // In rising order, because the clock is run forward to each in turn.
    std::vector<double> hits;  // seconds after the first
};

class ZipFlash : public testing::TestWithParam<FlashCase> {};

// With hits at 0 and 0.05 s, a flash restarted by the second would last until 0.15 s. The boss
// must be white again by about 0.133 s, so the first hit alone sets the end.
TEST_P(ZipFlash, AHitShowsTheBossAndItsTurretSeeThroughUntilATenthOfASecondAfterTheFirst) {
    ZipArena a;
    a.until(1);
    auto* boss = a.boss()->getComponent<render::SpriteRenderer>();
    auto* turret = a.turret()->getComponent<render::SpriteRenderer>();
    const double t0 = a.now();
    for (double h : GetParam().hits) {
        a.until(t0 + h);
        a.hit(5);
    }
    EXPECT_TRUE(a.boss()->getComponent<audio::AudioSource>()->isPlaying()) << "the hit sound";
    // This moment lies after the second hit at 0.05 s and before the flash ends at 0.1 s.
    a.until(t0 + 0.08);
    EXPECT_FLOAT_EQ(boss->color.a, kFlashAlpha);
    EXPECT_FLOAT_EQ(turret->color.a, kFlashAlpha);
    a.until(t0 + 0.1 + 2 * kFrame);
    EXPECT_EQ(boss->color, Color::white());
    EXPECT_EQ(turret->color, Color::white());
    EXPECT_EQ(a.health()->hp, 100 - 5 * int(GetParam().hits.size()));
}

INSTANTIATE_TEST_SUITE_P(Hits, ZipFlash,
                         testing::Values(FlashCase{"One", {0}}, FlashCase{"TwoFiftiethsApart", {0, 0.05}}),
                         [](const testing::TestParamInfo<FlashCase>& i) { return i.param.name; });

TEST(ZipBoss, AtDeathTheExplosionsShowTheBossGoesAndTheWayOnLoadsTheNextScene) {
    // Starts before the arena is built, so that errors while loading count as well as those during
    // the death.
    log::Capture logged;
    ZipArena a;
    a.until(3);
    std::string loaded;
    double loadedAt = 0;
    a.w().addSceneLoadedListener([&](const Scene& s) {
        loaded = s.name;
        loadedAt = a.now();
    });
    // Held as references because both are destroyed on the way, at different times: the sprite
    // after 0.1 s, the whole boss after 0.5 s.
    Ref<render::SpriteRenderer> sprite = a.boss()->getComponent<render::SpriteRenderer>();
    Ref<GameObject> root = a.w().findPath("Zip");
    const double t0 = a.now();
    a.hit(100);
    for (const char* boom : {"Zip/Boss/Boom 1", "Zip/Boss/Boom 2", "Zip/Boss/Boom 3"})
        EXPECT_TRUE(a.w().findPath(boom)->activeSelf()) << boom;
    EXPECT_TRUE(a.w().findPath("Exit")->activeSelf()) << "the way on shows with them";
    a.until(t0 + 0.05);
    EXPECT_TRUE(sprite);
    a.hit(5);  // within the half second: the death steps again, nothing worse
    a.until(t0 + 0.1 + 2 * kFrame);
    EXPECT_FALSE(sprite);
    EXPECT_TRUE(root);
    a.until(t0 + 0.5 + 2 * kFrame);
    EXPECT_FALSE(root) << "the whole boss is gone";
    auto* bar = a.w().findFirst<bramko::BossBar>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->shown(), 0);
    EXPECT_TRUE(a.w().findPath("Canvas/LevelComplete")->activeSelf());
    // Waits for up to 300 frames, 5 s, which is twice the time expected. The name stays empty
    // until the listener has run.
    for (int f = 0; f < 300 && loaded.empty(); ++f) a.frames(1);
    EXPECT_EQ(loaded, "(10) FlyLevel");
    EXPECT_NEAR(loadedAt - t0, 2.5, 0.1);
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

TEST(ZipArena, TheBossAtEveryPointOfItsFlightAndTheHeroAtEveryWallStayInsideTheView) {
    ZipArena a;
    a.frames(2);
    auto* cam = a.w().findWithTag("MainCamera")->getComponent<render::Camera>();
    const Rect view = cam->viewRect();
    auto inside = [&](const Rect& r) {
        return r.x >= view.x && r.y >= view.y && r.xMax() <= view.xMax() && r.yMax() <= view.yMax();
    };
    auto* hull = a.boss()->getComponent<render::SpriteRenderer>();
    // Switched on by hand, since an unhurt boss keeps its turret off.
    a.turret()->setActive(true);
    auto* turret = a.turret()->getComponent<render::SpriteRenderer>();
    // The patrol turns at x -14 and 15 and the shuttle at y 6 and -3, so these four corners bound
    // the flight. No frame runs between the move and the check, so the boss cannot fly off
    // meanwhile.
    for (Vec2 at : {Vec2{-14, 6}, Vec2{15, 6}, Vec2{-14, -3}, Vec2{15, -3}}) {
        a.boss()->transform().setPosition({at.x, at.y, 0});
        EXPECT_TRUE(inside(hull->bounds())) << "the boss at " << at.x << ", " << at.y;
        EXPECT_TRUE(inside(turret->bounds())) << "its turret at " << at.x << ", " << at.y;
    }
    EXPECT_FLOAT_EQ(cam->transform().position().x, 0.5f) << "the camera stays put";
}

TEST(ZipArena, ThePapersOnTheHerosSideAreHisToTake) {
    ZipArena a;
    a.frames(2);
    a.w().destroy(a.w().findPath("Zip"));  // the walls and the papers alone
    a.key("RightArrow", true);
    a.frames(24);  // 4 units on from his start
    a.key("RightArrow", false);
    // Three seconds with no key held let him sink to the ground, where this paper lies.
    a.frames(3 * 60);
    EXPECT_TRUE(a.paperTaken("Paper 2")) << "down on the ground";
    // Held to the end of the test, so he stays pressed to the left wall while he climbs.
    a.key("LeftArrow", true);
    a.frames(60);
    float highest = a.heroAt().y;
    // Six presses a second apart, each let go after one frame so that the next counts as a new
    // one. The peak is followed in every frame between them, as he sinks again before the next.
    for (int press = 0; press < 6; ++press) {
        a.key("UpArrow", true);
        a.frames(1);
        a.key("UpArrow", false);
        for (int f = 0; f < 60; ++f) {
            a.frames(1);
            highest = std::max(highest, a.heroAt().y);
        }
    }
    EXPECT_TRUE(a.paperTaken("Paper 1")) << "up in the top left corner";
    EXPECT_LE(highest + 1, a.viewTop() + 0.01f) << "his box stays below the view's top";
    // His position is the middle of his box, so 1.5 is taken off to reach its left edge, as 1 was
    // added above to reach its top.
    EXPECT_GE(a.heroAt().x - 1.5f,
              a.w().findWithTag("MainCamera")->getComponent<render::Camera>()->viewRect().x);
}
