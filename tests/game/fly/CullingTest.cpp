// The flying level's culling by distance, the frame-rate probe, and the helicopter's and the sky
// flyer's ends.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/HelicopterHP.h"
#include "game/world/My_FPS.h"
#include "game/world/My_Fly_Optimization.h"
#include "tests/game/fly/FlyFixture.h"

using engine::Vec3;

namespace {

// Checks the flying level's distance culling, a frame-rate measurement stored once, and what
// happens to two kinds of flyer after their health runs out. Both fixtures do their setup in
// start, which must run before a test uses their component pointers, as these are null until then.
// The culling tests move or destroy objects, step past the next timed pass and read which are
// active. The wreck tests send damage by message, then count sound objects and inspect bodies and
// colliders as time passes. Frames last 0.02 s, except in the frame-rate test, which passes its
// own length.
struct Culling : flytest::Fly {
    bramko::My_Fly_Optimization* opt = nullptr;
    /// Objects at these positions (the plane is at the origin), managed in this order.
    void start(std::initializer_list<std::pair<const char*, Vec3>> objects) {
        load("(10) FlyLevel");
        // This frame passes before the culling component exists, so the component's first frame is
        // the first one a test steps itself.
        frames(1);
        auto& host = world->createObject("Culling");
        opt = host.addComponent<bramko::My_Fly_Optimization>();
        for (const auto& [name, p] : objects) opt->gos.emplace_back(&thing(name, p));
    }
    bool alive(const char* name) { return world->findPath(name) != nullptr; }
    // Needs an object that still exists, since the result of findPath is used unchecked; for one
    // that may be destroyed, ask alive first.
    bool on(const char* name) { return world->findPath(name)->activeSelf(); }
};

}  // namespace

TEST(My_Fly_Optimization, EverythingStartsOffAndWhatIsNearerThanSeventyIsOnAfterTheFirstPass) {
    Culling c;
    c.start({{"Near", {69, 0, 0}}, {"Edge", {70, 0, 0}}, {"Diagonal", {45, 45, 30}}, {"Close", {3, 2, 0}}});
    for (auto& g : c.opt->gos) EXPECT_TRUE(g->activeSelf()) << "not yet managed";
    c.frames(1);  // its first frame switches them all off, then the first pass runs at once
    EXPECT_TRUE(c.on("Near"));
    // The limit is strict: 69 is near enough, exactly 70 is not.
    EXPECT_FALSE(c.on("Edge"));
    EXPECT_FALSE(c.on("Diagonal")) << "distance in 3D: about 63.6 in the plane, 70.4 with depth";
    EXPECT_TRUE(c.on("Close"));
}

TEST(My_Fly_Optimization, ObjectsFollowThePlayersDistanceAtTheNextPass) {
    Culling c;
    c.start({{"Ahead", {100, 0, 0}}});
    c.frames(1);
    EXPECT_FALSE(c.on("Ahead"));
    c.obj("Ahead").transform().setPosition({60, 0, 0});
    c.frames(50);  // 1 s: no pass yet
    EXPECT_FALSE(c.on("Ahead"));
    // 50 + 55 frames make 2.1 s. With no pass in the first second and one by now, 105 frames are
    // used below as long enough to reach another pass.
    c.frames(55);
    EXPECT_TRUE(c.on("Ahead"));
    c.obj("Ahead").transform().setPosition({90, 0, 0});
    c.frames(105);
    EXPECT_FALSE(c.on("Ahead"));
}

TEST(My_Fly_Optimization, FarLeftObjectsAreDestroyedAndThePassGoesOn) {
    Culling c;
    // All three are well within 70 units, so distance alone would keep them on; the cut lies on
    // the left, between x = -19 and x = -21. The doomed one comes first, so its removal is tested
    // with entries still to visit.
    c.start({{"Gone", {-21, 0, 0}}, {"Kept", {-19, 0, 0}}, {"After", {10, 0, 0}}});
    c.frames(2);
    EXPECT_FALSE(c.alive("Gone"));
    EXPECT_TRUE(c.alive("Kept"));
    EXPECT_TRUE(c.on("Kept"));
    EXPECT_TRUE(c.on("After")) << "the pass went on after the destroyed one";
    // The destroyed object's entry is taken out of the list as well, leaving no gap.
    EXPECT_EQ(c.opt->gos.size(), 2u);
}

TEST(My_Fly_Optimization, AnEntryDestroyedElsewhereEndsEveryPassThere) {
    Culling c;
    c.start({{"First", {10, 0, 0}}, {"Doomed", {20, 0, 0}}, {"Last", {30, 0, 0}}});
    c.frames(2);
    EXPECT_TRUE(c.on("Last"));
    c.world->destroy(&c.obj("Doomed"));
    // Both ends move to 100, beyond the limit, so each would be switched off by a pass that
    // reached it. The pass stops at the empty entry in the middle, so only the one before it
    // changes.
    c.obj("First").transform().setPosition({100, 0, 0});
    c.obj("Last").transform().setPosition({100, 0, 0});
    c.frames(105);
    EXPECT_FALSE(c.on("First"));
    EXPECT_TRUE(c.on("Last")) << "behind the gap: no longer managed";
}

