// The hero's controller in a small level: running, jumping, the head-butt, platforms and the start.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/FireScript2D.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "tests/game/GameWorld.h"

using bramko::Skarn;
using engine::physics::Body;

namespace {

struct Hero : gametest::GameWorld {
    Skarn* skarn = nullptr;
    Body* body = nullptr;
    // The frame count in the condition skips the first frames, when the hero has not yet been
    // moved to the start marker and a ground contact would tell nothing. Tests of the start
    // itself, or of another scene, call load() instead.
    void start() {
        load();
        skarn = obj("Hero").getComponent<Skarn>();
        body = obj("Hero").getComponent<Body>();
        // Falls from the start marker onto the ground.
        ASSERT_TRUE(runUntil([&] { return world->time().frameCount > 2 && skarn->isOnTheGround(); }));
    }
    float x() { return obj("Hero").transform().position().x; }
    float y() { return obj("Hero").transform().position().y; }
    bool flag(const char* name) { return skarn->animator()->getBool(name); }
};

}  // namespace

TEST(Hero, StartsAtTheLevelStartAndRunsAtTenUnitsPerSecond) {
    Hero h;
    h.start();
    EXPECT_NEAR(h.x(), 0, 1e-4);
    EXPECT_EQ(h.obj("Hero").layer(), 10);
    EXPECT_EQ(h.obj("Hero/Gun").layer(), 10);
    EXPECT_EQ(h.obj("Hero/Gun/Muzzle").layer(), 0);  // direct children only

    h.skarn->_Move(1);
    float x0 = h.x();
    h.frames(50);  // one second
    // 50 frames of 0.02 s make one second, so at 10 units/s he covers 10 units.
    EXPECT_NEAR(h.x() - x0, 10, 0.05);
    EXPECT_FLOAT_EQ(h.body->velocity().x, 10);
    EXPECT_TRUE(h.flag("isRunning"));
    EXPECT_TRUE(h.skarn->isFacingRight());

    h.skarn->_Move(-1);
    h.frames(1);
    EXPECT_FALSE(h.skarn->isFacingRight());
    // Facing is kept as the sign of the x scale, so turning mirrors the hero and all his children,
    // the gun among them.
    EXPECT_LT(h.obj("Hero").transform().localScale().x, 0);
    h.skarn->_Move(0);
    h.frames(1);
    EXPECT_FALSE(h.skarn->isFacingRight());  // standing still keeps the facing
    EXPECT_FALSE(h.flag("isRunning"));
}

TEST(Hero, JumpsFromTheGroundAndLands) {
    Hero h;
    h.start();
    float ground = h.y();
    h.tapButton("Jump");
    EXPECT_NE(h.w().find("MyAudioPlayer"), nullptr);  // the jump sound of the "Jump" button
    h.frames(2);
    EXPECT_FALSE(h.skarn->isOnTheGround());
    EXPECT_GT(h.y(), ground + 0.1f);
    EXPECT_TRUE(h.flag("isJumping"));
    // Waits for the top of the arc, where the upward speed turns into a fall.
    EXPECT_TRUE(h.runUntil([&] { return h.body->velocity().y < 0; }));
    h.frames(1);  // the flags follow at the next physics step
    EXPECT_TRUE(h.flag("isFalling"));
    ASSERT_TRUE(h.runUntil([&] { return h.skarn->isOnTheGround(); }));
    EXPECT_NEAR(h.y(), ground, 0.05);
    // Landing shows in isOnTheGround() first and in the animator's flags a frame later.
    h.frames(1);
    EXPECT_FALSE(h.flag("isJumping"));
    EXPECT_FALSE(h.flag("isFalling"));
}

TEST(Hero, OneJumpPressPlaysOneSoundAtAnyFrameRate) {
    // A long frame holds several physics steps, and every one of them sees the press.
    for (float frameTime : {1.0f / 60, 0.02f, 0.05f, 0.1f}) {
        SCOPED_TRACE(frameTime);
        Hero h;
        h.start();
        // Counts only sound objects that are not already waiting to be destroyed, so an old sound
        // cannot hide or add to a new one.
        auto sounds = [&] {
            int n = 0;
            for (engine::GameObject* o : h.w().allObjects())
                n += o->name == "MyAudioPlayer" && !o->destroyPending();
            return n;
        };
        h.input().setVirtualButton("Jump", true);
        // Run directly, because frames() always uses its own frame time. The button stays down for
        // just this one frame.
        h.w().runFrame(frameTime);
        h.input().setVirtualButton("Jump", false);
        EXPECT_EQ(sounds(), 1);
        // A second frame before the check in the air, since the shortest frame may end before the
        // push has lifted him; it must not add a sound either.
        h.w().runFrame(frameTime);
        EXPECT_FALSE(h.skarn->isOnTheGround());
        EXPECT_EQ(sounds(), 1);
    }
}

