// Bodies: the exact zero of a standing body, force and impulse, transform sync both ways, run-time
// changes, settings and bad input.

#include <cmath>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Builds small scenes of bodies and colliders, advances them in fixed steps of 0.02 s and checks
// what positions, velocities, support and settings read afterwards. State is set through an
// object's transform, its body or its collider, and the tests pin down which changes show at once
// and which are looked at after a step. Two tables run one scene over several rows: one asks when
// a body counts as standing, the other takes the support away in different ways. The behaviour
// below serves the standing test: in a physics step it overwrites the sideways speed and hands the
// vertical speed back as read.
class Walker : public Behaviour {
public:
    // Has to be set before the first step, because onPhysicsStep uses it without a null check.
    Body* body = nullptr;
    float speed = 2;
    void onPhysicsStep() override {
        // The vertical speed is written back unchanged, so a leftover from the contact would be
        // carried on and show up in the test's zero count.
        Vec2 v = body->velocity();
        body->setVelocity({speed, v.y});
    }
};

TEST_F(PhysicsTest, StandingBodyReadsExactlyZeroVertically) {
    GameObject& ground = object("Ground", {0, 0});
    // Sizes are full extents around the centre, so the ground's top is at y 0.5 and a unit box
    // rests with its centre at y 1. Both boxes start 0.2 above that.
    box(ground, {200, 1});
    GameObject& rest = object("Rest", {0, 1.2f});
    Body& restBody = body(rest, BodyType::Dynamic);
    box(rest, {1, 1});
    GameObject& walk = object("Walk", {-50, 1.2f});
    Body& walkBody = body(walk, BodyType::Dynamic);
    // Without this, friction at the feet could tip the walking box, and a tilted box would not
    // keep a steady footing.
    walkBody.setFreezeRotation(true);
    box(walk, {1, 1});
    auto* w = walk.addComponent<Walker>();
    w->body = &walkBody;

    // A drop of 0.2 takes about 0.2 s, or ten steps, so after fifteen both boxes have landed
    // before the counting starts.
    steps(15);
    int zeros = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The comparison is exact on purpose: a tiny leftover speed from the contact solver would
        // pass a tolerance but must fail here.
        EXPECT_EQ(restBody.velocity().y, 0.0f) << "step " << i;
        if (walkBody.velocity().y == 0.0f) ++zeros;
        EXPECT_TRUE(walkBody.isStanding());
    }
    EXPECT_EQ(zeros, 100);
    // 100 steps at speed 2 cover 4 units. With a tenth allowed for friction, x has to pass -46.4,
    // which shows that the zeros do not come from a box that is stuck.
    EXPECT_GT(walk.transform().position().x, -50 + 100 * 0.02f * 2 * 0.9f);  // it did walk

    // In the air nothing is snapped: a falling body reads its speed.
    walk.transform().setPosition({0, 20});
    steps(2);
    EXPECT_LT(walkBody.velocity().y, 0);
    EXPECT_FALSE(walkBody.isStanding());
}

// One row of the standing table: how the ground is made and placed, what drives the unit box at
// (0, 1), and whether that box should count as standing in the end.
struct StandCase {
    const char* name;
    bool groundFirst;          // the ground's collider is the older one
    bool groundTrigger;        // a trigger holds nothing up
    Vec2 gravityScaleAndPush;  // x: gravity scale; y: sideways speed written every step
    Vec2 groundAt, groundSize;
    bool standing;
};

class StandTable : public PhysicsTest, public ::testing::WithParamInterface<StandCase> {};

TEST_P(StandTable, StandingNeedsASolidContactBelow) {
    const StandCase& c = GetParam();
    // Kept as a lambda so that the ground can be made before or after the box. That swaps which
    // collider is the older one, and the answer must not depend on it.
    auto ground = [&] {
        GameObject& g = object("Ground", c.groundAt);
        box(g, c.groundSize, c.groundTrigger);
    };
    if (c.groundFirst) ground();
    GameObject& o = object("Box", {0, 1.0f});
    Body& b = body(o, BodyType::Dynamic);
    b.setGravityScale(c.gravityScaleAndPush.x);
    box(o, {1, 1});
    if (!c.groundFirst) ground();
    for (int i = 0; i < 30; ++i) {
        // A push of 0 means no write at all, so those rows leave the velocity to the simulation.
        // Otherwise x is renewed before the step, because hitting the wall would take it away.
        if (c.gravityScaleAndPush.y != 0) b.setVelocity({c.gravityScaleAndPush.y, b.velocity().y});
        steps(1);
    }
    EXPECT_EQ(b.isStanding(), c.standing);
}