TEST(My_FPS, StoresTheMeasuredRateOnceTwoSecondsIn) {
    for (float rate : {30.0f, 60.0f}) {
        SCOPED_TRACE(rate);
        flytest::Fly f;
        f.load("Other");
        auto* fps = f.world->createObject("FPS").addComponent<bramko::My_FPS>();
        // About 1.9 s of frames at the given rate: 57 at 30 a second, 114 at 60. The next loop
        // adds 0.2 s and so crosses the two-second mark.
        for (int i = 0; i < int(rate * 1.9f); ++i) f.world->runFrame(1 / rate);
        EXPECT_FALSE(f.store().hasKey("FPS"));
        for (int i = 0; i < int(rate * 0.2f); ++i) f.world->runFrame(1 / rate);
        ASSERT_TRUE(f.store().hasKey("FPS"));
        EXPECT_NEAR(f.store().getFloat("FPS"), rate, 1);
        // Removed so that a second write during the next three seconds would show up.
        f.store().deleteKey("FPS");
        for (int i = 0; i < int(rate * 3); ++i) f.world->runFrame(1 / rate);
        EXPECT_FALSE(f.store().hasKey("FPS")) << "once per scene load";
        EXPECT_NEAR(fps->fps, rate, 1);
    }
}

namespace {

struct Wreck : flytest::Fly {
    bramko::HelicopterHP* hp = nullptr;
    engine::GameObject* heli = nullptr;
    void start(bool helicopter) {
        load("Other");
        heli = &world->createObject("Heli");
        heli->transform().setPosition({0, 3, 0});
        heli->addComponent<engine::render::SpriteRenderer>();
        auto* anim = heli->addComponent<engine::anim::Animator>();
        std::string error;
        anim->setRuntimeController(world->assets().load<engine::anim::AnimatorController>("Heli", error));
        ASSERT_TRUE(anim->runtimeController()) << error;
        heli->addComponent<engine::physics::BoxCollider>();
        // A child with its own collider, to show that the fall changes the colliders below the
        // object too.
        auto& part = world->createObject("Rotor", &heli->transform());
        part.addComponent<engine::physics::BoxCollider>();
        hp = heli->addComponent<bramko::HelicopterHP>();
        // Chooses the ending: true gives a wreck that falls, false a flyer that is removed.
        hp->helicopter = helicopter;
        hp->hp = 3;
        hp->die = world->assets().load<engine::audio::AudioClip>("audio/short", error);
        frames(1);
    }
    void hit(int d) { world->sendMessage(*heli, "MakeDamage", d); }
    // A sound is counted by the "MyAudioPlayer" object that exists for it; those already waiting
    // for destruction are left out.
    int sounds() {
        int n = 0;
        for (engine::GameObject* o : world->allObjects())
            n += o->name == "MyAudioPlayer" && !o->destroyPending();
        return n;
    }
};

}  // namespace

TEST(HelicopterHP, ADeadHelicopterFallsThroughEverythingTwoSecondsLater) {
    Wreck w;
    w.start(true);
    w.hit(2);
    EXPECT_EQ(w.hp->hp, 1);
    EXPECT_EQ(w.sounds(), 0);
    // Health goes 3 - 2 - 1 = 0, so reaching exactly zero is enough to start the ending.
    w.hit(1);
    EXPECT_EQ(w.sounds(), 1);
    w.hit(1);  // a second sequence; it finds the body there
    EXPECT_EQ(w.sounds(), 2);
    EXPECT_EQ(w.heli->getComponent<engine::physics::Body>(), nullptr);
    w.frames(95);  // 1.9 s
    EXPECT_EQ(w.heli->getComponent<engine::physics::Body>(), nullptr);
    EXPECT_FALSE(w.heli->getComponent<engine::physics::BoxCollider>()->isTrigger());
    // 105 frames, or 2.1 s since the killing hit, so the two-second delay is over.
    w.frames(10);
    auto* body = w.heli->getComponent<engine::physics::Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->simulated());
    EXPECT_TRUE(body->autoMass());
    // As triggers, the colliders no longer stop against anything, which lets the new body fall
    // through the level.
    EXPECT_TRUE(w.heli->getComponent<engine::physics::BoxCollider>()->isTrigger());
    EXPECT_TRUE(w.obj("Heli/Rotor").getComponent<engine::physics::BoxCollider>()->isTrigger());
    float y = w.pos("Heli").y;
    w.frames(50);
    EXPECT_LT(w.pos("Heli").y, y - 1) << "it falls";
    // Two sequences were started by the two hits, yet there must be one body.
    EXPECT_EQ(w.heli->getComponents<engine::physics::Body>().size(), 1u);
}

TEST(HelicopterHP, ADeadFlyerVanishesAfterOneSecondSoundingOncePerHit) {
    Wreck w;
    w.start(false);
    // 5 is more than the health of 3, so overshooting zero kills as well.
    w.hit(5);
    EXPECT_EQ(w.sounds(), 1);
    w.hit(1);
    EXPECT_EQ(w.sounds(), 2);
    w.frames(49);  // 0.98 s from the killing hit
    EXPECT_NE(w.world->findPath("Heli"), nullptr);
    // 52 frames make 1.04 s, just past the one-second delay.
    w.frames(3);
    EXPECT_EQ(w.world->findPath("Heli"), nullptr);
}
