// The scrolling backgrounds: drift, the camera drag, the decoration rule of the two levels around the
// flight, the endless strips and their seams, the swinging cloud, the cloud bank put back, and the
// parallax layer kept within one repeat of the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/ParallaxLayer.h"
#include "game/world/BackgroundMoveScript.h"
#include "game/world/Cloud.h"
#include "game/world/My_MovingClouds.h"
#include "game/world/Scroll.h"
#include "game/world/ScrollBackground.h"
#include "game/world/ScrollingScript.h"
#include "tests/game/fly/FlyFixture.h"

using engine::Vec3;

namespace {

constexpr float kDt = 0.02f;  // the fixture's frame

// Where a strip's repeating picture stands: its offset within one repeat.
float phase(float x, float period) { return x - std::floor(x / period) * period; }
// The shortest way from a to b around a loop of length period.
float around(float a, float b, float period) {
    float d = phase(b - a, period);
    return d > period / 2 ? d - period : d;
}

}  // namespace

TEST(ScrollingScript, DriftsAlongItsDirectionAtTheFirstSpeedOnBothAxes) {
    struct Case {
        engine::Vec2 speed, direction, perSecond;
    } cases[] = {{{2, 5}, {0, 1}, {0, 2}}, {{2, 2}, {-1, 0}, {-2, 0}}, {{3, 0}, {1, 1}, {3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.speed.x << "," << c.speed.y << " along " << c.direction.x << "," << c.direction.y);
        flytest::Fly f;
        f.load("Other");
        auto& o = f.thing("Mover", {1, 1, 0});
        auto* s = o.addComponent<bramko::ScrollingScript>();
        s->speed = c.speed;
        s->direction = c.direction;
        f.frames(1);  // the first frame moves it too
        Vec3 from = o.transform().position();
        f.frames(50);
        Vec3 to = o.transform().position();
        EXPECT_NEAR(to.x - from.x, c.perSecond.x, 1e-3);
        EXPECT_NEAR(to.y - from.y, c.perSecond.y, 1e-3);
    }
}

TEST(ScrollingScript, LinkedToTheCameraDragsTheMainCameraByTheSameAmount) {
    flytest::Fly f;
    f.load("Other");
    auto& o = f.thing("Mover", {0, 0, 0});
    auto* s = o.addComponent<bramko::ScrollingScript>();
    s->direction = {1, 0};
    s->isLinkedToCamera = true;
    Vec3 cam = f.pos("Main Camera");
    f.frames(50);
    EXPECT_NEAR(f.pos("Main Camera").x - cam.x, 2, 1e-3);
    EXPECT_NEAR(o.transform().position().x, 2, 1e-3);
    EXPECT_FLOAT_EQ(f.pos("Main Camera").z, -10);

    s->isLinkedToCamera = false;
    Vec3 before = f.pos("Main Camera");
    f.frames(10);
    EXPECT_FLOAT_EQ(f.pos("Main Camera").x, before.x);
}

// Each scene's line and which side of it shows; elsewhere the decorations keep their own colour (0.5).
TEST(ScrollingScript, DecorationsShowOnOneSideOfTheLineInTheTwoLevelsAroundTheFlight) {
    struct Case {
        const char* scene;
        float at90, at95, at229, at230;
    } cases[] = {
        {"(7) Scene2", 1, 0, 0, 0},
        {"(12) Scene2AfterFlyLoad", 0, 0, 0, 1},
        {"Other", 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        flytest::Fly f;
        f.load(c.scene);
        f.frames(1);
        EXPECT_FLOAT_EQ(f.alpha("Decor/At 90"), c.at90);
        EXPECT_FLOAT_EQ(f.alpha("Decor/At 95"), c.at95);
        EXPECT_FLOAT_EQ(f.alpha("Decor/At 229"), c.at229);
        EXPECT_FLOAT_EQ(f.alpha("Decor/At 230"), c.at230);
        EXPECT_FLOAT_EQ(f.alpha("Decor/Layer"), 0.5f) << "the last child is the layer, not a decoration";
        auto* s = f.obj("Decor").getComponent<bramko::ScrollingScript>();
        EXPECT_EQ(s->_clouds.size(), std::string(c.scene) == "Other" ? 0u : 4u);
    }
}

TEST(ScrollingScript, ADecorationThatCrossesTheLineChangesSideTheFrameItIsThere) {
    flytest::Fly f;
    f.load("(12) Scene2AfterFlyLoad");
    f.frames(1);
    auto& d = f.obj("Decor/At 229");
    EXPECT_FLOAT_EQ(f.alpha("Decor/At 229"), 0);
    d.transform().setPosition({230, 0, 0});
    f.frames(1);
    EXPECT_FLOAT_EQ(f.alpha("Decor/At 229"), 1);
    d.transform().setPosition({229.99f, 0, 0});
    f.frames(1);
    EXPECT_FLOAT_EQ(f.alpha("Decor/At 229"), 0);
}

TEST(Scroll, GivesItsBodyTheDriftOnceWithTheFirstSpeedOnBothAxes) {
    flytest::Fly f;
    f.load("Other");
    auto& o = f.thing("Blimp", {0, 0, 0});
    auto* body = o.addComponent<engine::physics::Body>();
    body->setType(engine::physics::BodyType::Kinematic);
    auto* s = o.addComponent<bramko::Scroll>();
    s->speed = {3, 9};
    s->direction = {-1, 0.5f};
    f.frames(1);
    EXPECT_NEAR(body->velocity().x, -3, 1e-5);
    EXPECT_NEAR(body->velocity().y, 1.5f, 1e-5);
    f.frames(50);
    EXPECT_NEAR(o.transform().position().x, -3, 0.1);
}

TEST(ScrollBackground, StartsAtItsPlaceAndMovesLeftAtFiveJumpingBack32) {
    flytest::Fly f;
    f.load("Other");
    auto& o = f.thing("Strip", {10, 2, 0});
    auto* s = o.addComponent<bramko::ScrollBackground>();
    f.frames(1);
    EXPECT_EQ(s->startPos, (engine::Vec2{10, 2}));
    // 1 s of game time at -5: 5 units left of the start, seen as 27 right of it.
    while (f.now() < 1 - 1e-6) f.frames(1);
    EXPECT_NEAR(o.transform().position().x, 10 + 27, 1e-3);
    EXPECT_FLOAT_EQ(o.transform().position().y, 2);
}

TEST(ScrollBackground, RepeatIsAlwaysWithinOneLoop) {
    struct Case {
        float t, length, expected;
    } cases[] = {{0, 32, 0}, {-5, 32, 27}, {33, 32, 1}, {-32, 32, 0}, {-1e-7f, 32, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        float r = bramko::repeatAlong(c.t, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4) << c.t << " in " << c.length;
        if (c.length > 0) {
            EXPECT_GE(r, 0);
            EXPECT_LT(r, c.length);
        }
    }
}

// At every speed the picture (repeating every 16 units) moves by exactly speed x frame time each frame,
// also across the frame where the strip jumps back: the jump is invisible.
TEST(EndlessStrips, ThePictureNeverJumpsAtTheSeamAtAnySpeed) {
    constexpr float kPicture = 16;
    for (float speed : {0.3f, 1.0f, 5.0f, 17.0f, 40.0f}) {
        SCOPED_TRACE(speed);
        flytest::Fly f;
        f.load("Other");
        auto& a = f.thing("Scroll", {0, 0, 0});
        a.addComponent<bramko::ScrollBackground>()->scrollSpeed = -speed;
        auto& b = f.thing("Move", {0, 4, 0});
        auto* m = b.addComponent<bramko::BackgroundMoveScript>();
        m->scrollSpeed = speed;
        m->scrollOffset = kPicture;
        f.frames(1);
        float lastA = a.transform().position().x, lastB = b.transform().position().x;
        int jumpsA = 0, jumpsB = 0;
        for (int i = 0; i < 400; ++i) {
            f.frames(1);
            float xa = a.transform().position().x, xb = b.transform().position().x;
            EXPECT_NEAR(around(lastA, xa, kPicture), -speed * kDt, 2e-3) << "frame " << i;
            EXPECT_NEAR(around(lastB, xb, kPicture), -speed * kDt, 2e-3) << "frame " << i;
            jumpsA += xa > lastA;
            jumpsB += xb > lastB;
            EXPECT_GE(m->newPos, 0);
            EXPECT_LT(m->newPos, kPicture);
            lastA = xa;
            lastB = xb;
        }
        // 8 s of travel: the strips did wrap, so the seams were crossed.
        EXPECT_GE(jumpsA, int(speed * 8 / 32));
        EXPECT_GE(jumpsB, int(speed * 8 / kPicture));
    }
}

TEST(EndlessStrips, AStripOnALayerMovesInItsParentsSpace) {
    flytest::Fly f;
    f.load("Other");
    auto& layer = f.thing("Layer", {100, 3, 0});
    auto& strip = f.thing("Strip", {100, 3, 0}, &layer.transform());
    auto* m = strip.addComponent<bramko::BackgroundMoveScript>();
    m->scrollOffset = 16;
    f.frames(1);
    layer.transform().setPosition({150, 3, 0});
    f.frames(1);
    EXPECT_NEAR(strip.transform().position().x, 150 + m->newPos, 1e-3);
}

TEST(Cloud, SwingsBetweenItsTurningPointsAtThreeUnitsPerSecond) {
    flytest::Fly f;
    f.load("Other");
    auto& o = f.thing("Cloud", {0, 5, 0});
    auto* c = o.addComponent<bramko::Cloud>();
    float lo = 1e9f, hi = -1e9f, last = 0;
    f.frames(1);
    last = o.transform().position().x;
    for (int i = 0; i < 600; ++i) {
        f.frames(1);
        float x = o.transform().position().x;
        EXPECT_NEAR(std::abs(x - last), 3 * kDt, 1e-4);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        last = x;
    }
    EXPECT_NEAR(lo, -4, 0.1);
    EXPECT_NEAR(hi, 4, 0.1);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5);
    (void)c;
}

TEST(My_MovingClouds, PutsTheBankBackWhenFarLeftAndOnceWhenThePlayerComesFar) {
    flytest::Fly f;
    f.load("(10) FlyLevel");
    auto& holder = f.thing("Clouds Holder", {400, 10, 0});
    auto& bank = f.thing("Bank", {0, 0, 0}, &holder.transform());
    bank.transform().setLocalPosition({-621, 0, 0});
    auto* mc = holder.addComponent<bramko::My_MovingClouds>();
    f.frames(1);  // the first check runs at once
    EXPECT_EQ(bank.transform().localPosition(), bramko::My_MovingClouds::kBack);
    EXPECT_FALSE(mc->one_time);

    bank.transform().setLocalPosition({-500, 0, 0});
    f.obj("Player").transform().setPosition({343, 0, 0});
    // The plane stays in the camera's view: the camera goes with it.
    f.obj("Main Camera").transform().setPosition({343, 0, -10});
    ASSERT_TRUE(f.runUntil([&] { return mc->one_time; }, 200));
    EXPECT_EQ(bank.transform().localPosition(), bramko::My_MovingClouds::kBack);
    bank.transform().setLocalPosition({-500, 0, 0});
    f.frames(200);  // 4 s: more checks, no second reset
    EXPECT_FLOAT_EQ(bank.transform().localPosition().x, -500);
    bank.transform().setLocalPosition({-620.5f, 0, 0});
    f.frames(160);
    EXPECT_EQ(bank.transform().localPosition(), bramko::My_MovingClouds::kBack);
}

// A layer with a loop stays within one repeat left of the camera and shows the same part of its
// picture as it would without the loop.
TEST(ParallaxLayer, ALoopKeepsTheLayerNearTheCameraShowingTheSamePicture) {
    constexpr float kLoop = 16;
    for (float factor : {0.0f, 0.3f, 0.6f}) {
        SCOPED_TRACE(factor);
        flytest::Fly f;
        f.load("Other");
        auto& o = f.thing("Layer", {5, 2, 0});
        auto* p = o.addComponent<engine::tilemap::ParallaxLayer>();
        p->factor = {factor, 1};
        p->loop = kLoop;
        f.frames(1);
        for (float camX : {0.0f, 7.5f, 40.0f, 333.3f, -90.0f}) {
            f.obj("Main Camera").transform().setPosition({camX, 0, -10});
            f.frames(1);
            float x = o.transform().position().x;
            float unlooped = 5 + (1 - factor) * camX;
            EXPECT_GE(x - camX, -kLoop - 1e-3);
            EXPECT_LT(x - camX, 1e-3);
            EXPECT_NEAR(around(unlooped, x, kLoop), 0, 2e-3) << camX;
            EXPECT_FLOAT_EQ(o.transform().position().y, 2);
        }
    }
}
