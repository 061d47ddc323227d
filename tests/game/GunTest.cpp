// The gun, its bullets and the fist.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/player/FireScript2D.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnAttack.h"
#include "game/player/SkarnHP.h"
#include "tests/game/GameWorld.h"

using bramko::FireScript2D;
using engine::physics::Body;
using gametest::Target;

namespace {

struct Gun : gametest::GameWorld {
    FireScript2D* gun = nullptr;
    // Called by each test in place of a constructor, because ASSERT_TRUE needs a function
    // returning void. A failed assertion leaves only start(), not the test that called it.
    void start() {
        load();
        gun = obj("Hero/Gun").getComponent<FireScript2D>();
        ASSERT_TRUE(runUntil([&] { return obj("Hero").getComponent<bramko::Skarn>()->isOnTheGround(); }));
    }
    int bullets() { return int(world->findAllWithTag("Bullet").size()); }
};

}  // namespace

TEST(Gun, TheFirstShotOfASceneWaitsForTheFireRateAndLaterOnesFireAtOnce) {
    Gun g;
    g.start();
    g.gun->fireRate = 0.2f;
    g.gun->_FireAndroid(true);
    EXPECT_EQ(g.bullets(), 0);
    EXPECT_FALSE(g.gun->fire1);
    // The refused call leaves the counter at 10, far above the fire rate of 0.2, which is why the
    // next call fires in the same frame.
    EXPECT_EQ(g.gun->curTimeout(), 10);
    g.gun->_FireAndroid(true);
    EXPECT_EQ(g.bullets(), 1);
    EXPECT_TRUE(g.gun->fire1);
    // The argument does not hold the shot back: false fires a bullet just as true does.
    g.gun->_FireAndroid(false);  // same frame: no spacing needed
    EXPECT_EQ(g.bullets(), 2);

    engine::GameObject* b = g.w().findWithTag("Bullet");
    // No frame has run since the shots, so the bullet must still be exactly at the muzzle.
    engine::Vec3 muzzle = g.obj("Hero/Gun/Muzzle").transform().position();
    EXPECT_NEAR(b->transform().position().x, muzzle.x, 1e-4);
    EXPECT_NEAR(b->getComponent<Body>()->velocity().x, 10, 1e-4);
}

TEST(Gun, FacingLeftShootsLeft) {
    Gun g;
    g.start();
    g.obj("Hero").getComponent<bramko::Skarn>()->_Move(-1);
    // The turn to the left shows only after a frame, so the shot has to wait for it.
    g.frames(1);
    g.gun->_FireAndroid(true);  // fireRate 0: one frame's time is enough
    engine::GameObject* b = g.w().findWithTag("Bullet");
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->getComponent<Body>()->velocity().x, -10, 1e-4);
    // The bullet itself is turned around, not just sent the other way.
    EXPECT_NEAR(b->transform().right().x, -1, 1e-4);
}

TEST(Gun, ABulletThatHitsNothingIsGoneAfterItsLife) {
    Gun g;
    g.start();
    g.gun->_FireAndroid(true);  // fireRate 0: one frame's time is enough
    ASSERT_EQ(g.bullets(), 1);
    // The two counts bracket the bullet's life: still there after 7 frames of 0.02 s, gone after
    // 9, so it ends between 0.14 and 0.18 s.
    g.frames(7);  // 0.14 s
    EXPECT_EQ(g.bullets(), 1);
    g.frames(2);  // 0.18 s
    EXPECT_EQ(g.bullets(), 0);
}

TEST(Gun, ABulletLeavingTheViewIsGone) {
    Gun g;
    g.start();
    // A life of 5 s outlasts the whole flight, so that only leaving the view can remove the
    // bullet.
    g.gun->destroy_time = 5;
    g.gun->_FireAndroid(true);
    engine::GameObject* b = g.w().findWithTag("Bullet");
    float right = engine::render::Camera::main(g.w())->viewRect().xMax();
    // Stops while the bullet is up to one unit inside the right edge, to show that it is still
    // alive there. From here on only the count is used, since the pointer is no good once the
    // bullet is destroyed.
    ASSERT_TRUE(g.runUntil([&] { return b->transform().position().x > right - 1; }, 200));
    EXPECT_EQ(g.bullets(), 1);
    g.frames(15);  // 0.3 s: 3 units further, wholly out of view
    EXPECT_EQ(g.bullets(), 0);
}

TEST(Gun, ABulletTouchingAnEnemyWithoutReceiverIsDestroyedWithoutError) {
    Gun g;
    g.start();
    g.gun->destroy_time = 5;
    engine::Vec3 muzzle = g.obj("Hero/Gun/Muzzle").transform().position();
    // The box's near side is 1.25 units from the muzzle, about 0.13 s at 10 units/s, and its
    // height of 3 keeps the bullet from passing over or under it.
    engine::GameObject& enemy = g.box("Crate", "Enemy", {muzzle.x + 1.5f, muzzle.y}, {0.5f, 3});
    // Must exist before the shot, so that an error logged during the hit is counted.
    gametest::ErrorCount errors;
    g.gun->_FireAndroid(true);  // fireRate 0: one frame's time is enough
    ASSERT_EQ(g.bullets(), 1);
    EXPECT_TRUE(g.runUntil([&] { return g.bullets() == 0; }, 20));
    EXPECT_EQ(errors.errors, 0);
    EXPECT_TRUE(enemy.activeSelf());
}

