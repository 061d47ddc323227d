// The camera follow, the safety floor, the moving platform and the damage zone in a small level.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "game/world/CameraController.h"
#include "game/world/Platform.h"
#include "game/world/newcam.h"
#include "tests/game/world/WorldFixture.h"

using engine::physics::Body;

namespace {

// Checks the two cameras, the safety floor, the moving platform and the damage zone by placing
// objects, running frames and comparing positions or hit points with worked-out numbers. Tests
// about the hero use start(), which waits until he stands on the ground; the others load the level
// and run frames directly. A frame lasts 0.02 s, from which the time limits and tolerances follow.
struct World1 : worldtest::Level {
    bramko::Skarn* skarn = nullptr;
    void start() {
        load();
        skarn = obj("Hero").getComponent<bramko::Skarn>();
        ASSERT_TRUE(runUntil([&] { return world->time().frameCount > 2 && skarn->isOnTheGround(); }));
    }
    void putHero(float x, float y = 0.5f) { obj("Hero").transform().setPosition({x, y, 0}); }
};

// 5 × 1600 / 900: the half width of the view.
constexpr float kHalfView = 5.0f * 16 / 9;

}  // namespace

TEST(Camera, FollowsTheHeroInsideTheBoundsAndDragsTheLeftWall) {
    struct Case {
        // The view is about 17.78 wide and the bounds run from 0 to 100, so the camera centre
        // stays between 8.89 and 91.11. A hero at 3 or 99 is beyond those limits; one at 50 is
        // followed exactly.
        float hero, camera;
    } cases[] = {{3, kHalfView}, {50, 50}, {99, 100 - kHalfView}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        World1 l;
        l.start();
        l.putHero(c.hero);
        l.frames(2);
        engine::Vec3 cam = l.pos("Main Camera");
        EXPECT_NEAR(cam.x, c.camera, 1e-3);
        EXPECT_FLOAT_EQ(cam.y, 0);  // only x follows
        EXPECT_FLOAT_EQ(cam.z, -10);
        engine::Vec3 wall = l.pos("LeftBorder");
        // The wall sits on the left edge of the view: with the camera at 50 it stands at about
        // 41.11, with the camera at its left limit at 0.
        EXPECT_NEAR(wall.x, c.camera - kHalfView, 1e-3);
        EXPECT_FLOAT_EQ(wall.z, 0);
        auto* cc = l.obj("Main Camera").getComponent<bramko::CameraController>();
        EXPECT_NEAR(cc->min.x, 0, 1e-4);
        EXPECT_NEAR(cc->max.x, 100, 1e-4);
        EXPECT_NEAR(cc->min.y, -15, 1e-4);
    }
}

TEST(Camera, NotFollowingKeepsItsOwnXButStillSnapsIntoTheBounds) {
    struct Case {
        float start, expected;
    } cases[] = {{40, 40}, {0, kHalfView}, {200, 100 - kHalfView}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        worldtest::Level l;
        l.load();
        // Switched off before the first frame, so the camera never moves toward the hero and only
        // the bounds can change its x.
        l.obj("Main Camera").getComponent<bramko::CameraController>()->isFollowing = false;
        l.obj("Main Camera").transform().setPosition({c.start, 0, -10});
        l.frames(1);
        EXPECT_NEAR(l.pos("Main Camera").x, c.expected, 1e-3);
        EXPECT_NEAR(l.pos("LeftBorder").x, c.expected - kHalfView, 1e-3);
    }
}

TEST(Camera, NewcamSettlesOnItsTargetALittleAboveIt) {
    worldtest::Level l;
    l.load();
    engine::GameObject& cam = l.obj("Main Camera");
    // Both scripts set the position of the same camera, so the first must be off or it would pull
    // the camera back into its bounds and toward the hero.
    cam.getComponent<bramko::CameraController>()->setEnabled(false);
    auto* nc = static_cast<bramko::newcam*>(l.w().addComponent(cam, "newcam"));
    engine::GameObject& target = l.w().createObject("Target");
    target.transform().setPosition({30, 2, 0});
    nc->target = &target.transform();
    l.frames(1);
    float first = l.pos("Main Camera").x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 30);  // smoothed, not a jump
    l.frames(100);
    engine::Vec3 p = l.pos("Main Camera");
    EXPECT_NEAR(p.x, 30, 1e-3);
    // The target's height of 2 plus an offset of 0.75.
    EXPECT_NEAR(p.y, 2.75, 1e-3);
    EXPECT_FLOAT_EQ(p.z, -10);
    EXPECT_NEAR(nc->velocity.x, 0, 1e-2);

    l.w().destroy(&target);  // without a target it stays where it is
    l.frames(2);
    EXPECT_NEAR(l.pos("Main Camera").x, 30, 1e-3);
}