TEST(Hero, DoubleJumpsOncePerAirtimeAndLandingRearmsIt) {
    Hero h;
    h.start();
    h.input().setVirtualButton("Jump", false);
    h.tapButton("Jump");  // first jump: no cooldown
    // 0.8 s later he must still be flying, with his second jump unused.
    h.frames(40);
    ASSERT_FALSE(h.skarn->isOnTheGround());
    EXPECT_TRUE(h.skarn->isDoubleJumpAllowed());

    float vyBefore = h.body->velocity().y;
    h.tapButton("Jump");
    h.frames(1);
    // Gravity alone would have lowered the speed, so a gain of more than 5 can only be the push.
    EXPECT_GT(h.body->velocity().y, vyBefore + 5);  // the second push
    EXPECT_FALSE(h.skarn->isDoubleJumpAllowed());
    EXPECT_TRUE(h.flag("doubleJump"));
    // The jump came in the button's frame, one frame of 0.02 s before now, and the next is allowed
    // 0.5 s after it. The tolerance is about one frame.
    EXPECT_NEAR(h.skarn->nextJumpTime(), h.now() - 0.02 + 0.5, 0.025);

    // 0.6 s is longer than the cooldown of 0.5 s, so the press below is refused because the double
    // jump is spent and not because it comes too early.
    h.frames(30);  // past the cooldown, still in the air
    ASSERT_FALSE(h.skarn->isOnTheGround());
    float vy = h.body->velocity().y;
    h.tapButton("Jump");
    h.frames(1);
    EXPECT_LT(h.body->velocity().y, vy);  // no third jump: gravity only

    ASSERT_TRUE(h.runUntil([&] { return h.skarn->isOnTheGround(); }));
    h.frames(1);
    EXPECT_TRUE(h.skarn->isDoubleJumpAllowed());
    EXPECT_FALSE(h.flag("doubleJump"));
}

TEST(Hero, TheDoubleJumpWaitsForTheCooldownOfTheLastCooledDownJump) {
    Hero h;
    h.start();
    h.skarn->jumpForce = 100;  // short hops: 2 units/s up, about 0.4 s in the air
    h.skarn->_JumpAndroid();   // a cooled-down jump from the ground
    double cooled = h.now();
    // Unlike a jump by button or key, this one starts the cooldown and takes the double jump away
    // until he lands.
    EXPECT_FALSE(h.skarn->isDoubleJumpAllowed());
    // The first 0.1 s are skipped because he still counts as standing right after the call.
    ASSERT_TRUE(h.runUntil([&] { return h.now() > cooled + 0.1 && h.skarn->isOnTheGround(); }));
    ASSERT_LT(h.now(), cooled + 0.5);
    // A jump by key from the ground starts no cooldown, so the one still running is that of the
    // first hop. He is in the air again at about 0.45 s, in time to try a press on each side of
    // the 0.5 s mark.
    h.setKey("Space", true);
    h.frames(1);
    h.setKey("Space", false);
    h.frames(1);
    ASSERT_FALSE(h.skarn->isOnTheGround());

    // Within the cooldown a press in the air does nothing.
    ASSERT_LT(h.now(), cooled + 0.48);
    h.tapButton("Jump");
    // A refused press does not use up the double jump.
    EXPECT_TRUE(h.skarn->isDoubleJumpAllowed());
    // He must still be in the second hop when the cooldown ends, or the next press would be a
    // plain jump from the ground.
    ASSERT_TRUE(h.runUntil([&] { return h.now() > cooled + 0.5; }));
    ASSERT_FALSE(h.skarn->isOnTheGround());
    h.tapButton("Jump");
    EXPECT_FALSE(h.skarn->isDoubleJumpAllowed());
}

TEST(Hero, HeadButtOnTheGroundGivesTheBurstAndOpensTheWindow) {
    Hero h;
    h.start();
    auto* area = h.obj("Hero/HeadArea").getComponent<engine::physics::BoxCollider>();
    // Sets the direction first, so that dirX holds the ordinary 10 when the burst begins.
    h.skarn->_Move(1);
    h.skarn->_Head();
    EXPECT_EQ(h.skarn->moveSpeed, 45);
    EXPECT_FALSE(h.skarn->canBeQuick);
    EXPECT_EQ(h.skarn->dirX, 10);  // the burst reaches the speed only through the next _Move
    EXPECT_TRUE(h.skarn->attacking);
    EXPECT_TRUE(area->enabled());
    h.skarn->_Move(1);
    // _Move multiplies its argument by the current moveSpeed: 1 * 45.
    EXPECT_EQ(h.skarn->dirX, 45);

    h.frames(16);  // 0.32 s: the burst is over
    EXPECT_EQ(h.skarn->moveSpeed, 10);
    EXPECT_TRUE(h.skarn->canBeQuick);
    EXPECT_TRUE(h.skarn->attacking);  // the window runs down only through calls
    // Each call counts the window down by a little, so it is called once a frame until the window
    // closes; 60 rounds bound the loop.
    for (int i = 0; i < 60 && h.skarn->attacking; ++i) {
        h.skarn->_Head();
        h.frames(1);
    }
    EXPECT_FALSE(h.skarn->attacking);
    EXPECT_FALSE(area->enabled());
}