// The box spans y 0.5 to 1.5. The plain floors end at 0.5 and touch it from below; the trigger
// floor spans 0 to 1 and overlaps it, with gravity off so that it stays inside. The wall's face is
// at x 1 and the box's side at 0.5, a gap closed at speed 2 in about 13 of the 30 steps. The
// ceiling starts at 1.5, and reversed gravity presses the box up against it.
const StandCase kStandCases[] = {
    {"OnOlderGround", true, false, {1, 0}, {0, 0}, {20, 1}, true},
    {"OnYoungerGround", false, false, {1, 0}, {0, 0}, {20, 1}, true},
    {"InATriggerFloor", true, true, {0, 0}, {0, 0.5f}, {20, 1}, false},
    {"AgainstAWallOnly", true, false, {0, 2}, {1.5f, 1}, {1, 10}, false},
    {"UnderACeiling", true, false, {-1, 0}, {0, 2}, {20, 1}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StandTable, ::testing::ValuesIn(kStandCases),
                         [](const auto& p) { return std::string(p.param.name); });

// However the contact that held a body up goes away, the body stops standing (and nothing reads the
// contact after Box2D has let it go).
struct SupportGone {
    const char* name;
    int how;  // 0 destroy the ground, 1 switch its collider off, 2 ignore the layers, 3 lift the body,
              // 4 the body not simulated and back
};

class SupportGoneTable : public PhysicsTest, public ::testing::WithParamInterface<SupportGone> {};

TEST_P(SupportGoneTable, StandingEnds) {
    GameObject& ground = object("Ground", {0, 0});
    // The box stays on layer 0, so case 2 can part exactly this pair by ignoring layers 0 and 8.
    ground.setLayer(8);
    BoxCollider& floor = box(ground, {20, 1});
    GameObject& o = object("Box", {0, 1.0f});
    Body& b = body(o, BodyType::Dynamic);
    box(o, {1, 1});
    steps(20);
    // The checks at the end would also pass for a box that never stood, so support has to be
    // proved first.
    ASSERT_TRUE(b.isStanding());
    switch (GetParam().how) {
        case 0: world->destroyImmediate(&ground); break;
        case 1: floor.setEnabled(false); break;
        case 2: phys().ignoreLayerCollision(0, 8); break;
        case 3: o.transform().setPosition({0, 10}); break;
        case 4:
            b.setSimulated(false);
            steps(1);
            // Support has to be gone while the body is still switched off, not just after it
            // returns.
            EXPECT_FALSE(b.isStanding());
            b.setSimulated(true);
            // The box is lifted before it is simulated again. Left in place it would land on the
            // same floor and rightly stand once more.
            o.transform().setPosition({0, 10});
            break;
    }
    steps(2);
    EXPECT_FALSE(b.isStanding());
    EXPECT_LT(b.velocity().y, 0);  // falling
}

const SupportGone kSupportGone[] = {
    {"GroundDestroyed", 0}, {"ColliderOff", 1}, {"LayersIgnored", 2}, {"Lifted", 3}, {"NotSimulated", 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, SupportGoneTable, ::testing::ValuesIn(kSupportGone),
                         [](const auto& p) { return std::string(p.param.name); });

// A force is held until the next step and spent there; an impulse changes the velocity inside the
// call. With gravity off, the first part shows the force alone.
TEST_F(PhysicsTest, ForceActsOverOneStepImpulseAtOnce) {
    GameObject& o = object("O", {0, 0});
    Body& b = body(o, BodyType::Dynamic);
    box(o, {1, 1});
    b.setGravityScale(0);
    b.addForce({0, 500});
    steps(1);
    EXPECT_NEAR(b.velocity().y, 10.0f, 1e-4f);  // 500 N × 0.02 s / 1 kg
    steps(1);
    EXPECT_NEAR(b.velocity().y, 10.0f, 1e-4f);  // and only for that step

    b.setGravityScale(1);
    b.setVelocity({0, 0});
    // With mass 2 the same force gives 500 × 0.02 / 2 = 5, while gravity takes off 9.81 × 0.02
    // whatever the mass, which leaves about 4.80.
    b.setMass(2);
    b.addForce({0, 500});
    steps(1);
    EXPECT_NEAR(b.velocity().y, 5.0f - 9.81f * 0.02f, 1e-4f);

    b.setVelocity({0, 0});
    b.addImpulse({3, 0});
    // 3 / 2 = 1.5, so the impulse is divided by the mass set above.
    EXPECT_NEAR(b.velocity().x, 1.5f, 1e-6f);  // at once, before any step
    EXPECT_FLOAT_EQ(b.mass(), 2);
}

TEST_F(PhysicsTest, TransformsAndBodiesFollowEachOther) {
    GameObject& o = object("O", {0, 10});
    Body& b = body(o, BodyType::Dynamic);
    box(o, {1, 1});
    steps(5);
    EXPECT_LT(o.transform().position().y, 10);  // steps write back
    // Compared exactly: the transform must hold the very position the body has, not a rounded or
    // delayed one.
    EXPECT_EQ(o.transform().position().xy(), b.position());

    o.transform().setPosition({7, 30});  // a write moves the body
    steps(1);
    EXPECT_NEAR(b.position().x, 7, 1e-5f);
    // The tolerance leaves room for falling during the step. After six steps of gravity the speed
    // is about 1.18, which is some 0.024 units per step.
    EXPECT_NEAR(b.position().y, 30, 0.1f);

    o.transform().setEulerAngles({0, 0, 90});
    steps(1);
    // Euler z and the body's angle are both in degrees, so 90 written on the transform is expected
    // back as 90.
    EXPECT_NEAR(b.angle(), 90, 0.5f);
}

TEST_F(PhysicsTest, ChildOnAPlatformRidesWithIt) {
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {100, 1});
    // The platform has no collider and no body. The hero is held up by the ground, so whatever
    // sideways motion it shows comes from being a child of the platform.
    GameObject& platform = object("Platform", {0, 0});
    GameObject& hero = object("Hero", {0, 1.01f});
    Body& hb = body(hero, BodyType::Dynamic);
    hb.setFreezeRotation(true);
    box(hero, {1, 1});
    steps(10);
    hero.transform().setParent(&platform.transform());
    for (int i = 1; i <= 20; ++i) {
        // The platform is moved by 0.05 before each step and ends at x 1. The hero was parented at
        // x 0 and must arrive there too, although its own body is simulated all the while.
        platform.transform().setPosition({0.05f * float(i), 0});
        steps(1);
    }
    EXPECT_NEAR(hb.position().x, 1.0f, 1e-3f);
    hero.transform().setParent(nullptr);
    // Were the hero still a child, this jump from 1 to -5 would drag it along to x -4.
    platform.transform().setPosition({-5, 0});
    steps(3);
    EXPECT_NEAR(hb.position().x, 1.0f, 1e-3f);  // released: stays
}

// A collider on a child object belongs to the nearest body above it, here the parent's. The test
// follows that link through a fall, a local move and the loss of the body.
TEST_F(PhysicsTest, ChildColliderFollowsItsParentsBody) {
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {100, 1});
    GameObject& parent = object("Parent", {0, 5});
    Body& b = body(parent, BodyType::Dynamic);
    b.setFreezeRotation(true);
    GameObject& foot = object("Foot", {0, 4}, &parent.transform());  // one below the parent
    BoxCollider& footBox = box(foot, {1, 1});
    EXPECT_EQ(footBox.attachedBody(), &b);
    // The foot has 3 units to fall, about 0.8 s, so 120 steps (2.4 s) leave plenty of time to
    // settle.
    steps(120);
    // The foot rests on the ground; the parent hangs one unit above it.
    EXPECT_NEAR(parent.transform().position().y, 2, 0.02f);
    // The y of the bounds is the lower edge, so it matches the ground's top at 0.5.
    EXPECT_NEAR(footBox.bounds().y, 0.5f, 0.02f);

    foot.transform().setLocalPosition({3, -1});  // moved within the body: shapes follow
    steps(1);
    // The x of the bounds is the left edge, so half the width is added to get the centre. With the
    // parent at x 0 and the foot at local x 3, that is 3.
    EXPECT_NEAR(footBox.bounds().x + footBox.bounds().width / 2, 3, 0.02f);

    // Without the body the collider is scenery where it stands.
    world->destroy(&b);
    steps(1);
    EXPECT_EQ(footBox.attachedBody(), nullptr);
    EXPECT_TRUE(footBox.inWorld());
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyJoinsIt) {
    // Deferred construction lets both components be added before the object goes live. The
    // collider comes first, when there is no body to find yet, and must still be joined to it once
    // construction finishes.
    GameObject& o = world->createObjectDeferred("O", nullptr);
    o.transform().setPosition({0, 5});
    o.addComponent<BoxCollider>();
    o.addComponent<Body>();
    world->finishConstruction(o);
    auto* c = o.getComponent<BoxCollider>();
    EXPECT_EQ(c->attachedBody(), o.getComponent<Body>());
    steps(5);
    EXPECT_LT(o.transform().position().y, 5);
}