TEST(Camera, SmoothDampReachesItsTargetWithoutOvershoot) {
    engine::Vec3 v, p{0, 0, 0};
    float most = 0;
    for (int i = 0; i < 200; ++i) {
        p = bramko::smoothDamp(p, {10, 0, 0}, v, 0.15f, 0.02f);
        // The largest value is kept over all steps, since an overshoot that swings back would not
        // show in the final position.
        most = std::max(most, p.x);
    }
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_LE(most, 10);
    // The target is now 20, so a step of zero length must return the old position even with a
    // distance left to cover.
    EXPECT_EQ(bramko::smoothDamp(p, {20, 0, 0}, v, 0.15f, 0).x, p.x);  // a paused frame moves nothing
}

TEST(SafetyFloor, CatchesUpWhenTheHeroIsFarOrFallsFast) {
    struct Case {
        const char* name;
        // The floor starts at x 5. A hero 15 away leaves it alone and one 25 away moves it; at a
        // distance of 3 only the speed counts, with the limit between 9 and 11 downward.
        float x, y, vy;
        bool moves;
    } cases[] = {
        {"near, standing", 20, 0.5f, 0, false},
        {"far away", 30, 0.5f, 0, true},
        {"falling fast", 8, 4, -11, true},
        {"falling slowly", 8, 4, -9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World1 l;
        l.start();
        l.putHero(c.x, c.y);
        l.obj("Hero").getComponent<Body>()->setVelocity({0, c.vy});
        // A single frame, so gravity has little time to speed up the slow fall of 9 before the
        // floor reacts.
        l.frames(1);
        engine::Vec3 floor = l.pos("SafetyFloor");
        EXPECT_FLOAT_EQ(floor.y, -3);
        EXPECT_NEAR(floor.x, c.moves ? l.pos("Hero").x : 5, 1e-3);
    }
}

TEST(MovingPlatform, ShuttlesBetweenMinusFourAndFour) {
    worldtest::Level l;
    l.load();
    auto* p = l.obj("Lift").getComponent<bramko::Platform>();
    EXPECT_FLOAT_EQ(p->moveSpeed, 3);
    EXPECT_TRUE(p->moveRight);
    float lo = 0, hi = 0;
    std::vector<double> rightTurns;
    bool wasRight = true;
    for (int i = 0; i < 750; ++i) {  // 15 s
        l.frames(1);
        float x = l.pos("Lift").x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // Only turns from right to left are noted, so two neighbouring entries lie one full cycle
        // apart.
        if (wasRight && !p->moveRight) rightTurns.push_back(l.now());
        wasRight = p->moveRight;
        EXPECT_FLOAT_EQ(l.pos("Lift").y, 8);
    }
    // One frame moves the platform 3 × 0.02 = 0.06, so it can pass a bound by up to that much
    // before it turns.
    EXPECT_NEAR(hi, 4, 0.07);
    EXPECT_NEAR(lo, -4, 0.07);
    ASSERT_GE(rightTurns.size(), 2u);
    EXPECT_NEAR(rightTurns[1] - rightTurns[0], 16.0 / 3, 0.05);  // a full cycle of 16 units
    EXPECT_EQ(l.obj("Lift").tag, "Platform");
}

TEST(AttackPoint, HurtsOnlyThePlayerAndAgainOnEveryNewContact) {
    for (std::string tag : {"Player", "Enemy", "Untagged"}) {
        SCOPED_TRACE(tag);
        worldtest::Level l;
        l.load();
        engine::GameObject& o = l.w().createObject("Visitor");
        o.tag = tag;
        o.transform().setPosition({1, 3, 0});
        auto* body = o.addComponent<Body>();
        // Without gravity the visitor stays where it is put: at height 3 outside the zone, at 0.5
        // inside.
        body->setGravityScale(0);
        o.addComponent<engine::physics::BoxCollider>();
        auto* r = static_cast<worldtest::Receiver*>(l.w().addComponent(o, "Receiver"));
        int expected = tag == "Player" ? 3 : 0;
        for (int visit = 1; visit <= 2; ++visit) {
            o.transform().setPosition({1, 0.5f, 0});
            l.frames(2);
            o.transform().setPosition({1, 3, 0});
            l.frames(2);
            EXPECT_EQ(r->damage, expected * visit);
            // Each visit lasts two frames but sends one message, so damage comes with the start of
            // a contact and not per frame. The player has 3 after the first visit and 6 after the
            // second.
            EXPECT_EQ(r->messages, expected ? visit : 0);
        }
    }
}

TEST(AttackPoint, TheHeroWalkingIntoItLosesHitPoints) {
    World1 l;
    l.start();
    auto* hp = l.obj("Hero").getComponent<bramko::SkarnHP>();
    // He walks in from the right. The wait ends with the first loss, so exactly one hit of 3 is
    // taken from his 8.
    l.skarn->_Move(-1);
    ASSERT_TRUE(l.runUntil([&] { return hp->hp < 8; }, 100));
    EXPECT_EQ(hp->hp, 5);
}