TEST(Gun, BulletsDamageWhatTheirKindHits) {
    // The resource bullet is a Bullet2D: "Enemy" and "Boss" take its damage, "Vorgan" none; layer 9 stops it.
    struct Case {
        const char* tag;
        int layer;
        int messages;
        bool bulletGone;
    };
    // Tag and layer count separately: an untagged box on layer 9 stops the bullet unhurt, "Vorgan"
    // on layer 0 lets it through, and an "Enemy" on layer 9 still gets one message, not two.
    const Case cases[] = {{"Enemy", 0, 1, true}, {"Boss", 0, 1, true},     {"Vorgan", 0, 0, false},
                          {"Enemy", 9, 1, true}, {"Untagged", 9, 0, true}, {"Untagged", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
        Gun g;
        g.start();
        // With a life of 5 s a missing bullet can only mean that the target stopped it.
        g.gun->destroy_time = 5;
        engine::Vec3 muzzle = g.obj("Hero/Gun/Muzzle").transform().position();
        engine::GameObject& t = g.box("Target", c.tag, {muzzle.x + 1.5f, muzzle.y}, {0.5f, 3});
        t.setLayer(c.layer);
        auto* target = t.addComponent<Target>();
        g.gun->_FireAndroid(true);
        // In 0.4 s the bullet covers 4 units, well past the target at 1.5, so the rows that expect
        // no hit have had their chance of one.
        g.frames(20);
        EXPECT_EQ(target->messages, c.messages);
        EXPECT_EQ(target->damage, c.messages);  // the resource bullet's damage is 1
        EXPECT_EQ(g.bullets() == 0, c.bulletGone);
    }
}

TEST(Gun, TheFistHitsEveryEnemyKindOnceAndLogsPunch) {
    for (const char* tag : {"Enemy", "Boss", "Vorgan"}) {
        SCOPED_TRACE(tag);
        Gun g;
        g.start();
        engine::Vec3 head = g.obj("Hero/HeadArea").transform().position();
        auto* target = g.box("Target", tag, {head.x + 0.5f, head.y}, {0.5f, 0.5f}).addComponent<Target>();
        // The punch line is only seen by the capture if the level lets Info lines through, so this
        // comes before the head-butt.
        engine::log::setLevel(engine::log::Level::Info);
        engine::log::Capture log;
        g.obj("Hero").getComponent<bramko::Skarn>()->_Head();
        g.frames(2);
        // Two frames of contact still give a single message, with a damage of 2.
        EXPECT_EQ(target->messages, 1);
        EXPECT_EQ(target->damage, 2);
        EXPECT_EQ(log.count("punch"), 1);
        EXPECT_NE(g.w().find("MyAudioPlayer"), nullptr);
    }
}

TEST(Gun, TheKeyboardHeadButtOpensItsAreaForAboutHalfItsLength) {
    Gun g;
    g.start();
    // Building it deferred leaves time to attach the controller and the trigger before
    // finishConstruction, after which the trigger is already switched off without a frame having
    // run.
    engine::GameObject& o = g.w().createObjectDeferred("Kicker", nullptr);
    auto* anim = static_cast<engine::anim::Animator*>(g.w().addComponent(o, "Animator"));
    std::string error;
    anim->setController(g.w().assets().load<engine::anim::AnimatorController>("Bramko", error));
    engine::GameObject& area = g.w().createObjectDeferred("Area", &o.transform());
    auto* trigger = static_cast<engine::physics::BoxCollider*>(g.w().addComponent(area, "BoxCollider"));
    auto* attack = o.addComponent<bramko::SkarnAttack>();
    attack->attackTrigger = trigger;
    g.w().finishConstruction(o);
    EXPECT_FALSE(trigger->enabled());

    g.setKey("Z", true);
    g.frames(1);
    g.setKey("Z", false);
    EXPECT_TRUE(attack->isAttacking());
    EXPECT_TRUE(trigger->enabled());
    EXPECT_TRUE(anim->getBool("attack"));
    EXPECT_TRUE(anim->getBool("jumpAttack"));
    g.frames(4);
    g.setKey("Z", true);  // pressed again while open: not restarted
    g.frames(1);
    g.setKey("Z", false);
    // Six frames have run since the first press: one with the key down, four after it and one with
    // the second press.
    int open = 6;
    // The bound of 50 ends the loop if the area never closes; the time check below then fails.
    while (attack->isAttacking() && open < 50) {
        g.frames(1);
        ++open;
    }
    // About 7 or 8 frames of 0.02 s. Had the second press, in the sixth frame, started the time
    // again, the total would be near 0.25 s and outside the tolerance.
    EXPECT_NEAR(open * 0.02, 0.15, 0.03);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(anim->getBool("attack"));
}
