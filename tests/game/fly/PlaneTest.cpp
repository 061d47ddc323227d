// The aeroplane: flown by both axes and kept inside the view at every edge, started at the level start
// or ahead of a checkpoint with the marked objects put back, its blinking immunity, the hardcore and
// immortal switches, death with the restart window shown later, and the finish stopping the backgrounds.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/player/Plane.h"
#include "game/player/PlaneHP.h"
#include "game/world/ScrollingScript.h"
#include "tests/game/fly/FlyFixture.h"

using engine::Vec3;

namespace {

struct Flight : flytest::Fly {
    bramko::PlaneHP* hp = nullptr;
    bramko::Plane* plane = nullptr;
    /// Loads the level with the camera at camX (where a restart's camera would follow the craft).
    void start(float camX = 0) {
        load("(10) FlyLevel");
        obj("Main Camera").transform().setPosition({camX, 0, -10});
        frames(1);
        hp = obj("Player").getComponent<bramko::PlaneHP>();
        plane = obj("Player").getComponent<bramko::Plane>();
    }
    void axis(const char* name, float v) {
        std::string error;
        ASSERT_TRUE(input().feedScripted("axis", {{"axis", name}, {"value", v}}, "test", error)) << error;
    }
    engine::Vec2 velocity() { return obj("Player").getComponent<engine::physics::Body>()->velocity(); }
    /// One-shot sounds playing now.
    int sounds() {
        int n = 0;
        for (engine::GameObject* o : world->allObjects())
            n += o->name == "MyAudioPlayer" && !o->destroyPending();
        return n;
    }
    void hit(int damage) { world->sendMessage(obj("Player"), "MakeDamage", damage); }
    void waitImmunityOut() {
        ASSERT_TRUE(runUntil([&] { return hp->immune >= bramko::PlaneHP::kImmuneFor; }, 400));
    }
    float fill() { return obj("HUD/Bar").getComponent<engine::ui::Image>()->fillAmount(); }
    float spriteAlpha() { return alpha("Player"); }
};

// 5 x 1600 / 900: the half width of the fixture camera's view; the half height is 5.
constexpr float kHalfW = 5.0f * 16 / 9, kHalfH = 5;

}  // namespace

TEST(Plane, FliesWithBothAxesAtItsSpeed) {
    Flight f;
    f.start();
    f.axis("Horizontal", 0.5f);
    f.axis("Vertical", -1);
    f.frames(3);
    EXPECT_NEAR(f.plane->movement().x, 5, 1e-4);
    EXPECT_NEAR(f.plane->movement().y, -10, 1e-4);
    EXPECT_NEAR(f.velocity().x, 5, 1e-4);
    EXPECT_NEAR(f.velocity().y, -10, 1e-4);
}

// Pushed against each edge of the view it stays on that edge, its body still asked for the input velocity.
TEST(Plane, StaysOnTheEdgeOfTheViewItIsPushedAgainst) {
    struct Case {
        const char* axis;
        float value;
        float x, y;  // where it ends, or NAN when that coordinate is free
    } cases[] = {
        {"Vertical", 1, NAN, kHalfH},
        {"Vertical", -1, NAN, -kHalfH},
        {"Horizontal", 1, kHalfW, NAN},
        {"Horizontal", -1, -kHalfW, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.value);
        Flight f;
        f.start();
        f.axis(c.axis, c.value);
        f.frames(120);
        Vec3 p = f.pos("Player");
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(p.x, c.x, 1e-3);
        }
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(p.y, c.y, 1e-3);
        }
        engine::Vec2 v = f.velocity();
        EXPECT_NEAR(std::string(c.axis) == "Vertical" ? v.y : v.x, c.value * 10, 1e-4);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

TEST(Plane, WithNoCheckpointStartsAtTheLevelStart) {
    Flight f;
    f.start();
    EXPECT_EQ(f.pos("Player"), (Vec3{0, 0, 0}));
    EXPECT_EQ(f.pos("Deregabel"), (Vec3{12, 3, 0}));
}