TEST_F(PhysicsTest, MovePositionCarriesAKinematicBodyThereInOneStep) {
    GameObject& lift = object("Lift", {0, 0});
    Body& b = body(lift, BodyType::Kinematic);
    box(lift, {3, 0.5f});
    // The lift's top is at 0.25 and the rider's underside at 0.26, so five steps are enough for it
    // to settle.
    GameObject& rider = object("Rider", {0, 0.76f});
    body(rider, BodyType::Dynamic).setFreezeRotation(true);
    box(rider, {1, 1});
    steps(5);
    // Two units in one step of 0.02 s amount to a speed of 100 during that step. That speed must
    // be gone afterwards, or the lift would fly on.
    b.movePosition({0, 2});
    steps(1);
    EXPECT_NEAR(lift.transform().position().y, 2, 1e-4f);
    EXPECT_EQ(b.velocity(), Vec2(0, 0));           // the move is no lasting velocity
    EXPECT_GT(rider.transform().position().y, 2);  // pushed up, not left behind
}

TEST_F(PhysicsTest, BodyAddedLaterTakesTheChildCollidersAndGivesThemBack) {
    GameObject& parent = object("Parent", {0, 5});
    GameObject& child = object("Child", {1, 5}, &parent.transform());
    BoxCollider& c = box(child, {1, 1});
    EXPECT_EQ(c.attachedBody(), nullptr);  // scenery for now
    // The child's collider already exists as scenery. Adding the body has to move it over within
    // the call, as no step runs before the check.
    Body& b = body(parent, BodyType::Dynamic);
    EXPECT_EQ(c.attachedBody(), &b);
    steps(5);
    EXPECT_LT(child.transform().position().y, 5);  // falls with the body
    // Switching the parent off takes the child's collider out of the world too. Switching it on
    // again must find the same body, not leave the collider behind as scenery.
    parent.setActive(false);
    EXPECT_FALSE(c.inWorld());
    parent.setActive(true);
    EXPECT_EQ(c.attachedBody(), &b);
}