TEST(Hero, HeadButtInTheAirDoesNothing) {
    Hero h;
    h.start();
    h.tapButton("Jump");
    // A few frames let him leave the ground, where the head-butt would still work.
    h.frames(3);
    ASSERT_FALSE(h.skarn->isOnTheGround());
    h.skarn->_Head();
    // Speed, burst and window all keep the values they had before the call.
    EXPECT_EQ(h.skarn->moveSpeed, 10);
    EXPECT_TRUE(h.skarn->canBeQuick);
    EXPECT_FALSE(h.skarn->attacking);
    EXPECT_FALSE(h.obj("Hero/HeadArea").getComponent<engine::physics::BoxCollider>()->enabled());
}

TEST(Hero, StartsAtTheStoredCheckpoint) {
    Hero h;
    // Stored before load(), because the hero takes his place from the store when the scene starts.
    h.w().store().setFloat("X", 7.5f);
    h.w().store().setFloat("Y", 3);
    h.load();
    h.frames(1);
    // After a single frame he has hardly begun to fall, so y gets a wider tolerance than x.
    // start() would wait for the landing and lose the stored height.
    EXPECT_NEAR(h.obj("Hero").transform().position().x, 7.5f, 1e-4);
    EXPECT_NEAR(h.obj("Hero").transform().position().y, 3, 0.05);
}

TEST(Hero, RidesAMovingPlatformAndIsReleasedWhenHeJumpsOff) {
    Hero h;
    h.start();
    engine::GameObject& hero = h.obj("Hero");
    engine::GameObject& platform = h.w().createObject("Lift");
    platform.tag = "Platform";
    platform.transform().setPosition({0, 3});
    auto* lift = platform.addComponent<Body>();
    // A kinematic body moves by its velocity alone, so neither gravity nor the hero's weight
    // changes the lift's path.
    lift->setType(engine::physics::BodyType::Kinematic);
    platform.addComponent<engine::physics::BoxCollider>()->setSize({4, 0.5f});
    lift->setVelocity({2, 0});
    // The hero starts above it and falls on it.
    hero.transform().setPosition({0, 5});
    // Riding works by parenting: on contact the hero becomes a child of the platform and is
    // carried by its transform.
    ASSERT_TRUE(h.runUntil([&] { return hero.transform().parent() == &platform.transform(); }, 100));
    // Lets the landing settle before the two positions are noted.
    h.frames(10);
    float lx = platform.transform().position().x, hx = hero.transform().position().x;
    h.frames(25);
    // 25 frames are 0.5 s, at 2 units/s one unit; the hero must have covered the same way without
    // running.
    EXPECT_NEAR(platform.transform().position().x - lx, 1, 0.05);
    EXPECT_NEAR(hero.transform().position().x - hx, 1, 0.1);

    h.tapButton("Jump");
    ASSERT_TRUE(h.runUntil([&] { return hero.transform().parent() == nullptr; }, 50));
    EXPECT_FALSE(h.skarn->isOnTheGround());
}