// The stored text is read back whichever decimal separator wrote it.
TEST(Plane, AfterACheckpointStartsSevenAheadAndPutsTheMarkedObjectsBack) {
    struct Case {
        const char *d, *o, *g;
        Vec3 dAt, oAt, gAt;
    } cases[] = {
        {"263.4446=26.54842",
         "-3.5=1.25",
         "40=-7",
         {263.4446f, 26.54842f, 0},
         {-3.5f, 1.25f, 0},
         {40, -7, 0}},
        {"263,4446=26,54842",
         "-3,5=1,25",
         "41=-6",
         {263.4446f, 26.54842f, 0},
         {-3.5f, 1.25f, 0},
         {41, -6, 0}},
        // A checkpoint of another level: no "D" and friends, the objects stay where the scene has them.
        {nullptr, nullptr, nullptr, {12, 3, 0}, {-1.5f, 2.25f, 0}, {40, -7, 0}},
        // Text that is not two numbers leaves its object alone.
        {"12", "a=b", "", {12, 3, 0}, {-1.5f, 2.25f, 0}, {40, -7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d ? c.d : "(none)");
        Flight f;
        f.store().setFloat("X", 1);
        f.store().setFloat("Y", 2);
        if (c.d) {
            f.store().setString("D", c.d);
            f.store().setString("O", c.o);
            f.store().setString("G", c.g);
        }
        f.start();
        // The view is only 10 units high around the camera at y 0: y 2 is inside it.
        EXPECT_NEAR(f.pos("Player").x, std::min(8.0f, kHalfW), 1e-3);
        EXPECT_NEAR(f.pos("Player").y, 2, 1e-3);
        EXPECT_NEAR(f.pos("Deregabel").x, c.dAt.x, 1e-3);
        EXPECT_NEAR(f.pos("Deregabel").y, c.dAt.y, 1e-3);
        EXPECT_NEAR(f.pos("Clouds").x, c.oAt.x, 1e-3);
        EXPECT_NEAR(f.pos("Clouds").y, c.oAt.y, 1e-3);
        EXPECT_NEAR(f.pos("FlyGround").x, c.gAt.x, 1e-3);
        EXPECT_NEAR(f.pos("FlyGround").y, c.gAt.y, 1e-3);
    }
}

TEST(PlaneHP, TheBarLeavesTheAeroplaneAndStartsFull) {
    Flight f;
    f.start();
    EXPECT_EQ(f.obj("HUD").transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(f.fill(), 1);
    EXPECT_FLOAT_EQ(f.hp->maxHitPoints(), 10);
}

// Far from the start marker (a checkpoint restart) the first 3 s ignore hits; after them a hit counts.
TEST(PlaneHP, ARestartFarFromTheStartIgnoresHitsForThreeSeconds) {
    Flight f;
    f.store().setFloat("X", 100);
    f.start(107);
    ASSERT_TRUE(f.runUntil([&] { return f.hp->immune > 2.9f; }, 400));
    f.hit(3);
    EXPECT_EQ(f.hp->hp, 10);
    EXPECT_EQ(f.sounds(), 0);
    f.frames(10);
    f.hit(3);
    EXPECT_EQ(f.hp->hp, 7);
    EXPECT_NEAR(f.fill(), 0.7f, 1e-5);
}

TEST(PlaneHP, StartingNearTheStartMarkerShortensTheImmunityToHalfASecond) {
    Flight f;
    f.start();
    ASSERT_TRUE(f.runUntil([&] { return f.hp->immune > 0.45f; }, 100));
    f.hit(1);
    EXPECT_EQ(f.hp->hp, 10) << "still immune at 0.45 s";
    f.frames(5);
    EXPECT_GT(f.hp->immune, bramko::PlaneHP::kImmuneFor);
    f.hit(1);
    EXPECT_EQ(f.hp->hp, 9);
}

TEST(PlaneHP, BlinksWhileImmuneAndIsOpaqueAfter) {
    Flight f;
    f.store().setFloat("X", 100);
    f.start(107);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        f.frames(10);  // 0.2 s
        seen.push_back(f.spriteAlpha());
    }
    int changes = 0;
    for (size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
    EXPECT_GE(changes, 4) << "it blinks at 2.5 Hz";
    for (float a : seen) EXPECT_TRUE(a == 1 || std::abs(a - 50.0f / 255) < 1e-4) << a;
    f.waitImmunityOut();
    f.frames(20);
    EXPECT_FLOAT_EQ(f.spriteAlpha(), 1);
    f.frames(10);
    EXPECT_FLOAT_EQ(f.spriteAlpha(), 1);
}

TEST(PlaneHP, HardcoreAndImmortalChangeWhatAHitCosts) {
    struct Case {
        int hardcore, immortal;
        int cost, sounds;
    } cases[] = {{0, 0, 1, 1}, {1, 0, 9, 2}, {0, 1, 0, 1}, {1, 1, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardcore " << c.hardcore << " immortal " << c.immortal);
        Flight f;
        f.store().setInt("Hardcore", c.hardcore);
        f.store().setInt("Immortal", c.immortal);
        f.store().setFloat("X", 100);  // far from the start: the full immunity, unless hardcore
        f.start(107);
        if (c.hardcore) {
            EXPECT_GE(f.hp->immune, bramko::PlaneHP::kImmuneFor) << "hardcore starts vulnerable";
        } else {
            f.waitImmunityOut();
        }
        int before = f.sounds();
        f.hit(1);
        EXPECT_EQ(f.hp->hp, 10 - c.cost);
        EXPECT_EQ(f.sounds() - before, c.sounds);
    }
}

TEST(PlaneHP, DeathFreezesTheCraftDropsTheGunStopsTheMusicAndShowsTheWindowLater) {
    Flight f;
    f.start();
    f.waitImmunityOut();
    auto* music = f.obj("Main Camera").getComponent<engine::audio::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    f.hit(10);
    EXPECT_TRUE(f.hp->dead());
    EXPECT_FALSE(f.obj("Player/Gun").activeSelf());
    EXPECT_FALSE(f.obj("Player").getComponent<engine::physics::Body>()->simulated());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(f.fill(), 0);
    f.frames(50);  // 1 s
    f.hit(10);     // a second fatal hit starts no second death
    f.frames(24);  // 1.48 s from the first
    EXPECT_FALSE(f.obj("Restart").activeSelf());
    f.frames(3);
    EXPECT_TRUE(f.obj("Restart").activeSelf());
    f.obj("Restart").setActive(false);
    f.frames(60);
    EXPECT_FALSE(f.obj("Restart").activeSelf()) << "the window is shown once";
    EXPECT_EQ(f.hp->hp, -10);
}

TEST(PlaneHP, APaperAddsItsHitPoints) {
    Flight f;
    f.start();
    f.waitImmunityOut();
    f.hit(6);
    f.world->sendMessage(f.obj("Player"), "Health", 4);
    EXPECT_EQ(f.hp->hp, 8);
    EXPECT_NEAR(f.fill(), 0.8f, 1e-5);
}

TEST(PlaneHP, NearTheFinishEveryScrollingBackgroundStopsAndTheCraftFliesOn) {
    Flight f;
    f.start();
    ASSERT_EQ(f.hp->scroling_scripts.size(), 2u);
    float back = f.pos("Back").x;
    f.frames(10);
    EXPECT_LT(f.pos("Back").x, back);
    f.obj("Finish").transform().setPosition({10.5f, 0, 0});
    f.frames(2);
    EXPECT_NE(f.obj("Back").getComponent<bramko::ScrollingScript>(), nullptr) << "10.5 units away: not yet";
    f.obj("Finish").transform().setPosition({9.9f, 0, 0});
    f.frames(2);
    EXPECT_EQ(f.obj("Back").getComponent<bramko::ScrollingScript>(), nullptr);
    EXPECT_EQ(f.obj("Back 2").getComponent<bramko::ScrollingScript>(), nullptr);
    back = f.pos("Back").x;
    f.axis("Horizontal", 1);
    f.frames(20);
    EXPECT_FLOAT_EQ(f.pos("Back").x, back);
    EXPECT_GT(f.pos("Player").x, 1);
}

// The on-screen stick (its centre 170 px from the left and from the bottom, 120 px to full deflection)
// sets both axes as a pad's stick would and lets go with the finger.
TEST(TouchStick, AThumbOnItFliesTheCraftByHowFarFromTheCentreItIs) {
    struct Case {
        float dx, dy;  // px from the centre, y up
        float h, v;    // the axes it sets
    } cases[] = {
        {120, 0, 1, 0}, {0, 60, 0, 0.5f}, {-240, 0, -1, 0}, {90, -120, 0.6f, -0.8f}, {10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Flight f;
        f.start();
        auto touch = [&](const char* phase, float x, float y) {
            std::string error;
            ASSERT_TRUE(f.input().feedScripted(
                "touch", {{"touch", {{"id", 3}, {"phase", phase}, {"x", x}, {"y", y}}}}, "test", error))
                << error;
        };
        touch("began", 170, 170);
        f.frames(1);
        touch("moved", 170 + c.dx, 170 + c.dy);
        f.frames(2);
        EXPECT_NEAR(f.plane->movement().x, c.h * 10, 1e-3);
        EXPECT_NEAR(f.plane->movement().y, c.v * 10, 1e-3);
        auto* knob = f.obj("Canvas/Stick/Knob").getComponent<engine::ui::UiRect>();
        EXPECT_NEAR(knob->anchoredPosition().x, c.h * 120, 1e-2);
        EXPECT_NEAR(knob->anchoredPosition().y, c.v * 120, 1e-2);
        touch("ended", 170 + c.dx, 170 + c.dy);
        f.frames(2);
        EXPECT_FLOAT_EQ(f.plane->movement().x, 0);
        EXPECT_FLOAT_EQ(f.plane->movement().y, 0);
    }
}