TEST_F(PhysicsTest, RunTimeChangesOfTypeSizeOffsetAndScale) {
    GameObject& brick = object("Brick", {0, 5});
    Body& b = body(brick, BodyType::Kinematic);
    BoxCollider& c = box(brick, {1, 1});
    steps(10);
    EXPECT_EQ(brick.transform().position().y, 5);  // kinematic holds still
    b.setType(BodyType::Dynamic);
    steps(10);
    EXPECT_LT(brick.transform().position().y, 5);
    // Box2D treats a kinematic body as having no mass, so the normal mass of 1 has to be in force
    // after the change of type.
    EXPECT_FLOAT_EQ(b.mass(), 1);

    GameObject& wall = object("Wall", {10, 0});
    BoxCollider& w = box(wall, {1, 1});
    w.setSize({2, 4});
    w.setOffset({1, 0});
    // Read without a step in between: size and offset must act at once. The scale change below is
    // given a step first.
    Rect r = w.bounds();
    EXPECT_NEAR(r.width, 2, 1e-4f);
    EXPECT_NEAR(r.height, 4, 1e-4f);
    EXPECT_NEAR(r.x, 10, 1e-4f);                 // centre at 11
    wall.transform().setLocalScale({-1, 1, 1});  // a flip mirrors the offset
    steps(1);
    // The offset turns from 1 to -1, so the centre moves from 11 to 9 and the left edge to 8. The
    // point at x 11.5 was inside before the flip and must be outside now.
    EXPECT_NEAR(w.bounds().x, 8, 1e-4f);
    EXPECT_TRUE(w.overlapPoint({8.5f, 1.5f}));
    EXPECT_FALSE(w.overlapPoint({11.5f, 0}));
    (void)c;
}

