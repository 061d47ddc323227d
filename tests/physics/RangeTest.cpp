// Moving bodies far from every view rest and come back as they were; shots that leave go for good.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

struct Range : PhysicsTest {
    Rect view{0, 0, 20, 10};
    Range() {
        phys().configure(Json::parse(R"({"simulationMargin": 10})"));
        phys().setViewSource([this](std::vector<Rect>& out) { out.push_back(view); });
    }
};

TEST_F(Range, AFarBodyRestsWithItsVelocityAndContactsAndComesBackWhenAViewNears) {
    GameObject& ground = object("Ground", {60, -1});
    body(ground, BodyType::Static);
    box(ground, {10, 1});
    GameObject& o = object("Far", {60, 0.02f});
    Body& b = body(o, BodyType::Dynamic);
    b.setGravityScale(0);
    box(o, {1, 1});
    probe(o, "far");
    b.setVelocity({1, 0});
    steps(1);
    EXPECT_TRUE(b.resting());
    EXPECT_EQ(phys().restingBodies(), 1);  // the static ground never rests
    const Vec3 at = o.transform().position();
    steps(50);
    EXPECT_EQ(o.transform().position(), at);
    EXPECT_EQ(b.velocity(), Vec2(1, 0));

    view.x = 35;  // 5 units from its left edge to the body's range
    steps(1);
    EXPECT_FALSE(b.resting());
    steps(5);
    EXPECT_GT(o.transform().position().x, at.x);
    // Standing just outside the range again: the hysteresis keeps it simulated.
    view.x = 60 - 20 - 10 - 1;
    steps(1);
    EXPECT_FALSE(b.resting());
    view.x = -100;
    steps(1);
    EXPECT_TRUE(b.resting());
}

TEST_F(Range, RestingEndsContactsLikeLeavingTheSimulationAndANotSimulatedBodyStaysOut) {
    GameObject& floor = object("Floor", {60, -1});
    body(floor, BodyType::Static);
    box(floor, {10, 1});
    GameObject& o = object("Box", {60, 0});
    Body& b = body(o, BodyType::Dynamic);
    box(o, {1, 1});
    probe(o, "box");
    view.x = 40;  // in range while it lands
    steps(30);
    ASSERT_NE(std::find(log.begin(), log.end(), "box.CB:Floor"), log.end());
    log.clear();
    view.x = -100;
    steps(2);
    EXPECT_NE(std::find(log.begin(), log.end(), "box.CE:Floor"), log.end());

    b.setSimulated(false);
    view.x = 40;
    steps(2);
    EXPECT_FALSE(b.resting());
    EXPECT_FALSE(b.handle()->IsEnabled()) << "not simulated by choice stays out of the simulation";
    b.setSimulated(true);
    EXPECT_TRUE(b.handle()->IsEnabled());
}

TEST_F(Range, AShotThatLeavesTheRangeIsDestroyedAndNoViewOrNoMarginSimulatesEverything) {
    GameObject& shot = object("Shot", {25, 5});
    Body& s = body(shot, BodyType::Dynamic);
    s.setGravityScale(0);
    s.destroyOutOfRange = true;
    s.setVelocity({100, 0});
    box(shot, {0.2f, 0.2f}, true);
    steps(2);
    EXPECT_NE(world->find("Shot"), nullptr);
    steps(10);
    EXPECT_EQ(world->find("Shot"), nullptr);

    GameObject& far = object("Far", {500, 5});
    Body& b = body(far, BodyType::Dynamic);
    steps(1);
    EXPECT_TRUE(b.resting());
    phys().setViewSource([](std::vector<Rect>&) {});  // no camera
    steps(1);
    EXPECT_FALSE(b.resting());
    phys().setViewSource([this](std::vector<Rect>& out) { out.push_back(view); });
    phys().configure(Json::object());  // margin 0: off
    steps(1);
    EXPECT_FALSE(b.resting());
}

TEST_F(Range, TheMarginIsANumberOfUnitsZeroOrMore) {
    for (const char* bad : {R"({"simulationMargin": -1})", R"({"simulationMargin": "far"})"}) {
        log::Capture logs;
        phys().configure(Json::parse(bad));
        EXPECT_TRUE(logs.contains("simulationMargin")) << bad;
    }
}

}  // namespace
}  // namespace physics_test