TEST(Hero, InTheFlyingBossSceneHeSinksAndClimbsForOneSecondPerPress) {
    Hero h;
    // start() would load the default scene and wait for a landing, so the scene is loaded by hand
    // and the two pointers are filled in here.
    h.load("(9) === Scene3 (BOSS_fly)");
    h.skarn = h.obj("Hero").getComponent<Skarn>();
    h.body = h.obj("Hero").getComponent<Body>();
    h.frames(1);
    h.obj("Hero").transform().setPosition({0, 5, 0});  // off the ground: the start marker stands on it
    h.frames(2);
    auto* gun = h.obj("Hero/Gun").getComponent<bramko::FireScript2D>();
    // The scene changes the hero and his gun at the start: these values, the wide collider, the
    // halved scale and the aeroplane's controller all belong to flying.
    EXPECT_FLOAT_EQ(gun->fireRate, 0.2f);
    EXPECT_FLOAT_EQ(gun->destroy_time, 0.5f);
    EXPECT_FLOAT_EQ(h.body->gravityScale(), 0.1f);
    EXPECT_EQ(h.obj("Hero").getComponent<engine::physics::BoxCollider>()->size(), (engine::Vec2{6, 4}));
    EXPECT_EQ(h.obj("Hero").transform().localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(h.skarn->animator()->hasParameter("up"));  // the aeroplane's controller

    // He sinks at a steady 4 units/s and does not speed up as in a free fall.
    EXPECT_NEAR(h.body->velocity().y, -4, 0.05);
    h.tapButton("Jump");  // the button does nothing here
    h.frames(1);
    EXPECT_NEAR(h.body->velocity().y, -4, 0.05);

    h.skarn->_JumpAndroid();
    double t0 = h.now();
    EXPECT_TRUE(h.skarn->isClimbing());
    h.frames(2);
    EXPECT_NEAR(h.body->velocity().y, 4, 0.05);
    EXPECT_TRUE(h.flag("up"));
    // Comes 0.04 s into the climb. Had it started the second anew, the climb would end 0.04 s
    // late, which the tolerance of 0.025 s below would catch.
    h.skarn->_JumpAndroid();  // ignored during the climb
    ASSERT_TRUE(h.runUntil([&] { return !h.skarn->isClimbing(); }));
    EXPECT_NEAR(h.now() - t0, 1, 0.025);
    h.frames(2);
    EXPECT_NEAR(h.body->velocity().y, -4, 0.05);
    EXPECT_TRUE(h.flag("down"));

    h.skarn->_Move(-1);
    h.frames(1);
    // On foot, turning left makes the x scale negative; here it stays at 0.5.
    EXPECT_EQ(h.obj("Hero").transform().localScale().x, 0.5f);  // facing leaves the flying scale alone
}

TEST(Hero, CanvasesOnTheHeroStayInTheSceneInsteadOfFollowingHim) {
    Hero h;
    h.load();
    // Added before the hero's first frame, since the canvases are taken off him when he starts.
    engine::GameObject& bar = h.w().createObject("HeroBar", &h.obj("Hero").transform());
    bar.transform().setLocalPosition({0, 2, 0});
    h.w().addComponent(bar, "Canvas");
    engine::Vec3 before = bar.transform().position();
    h.frames(1);
    EXPECT_EQ(bar.transform().parent(), nullptr);
    // Being detached must not move the canvas: its place in the world stays the same although its
    // parent is gone.
    EXPECT_EQ(bar.transform().position(), before);
    // The hero falls to the ground in these frames, and a canvas still tied to him would move
    // along.
    h.frames(20);
    EXPECT_EQ(bar.transform().position(), before);
}

TEST(Hero, OperationsBoundByNameReachTheComponents) {
    // On-screen controls and animation events call these by name with the arguments their data gives.
    Hero h;
    h.start();
    auto* gun = h.obj("Hero/Gun").getComponent<bramko::FireScript2D>();
    auto* hp = h.obj("Hero").getComponent<bramko::SkarnHP>();
    engine::World& w = h.w();
    EXPECT_TRUE(w.callOperation(*h.skarn, "_Move", 1));  // an int from data is taken as a float
    EXPECT_EQ(h.skarn->dirX, 10);
    EXPECT_TRUE(w.callOperation(*h.skarn, "_Move", 0.5f));
    // A fractional argument scales the speed: 0.5 * 10.
    EXPECT_EQ(h.skarn->dirX, 5);
    // Called before the jump, because in the air the head-butt does nothing.
    EXPECT_TRUE(w.callOperation(*h.skarn, "_Head"));
    EXPECT_TRUE(h.skarn->attacking);
    EXPECT_TRUE(w.callOperation(*h.skarn, "_JumpAndroid"));
    EXPECT_FALSE(h.skarn->isDoubleJumpAllowed());
    // Only that the names are bound and take no argument is checked here, not what the calls do.
    for (const char* op : {"Jump", "DieAudio", "SetSpeedToDefault"})
        EXPECT_TRUE(w.callOperation(*h.skarn, op)) << op;
    EXPECT_TRUE(w.callOperation(*gun, "FireAnim"));
    EXPECT_TRUE(gun->fire1);
    EXPECT_TRUE(w.callOperation(*gun, "NotFireAnim"));
    EXPECT_FALSE(gun->fire1);
    EXPECT_TRUE(w.callOperation(*gun, "_FireAndroid", true));
    // The same value a direct call leaves behind, so the bool has reached the gun.
    EXPECT_EQ(gun->curTimeout(), 10);
    // Opens the window by itself, with no death needed: the hit points are still 8 at the end.
    EXPECT_TRUE(w.callOperation(*hp, "_Restart_Window"));
    EXPECT_TRUE(h.obj("Canvas/Restart").activeSelf());
    EXPECT_TRUE(w.callOperation(*hp, "_Hp"));
    EXPECT_EQ(hp->hp, 8);
}