// The colliders on a body's own object follow that object's scale, whether it is set on the object
// or on a parent, while the body moves (a write-back each step) or rests.
TEST_F(PhysicsTest, BodysOwnColliderFollowsScaleSetOnItOrAParent) {
    // Both rounds make a holder, but it is the box's parent in the second one alone. The scale is
    // then set on whichever object the round is about.
    for (bool onParent : {false, true}) {
        GameObject& holder = object(onParent ? "Holder" : "Unused", {0, 0});
        GameObject& o = object("Box", {0, 10}, onParent ? &holder.transform() : nullptr);
        Body& b = body(o, BodyType::Dynamic);
        b.setGravityScale(0);
        b.setVelocity({1, 0});
        BoxCollider& c = box(o, {1, 1});
        steps(3);
        EXPECT_NEAR(c.bounds().width, 1, 1e-4f);
        (onParent ? holder : o).transform().setLocalScale({3, 2, 1});
        // The body's write-back to the transform in this step must not undo the new scale or hide
        // it from the collider.
        steps(1);
        EXPECT_NEAR(c.bounds().width, 3, 1e-3f) << (onParent ? "parent" : "own");
        EXPECT_NEAR(c.bounds().height, 2, 1e-3f) << (onParent ? "parent" : "own");
        steps(3);  // and it keeps that size while the body moves on
        EXPECT_NEAR(c.bounds().width, 3, 1e-3f) << (onParent ? "parent" : "own");
        // Seven steps at speed 1 cover 0.14 units, so this confirms that the body was moving while
        // the size was checked.
        EXPECT_GT(b.position().x, 0.05f);
        world->destroyImmediate(&o);
        world->destroyImmediate(&holder);
    }
}

TEST_F(PhysicsTest, CapsuleAndCircleShapes) {
    GameObject& cap = object("Cap", {0, 0});
    auto* k = cap.addComponent<CapsuleCollider>();
    k->setSize({1, 3});
    Rect r = k->bounds();
    EXPECT_NEAR(r.width, 1, 1e-3f);
    EXPECT_NEAR(r.height, 3, 1e-3f);
    EXPECT_TRUE(k->overlapPoint({0, 1.4f}));
    // A width of 1 gives caps of radius 0.5 centred at y 1 and -1. This point is about 0.64 from
    // the upper centre, so it is outside although it lies within the bounding rectangle.
    EXPECT_FALSE(k->overlapPoint({0.45f, 1.45f}));  // outside the round cap
    k->setDirection(CapsuleDirection::Horizontal);
    EXPECT_NEAR(k->bounds().width, 3, 1e-3f);

    GameObject& ball = object("Ball", {0, 10});
    auto* c = ball.addComponent<CircleCollider>();
    c->setRadius(2);
    EXPECT_NEAR(c->bounds().width, 4, 1e-3f);
}

TEST_F(PhysicsTest, BadInputIsRefusedAndNeverSpreads) {
    // Made before the first bad call, so that its messages are caught from the start.
    log::Capture logs;
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {100, 1});
    GameObject& a = object("A", {0, 1.1f});
    Body& ba = body(a, BodyType::Dynamic);
    box(a, {1, 1});
    GameObject& n = object("N", {0.5f, 2.2f});  // stacked on A, so a NaN would reach it through the contact
    Body& bn = body(n, BodyType::Dynamic);
    box(n, {1, 1});

    float nan = std::nanf("");
    float inf = INFINITY;
    bn.setVelocity({nan, 0});
    bn.addForce({0, inf});
    bn.addImpulse({nan, nan});
    bn.setAngularVelocity(nan);
    bn.setGravityScale(nan);
    bn.setMass(0);
    bn.setMass(-1);
    bn.movePosition({inf, 0});
    n.transform().setLocalPosition({nan, nan, 0});  // no raw write reaches a transform any more
    BoxCollider& bad = *n.getComponent<BoxCollider>();
    // Unlike NaN, sizes of zero or less are not turned down but raised to a small minimum. The NaN
    // call after it must leave that clamped size untouched, which the later check of 0.001 relies
    // on.
    bad.setSize({0, -1});
    bad.setSize({nan, 1});
    bad.setOffset({nan, 0});
    bad.setFriction(-1);
    phys().ignoreLayerCollision(40, 1);
    phys().ignoreLayerCollision(-1, 1);
    phys().setGravity({nan, 0});
    // Gives a bad value time to travel through the stacked contact from N to A, should one have
    // got in.
    steps(30);

    EXPECT_GE(logs.count("refused"), 10) << logs.text();
    EXPECT_TRUE(logs.contains("layers are 0..31"));
    EXPECT_TRUE(logs.contains("must be finite and above 0"));
    EXPECT_TRUE(logs.contains("not a finite number"));
    EXPECT_FLOAT_EQ(bad.size().x, 0.001f);  // zero and negative sizes are clamped
    EXPECT_TRUE(isFinite(ba.position()));
    EXPECT_TRUE(isFinite(ba.velocity()));
    EXPECT_TRUE(isFinite(bn.velocity()));
    EXPECT_FLOAT_EQ(bn.mass(), 1);
    EXPECT_EQ(phys().gravity(), Vec2(0, -9.81f));
    EXPECT_NEAR(a.transform().position().y, 1, 0.05f);
}

TEST_F(PhysicsTest, SettingsSectionDefinesLayersMatrixAndCasts) {
    log::Capture logs;
    // A layer's number is its place in the list: Hero is 8, Enemy 9 and Corpse 10. Corpse has a
    // list of the layers it collides with, while Hero and Enemy are named as a pair to ignore.
    // Entries may be numbers or names, and the unknown name and the zero iterations are there to
    // be reported.
    Json s = Json::parse(R"({
        "gravity": [0, -20],
        "layers": ["Default", "", "Ignore", "", "", "", "", "", "Hero", "Enemy", "Corpse"],
        "ignoreCastsLayer": "Ignore",
        "collide": {"Corpse": ["Default"]},
        "ignore": [["Hero", "Enemy"], [9, "Nope"]],
        "velocityIterations": 0
    })");
    phys().configure(s);
    EXPECT_EQ(phys().gravity(), Vec2(0, -20));
    EXPECT_EQ(phys().layerIndex("Enemy"), 9);
    // Bits 8 and 10 together make 256 + 1024 = 1280.
    EXPECT_EQ(phys().maskOf({"Hero", "Corpse"}), (1u << 8) | (1u << 10));
    EXPECT_FALSE(phys().layersCollide(8, 9));
    EXPECT_TRUE(phys().layersCollide(8, 8));
    EXPECT_TRUE(phys().layersCollide(10, 0));
    // Corpse lists just Default, so Hero is shut out, and the answer must be the same whichever
    // layer is asked first.
    EXPECT_FALSE(phys().layersCollide(10, 8));
    EXPECT_FALSE(phys().layersCollide(8, 10));
    // Ignore sits at place 2, so casts start with all bits set but that one.
    EXPECT_EQ(phys().defaultCastMask(), ~(1u << 2));
    EXPECT_TRUE(logs.contains("unknown layer 'Nope'"));
    EXPECT_TRUE(logs.contains("velocityIterations must be"));

    phys().configure(Json::object());  // no settings: everything collides
    EXPECT_TRUE(phys().layersCollide(8, 9));
    EXPECT_EQ(phys().gravity(), Vec2(0, -9.81f));
}

TEST_F(PhysicsTest, LongStallRunsABoundedNumberOfSteps) {
    GameObject& o = object("O", {0, 100});
    body(o, BodyType::Dynamic);
    box(o, {1, 1});
    std::uint64_t before = phys().stepCount();
    // Ten seconds would need 500 steps of 0.02 s. The frame stops at the limit instead, so that
    // one slow frame does not cause an even slower one.
    world->runFrame(10.0f);
    EXPECT_EQ(world->lastFrameSteps(), world->time().maxStepsPerFrame);
    EXPECT_EQ(phys().stepCount() - before, std::uint64_t(world->time().maxStepsPerFrame));
    world->time().timeScale = 0;
    world->runFrame(1.0f);
    // The count stays where it was: with time stopped no step runs, not even to catch up on what
    // the stall left over.
    EXPECT_EQ(phys().stepCount() - before, std::uint64_t(world->time().maxStepsPerFrame));
}

}  // namespace
}  // namespace physics_test
