// Contact moments: which ones fire, in which order, on which objects; their end on disable, destroy
// and not simulated; and callbacks that tear things down.

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Puts probes on objects, moves the objects in and out of touch, and compares what the probes
// wrote to a shared log with an expected text. A line such as "o.CB:M" reads as the listener's
// label, C for collision or T for trigger, then B, S or E for begin, stay or end, and the name of
// the other object. Steps fill the log, so tests clear it between phases to look at one moment at
// a time. Later tests count the pairs the physics world keeps, which depends on who listens. In
// the values below, NoBody stands for a collider without a body.
enum Other { NoBody, StaticBody, KinematicBody, DynamicBody };

// One row of the contact table: a moving object, what it meets, and which kind of moments both
// sides should hear.
struct ContactCase {
    const char* name;
    BodyType mover;
    Other other;
    bool moverTrigger;
    bool otherTrigger;
    char kind;  // 'C' collision moments, 'T' trigger moments, '-' none
};

class ContactTable : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTable, BeginStayEndOnBothObjects) {
    const ContactCase& c = GetParam();
    // The other one is made first, so its collider is the older and its side hears first.
    GameObject& o = object("O", {0, 0});
    if (c.other != NoBody) {
        Body& b = body(o, c.other == StaticBody      ? BodyType::Static
                          : c.other == KinematicBody ? BodyType::Kinematic
                                                     : BodyType::Dynamic);
        // Gravity is off on both sides, so the test's own position writes decide when the two meet
        // and part.
        b.setGravityScale(0);
    }
    box(o, {1, 1}, c.otherTrigger);
    probe(o, "o");
    GameObject& m = object("M", {-5, 0});
    body(m, c.mover).setGravityScale(0);
    box(m, {1, 1}, c.moverTrigger);
    probe(m, "m");
    steps(2);
    // Five units apart nothing may be reported. A line here would spoil the texts compared below.
    ASSERT_TRUE(log.empty()) << joined();

    // Runs one step and returns just the lines of that step, because the log is emptied on the way
    // out.
    auto phase = [&] {
        steps(1);
        std::string s = joined();
        log.clear();
        return s;
    };
    // Half widths of 0.5 each make the boxes touch below a distance of 1. The overlap is kept
    // small so that solid bodies are hardly pushed apart and still touch in the stay phase.
    m.transform().setPosition({0.97f, 0});  // overlapping by 0.03
    std::string begin = phase();
    std::string stay = phase();
    m.transform().setPosition({-5, 0});
    std::string end = phase();
    std::string after = phase();

    if (c.kind == '-') {
        EXPECT_EQ(begin + stay + end, "");
    } else {
        // The letter is turned into a string first. Adding a char straight to a literal would move
        // the pointer instead of joining text. For 'C' the begin line becomes "o.CB:M m.CB:O".
        std::string k(1, c.kind);
        EXPECT_EQ(begin, "o." + k + "B:M m." + k + "B:O");
        EXPECT_EQ(stay, "o." + k + "S:M m." + k + "S:O");
        EXPECT_EQ(end, "o." + k + "E:M m." + k + "E:O");
    }
    // Checked for all rows: once the end has been told, the next step must be silent.
    EXPECT_EQ(after, "");
}

// Two solid colliders make contact when at least one side is dynamic. A trigger also reports
// between kinematic bodies and against scenery, as long as one side can move; a static body's
// trigger against scenery stays silent.
const ContactCase kContactCases[] = {
    {"DynamicSolidVsScenery", BodyType::Dynamic, NoBody, false, false, 'C'},
    {"DynamicSolidVsStatic", BodyType::Dynamic, StaticBody, false, false, 'C'},
    {"DynamicSolidVsKinematic", BodyType::Dynamic, KinematicBody, false, false, 'C'},
    {"DynamicSolidVsDynamic", BodyType::Dynamic, DynamicBody, false, false, 'C'},
    {"DynamicTriggerVsScenery", BodyType::Dynamic, NoBody, true, false, 'T'},
    {"DynamicVsSceneryTrigger", BodyType::Dynamic, NoBody, false, true, 'T'},
    {"DynamicVsKinematicTrigger", BodyType::Dynamic, KinematicBody, false, true, 'T'},
    {"DynamicTriggerVsDynamicTrigger", BodyType::Dynamic, DynamicBody, true, true, 'T'},
    {"KinematicSolidVsScenery", BodyType::Kinematic, NoBody, false, false, '-'},
    {"KinematicSolidVsKinematic", BodyType::Kinematic, KinematicBody, false, false, '-'},
    {"KinematicSolidVsDynamic", BodyType::Kinematic, DynamicBody, false, false, 'C'},
    {"KinematicTriggerVsScenery", BodyType::Kinematic, NoBody, true, false, 'T'},
    {"KinematicVsSceneryTrigger", BodyType::Kinematic, NoBody, false, true, 'T'},
    {"KinematicTriggerVsStatic", BodyType::Kinematic, StaticBody, true, false, 'T'},
    {"KinematicTriggerVsKinematic", BodyType::Kinematic, KinematicBody, true, false, 'T'},
    {"KinematicVsKinematicTrigger", BodyType::Kinematic, KinematicBody, false, true, 'T'},
    {"KinematicTriggerVsKinematicTrigger", BodyType::Kinematic, KinematicBody, true, true, 'T'},
    {"KinematicTriggerVsDynamic", BodyType::Kinematic, DynamicBody, true, false, 'T'},
    {"StaticBodyTriggerVsScenery", BodyType::Static, NoBody, true, false, '-'},
    {"StaticBodyVsKinematicTrigger", BodyType::Static, KinematicBody, false, true, 'T'},
};

INSTANTIATE_TEST_SUITE_P(Cases, ContactTable, ::testing::ValuesIn(kContactCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject& zone = object("Zone", {0, 0});
    box(zone, {2, 2}, true);
    GameObject& parent = object("Parent", {-10, 0});
    body(parent, BodyType::Kinematic);
    probe(parent, "parent");
    // The child sits 2 units to the right of its parent, so moving the parent to -2 puts the child
    // in the middle of the zone, which reaches from -1 to 1.
    GameObject& child = object("Child", {-8, 0}, &parent.transform());
    box(child, {1, 1});
    probe(child, "child");
    steps(1);
    parent.transform().setPosition({-2, 0});  // the child lands on the zone, the parent does not
    steps(1);
    // The collider's own object hears first, then the object that carries the body. The parent has
    // no collider, so its line can come from the child's alone.
    EXPECT_EQ(joined(), "child.TB:Zone parent.TB:Zone");
    log.clear();
    // Switching the collider off must end the contact on both objects, in the same order as the
    // begin.
    child.getComponent<BoxCollider>()->setEnabled(false);
    steps(1);
    EXPECT_EQ(joined(), "child.TE:Zone parent.TE:Zone");
}

// One way to end contacts, with the sorted begin and end lines that should be left once the stay
// lines are dropped.
struct Ending {
    const char* name;
    int how;  // 0 switch the collider off, 1 destroy the collider, 2 destroy the object, 3 not simulated
    const char* expected;
};

class EndTable : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndTable, EndsEveryContactOnce) {
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1});
    probe(ground, "g");
    GameObject& zone = object("Z", {0, 1});
    // The zone spans y 0 to 2 and the ground ends at 0.5, so the box at y 1 has a collision and a
    // trigger contact at the same time, and both must end.
    box(zone, {2, 2}, true);
    probe(zone, "z");
    GameObject& b = object("B", {0, 1.0f});
    Body& bd = body(b, BodyType::Dynamic);
    BoxCollider& col = box(b, {1, 1});
    probe(b, "b");
    steps(5);
    // Both contacts have to be running, or the ends expected below would have nothing to end.
    ASSERT_NE(joined().find("g.CB:B"), std::string::npos) << joined();
    ASSERT_NE(joined().find("z.TB:B"), std::string::npos) << joined();
    log.clear();

    switch (GetParam().how) {
        case 0: col.setEnabled(false); break;
        case 1: world->destroy(&col); break;
        case 2: world->destroy(&b); break;
        case 3: bd.setSimulated(false); break;
    }
    // The destroy calls are not immediate, so a few steps pass for them to take effect. The extra
    // steps would also bring out an end that is reported twice.
    steps(3);
    std::vector<std::string> lines = log;
    // How many stay lines come before the end depends on timing, so they are left out. Sorting
    // then makes the order irrelevant, but a doubled end would still be in the text and fail the
    // comparison.
    std::erase_if(lines, [](const std::string& l) { return l.find("S:") != std::string::npos; });
    std::sort(lines.begin(), lines.end());
    std::string got;
    for (auto& l : lines) got += (got.empty() ? "" : " ") + l;
    EXPECT_EQ(got, GetParam().expected);
}

// When the whole object is destroyed its probe goes with it, so only the ground and the zone
// report an end. In the other rows the box's probe lives on and hears both of its own.
const Ending kEndings[] = {
    {"SwitchedOff", 0, "b.CE:G b.TE:Z g.CE:B z.TE:B"},
    {"ColliderDestroyed", 1, "b.CE:G b.TE:Z g.CE:B z.TE:B"},
    {"ObjectDestroyed", 2, "g.CE:B z.TE:B"},
    {"NotSimulated", 3, "b.CE:G b.TE:Z g.CE:B z.TE:B"},
};

INSTANTIATE_TEST_SUITE_P(Ways, EndTable, ::testing::ValuesIn(kEndings),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ReshapingAndMovingAroundASleepingBodyKeepsItsContact) {
    GameObject& ground = object("G", {0, 0});
    BoxCollider& g = box(ground, {10, 1});
    GameObject& b = object("B", {0, 1.0f});
    Body& bd = body(b, BodyType::Dynamic);
    BoxCollider& c = box(b, {1, 1});
    probe(b, "b");
    steps(120);
    // The point of the test is a body at rest: an awake one would find its contacts again by
    // itself.
    ASSERT_FALSE(bd.isAwake());
    log.clear();
    c.setSize({1.2f, 1});
    c.setFriction(0.8f);
    steps(3);
    // The ground now spans x -4.5 to 5.5 and still lies under the box, so the touch never really
    // stops and no end may be reported.
    g.setOffset({0.5f, 0});
    steps(3);
    EXPECT_EQ(joined().find("CE"), std::string::npos) << joined();
    EXPECT_EQ(phys().touchingPairs(), 1);

    ground.transform().setPosition({0, -3});  // the floor drops away: the sleeper notices and falls
    steps(10);
    // Ten steps of free fall from y 1 drop the box by about 0.2, well past this limit. A body left
    // asleep would hang at 1.
    EXPECT_LT(b.transform().position().y, 0.9f);
}

TEST_F(PhysicsTest, BehaviourAddedDuringAContactHearsTheRest) {
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1});  // nothing listens on the ground yet
    GameObject& b = object("B", {0, 1.0f});
    body(b, BodyType::Dynamic);
    box(b, {1, 1});
    steps(3);
    EXPECT_TRUE(log.empty());
    probe(ground, "g");
    steps(1);
    // The touch began before the probe arrived, so it hears a stay and no begin made up for it.
    EXPECT_EQ(joined(), "g.CS:B");
    log.clear();
    world->destroy(ground.getComponent<Probe>());  // gone at the end of this frame
    steps(1);
    // The first probe may still have been heard in that step, so its lines are cleared before the
    // second one is tried.
    log.clear();
    // By now the ground has lost its listener once. A new one must pick up the same running
    // contact again.
    probe(ground, "h");
    steps(1);
    EXPECT_EQ(joined(), "h.CS:B");
}

TEST_F(PhysicsTest, TriggerSwitchedOnAroundASleeperFires) {
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1});
    GameObject& b = object("B", {0, 1.0f});
    Body& bd = body(b, BodyType::Dynamic);
    box(b, {1, 1});
    probe(b, "b");
    GameObject& zone = object("Zone", {0, 1});
    BoxCollider& z = box(zone, {3, 3}, true);
    // Switched off before the first step, so the box falls asleep without ever having met the
    // zone.
    z.setEnabled(false);
    steps(120);
    ASSERT_FALSE(bd.isAwake());
    log.clear();
    z.setEnabled(true);
    // One step must be enough for the begin, although the box is asleep and does not move.
    steps(1);
    EXPECT_NE(joined().find("b.TB:Zone"), std::string::npos) << joined();
}

TEST_F(PhysicsTest, NotSimulatedBodyKeepsItsStateAndComesBack) {
    GameObject& b = object("B", {0, 5});
    Body& bd = body(b, BodyType::Dynamic);
    box(b, {1, 1});
    steps(5);
    Vec2 v = bd.velocity();
    float y = b.transform().position().y;
    bd.setSimulated(false);
    steps(10);
    EXPECT_EQ(b.transform().position().y, y);  // no gravity while off
    // The speed is kept exactly, not reset, so the body goes on falling from where it was when it
    // is simulated again.
    EXPECT_EQ(bd.velocity(), v);
    bd.setSimulated(true);
    steps(1);
    EXPECT_LT(b.transform().position().y, y);
}

TEST_F(PhysicsTest, CallbacksMayDestroyTheirPartnerAndChangeBodies) {
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1});
    // With this flag set, the probe destroys the other object from inside the begin callback,
    // while the contact is still being reported.
    probe(ground, "g").destroyOtherOnBegin = true;
    GameObject& zone = object("Z", {3, 1});
    box(zone, {1, 1}, true);
    probe(zone, "z").destroyOtherOnBegin = true;
    // The Ref turns false once the object is destroyed, so it can be tested afterwards where a
    // plain reference could not be used.
    Ref<GameObject> a = &object("A", {0, 1.2f});
    body(*a, BodyType::Dynamic);
    box(*a, {1, 1});
    probe(*a, "a");
    // The box touches the ground's top at 0.5 and overlaps the zone from 0.5 to 1.5, so both
    // probes may want to destroy it. The second request must do no harm.
    Ref<GameObject> c = &object("C", {3, 1});  // inside the zone and on the ground at once
    body(*c, BodyType::Dynamic);
    box(*c, {1, 1});
    steps(20);
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    // The ground and the zone have no body, so nothing may be left once A and C are gone.
    EXPECT_EQ(phys().bodyCount(), 0);
    EXPECT_NE(joined().find("g.CB:A"), std::string::npos) << joined();
    steps(5);
    EXPECT_EQ(phys().touchingPairs(), 0);
}

TEST_F(PhysicsTest, CallbackMayDestroyItsOwnObjectAtOnce) {
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1});
    probe(ground, "g");
    GameObject& parent = object("Body", {0, 1.5f});
    // The foot carries the collider and its parent the body, so destroying the foot in a callback
    // takes the shape away but leaves a living body behind.
    Ref<GameObject> foot = &object("Foot", {0, 1}, &parent.transform());
    body(parent, BodyType::Dynamic);
    box(*foot, {1, 1});
    class SelfDestroyer : public Behaviour {
    public:
        void onCollisionBegin(const Contact&) override { world().destroyImmediate(&gameObject()); }
    };
    // The order of the two components matters: the destroyer is called first, and the probe after
    // it dies with the object before its turn.
    foot->addComponent<SelfDestroyer>();
    probe(*foot, "foot");  // after the destroyer: must not be reached through freed memory
    probe(parent, "body");
    steps(30);
    EXPECT_FALSE(foot);
    // The destroyer cut the begin short on its side; the end still reaches the body that lives on.
    EXPECT_EQ(joined(), "g.CB:Foot g.CE:Foot body.CE:G") << joined();
    // In 30 steps the body falls about 1.8 units from y 1.5, which takes it below 0.
    EXPECT_LT(parent.transform().position().y, 0);  // no collider left: it falls on
}

TEST_F(PhysicsTest, LayerSwitchBetweenEightAndNine) {
    GameObject& ground = object("Ground", {0, 0});
    ground.setLayer(9);
    box(ground, {10, 1});
    GameObject& b = object("Boss", {0, 1});
    b.setLayer(8);
    body(b, BodyType::Dynamic);
    box(b, {1, 1});
    probe(b, "boss");
    steps(10);
    EXPECT_NEAR(b.transform().position().y, 1, 0.02f);
    log.clear();

    phys().ignoreLayerCollision(8, 9, true);
    // Asked with the layers swapped: ignoring a pair has to hold in both directions.
    EXPECT_FALSE(phys().layersCollide(9, 8));
    steps(1);
    // The box was resting on the ground, so the change must also end a contact that already
    // exists, within one step.
    EXPECT_EQ(joined(), "boss.CE:Ground");
    steps(40);
    EXPECT_LT(b.transform().position().y, 0);  // fell through

    phys().ignoreLayerCollision(8, 9, false);
    // A fresh box on layer 8 shows that the pair collides again. It has 2 units to fall, about
    // 0.64 s or 32 of the 60 steps, and the ground reaches to x 5 beneath it.
    GameObject& second = object("Second", {3, 3});
    second.setLayer(8);
    body(second, BodyType::Dynamic);
    box(second, {1, 1});
    steps(60);
    EXPECT_NEAR(second.transform().position().y, 1, 0.02f);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefilters) {
    phys().ignoreLayerCollision(11, 0, true);
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {10, 1});
    GameObject& corpse = object("Corpse", {0, 1});
    body(corpse, BodyType::Dynamic);
    box(corpse, {1, 1});
    steps(10);
    // The box is already resting when its layer changes. The contact made under the old layer must
    // be looked at again, or it would go on holding the box up.
    corpse.setLayer(11);
    steps(40);
    EXPECT_LT(corpse.transform().position().y, 0);
}

// ---- who hears: pairs are kept only where a side hears contacts or is a trigger

// Overrides no contact moment: its object hears nothing.
class Quiet : public Behaviour {
public:
    void onPhysicsStep() override {}
};
// Hears through a base that overrides a moment.
class LoudBase : public Behaviour {
protected:
    void onCollisionEnd(const Contact&) override {}
};
// Overrides nothing itself, so it counts as a listener just through what it inherits.
class Loud : public LoudBase {};
// Overrides a moment but is not registered.
class Stranger : public Behaviour {
public:
    void onTriggerStay(const Contact&) override {}
};

// Checked at compile time, so that a change to how overrides are detected fails the build before a
// test runs.
static_assert(!overridesContactMoment<Quiet>());
static_assert(overridesContactMoment<Loud>());
static_assert(overridesContactMoment<Probe>());
static_assert(!overridesContactMoment<BoxCollider>());
static_assert(!overridesContactMoment<Body>());

// One row: what is added to the ground and to the box, whether the ground is a trigger, and how
// many pairs should be kept.
struct HearCase {
    const char* name;
    const char* onGround;  // "", "quiet", "loud", "stranger", "probe"
    const char* onBox;
    bool groundTrigger;
    int trackedPairs;
};

class HearTable : public PhysicsTest, public ::testing::WithParamInterface<HearCase> {
protected:
    // An empty name matches no line, so nothing is added. The probe takes its label from the
    // object it sits on.
    void add(GameObject& o, std::string_view what) {
        if (what == "quiet") o.addComponent<Quiet>();
        if (what == "loud") o.addComponent<Loud>();
        if (what == "stranger") o.addComponent<Stranger>();
        if (what == "probe") probe(o, o.name == "G" ? "g" : "b");
    }
};

TEST_P(HearTable, KeepsPairsWhereSomeoneHears) {
    // Stranger is left out here on purpose. Without an entry in the registry nothing says whether
    // it listens, so its row expects the pair to be kept.
    registry.add<Quiet>("Quiet", "tests");
    registry.add<Loud>("Loud", "tests");
    const HearCase& c = GetParam();
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1}, c.groundTrigger);
    add(ground, c.onGround);
    GameObject& b = object("B", {0, 1.0f});
    body(b, BodyType::Dynamic);
    box(b, {1, 1});
    add(b, c.onBox);
    steps(3);
    EXPECT_EQ(phys().touchingPairs(), c.trackedPairs);
}

// The box rests on the ground in the solid rows, so a count of 0 means that a real touch is not
// kept because nobody listens. A trigger's pair is kept even with no listener.
const HearCase kHearCases[] = {
    {"NobodyListens", "", "", false, 0},
    {"BehaviourThatOverridesNoMoment", "quiet", "quiet", false, 0},
    {"OverrideInABaseClass", "loud", "", false, 1},
    {"UnregisteredBehaviourMayHear", "", "stranger", false, 1},
    {"ProbeOnOneSide", "", "probe", false, 1},
    {"TriggerWithNobodyListening", "", "", true, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, HearTable, ::testing::ValuesIn(kHearCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, RegisteredTypesSayWhetherTheyHearContacts) {
    registry.add<Quiet>("Quiet", "tests");
    EXPECT_FALSE(registry.find<Quiet>()->hearsContacts);
    EXPECT_TRUE(registry.find<Probe>()->hearsContacts);
    EXPECT_FALSE(registry.find<BoxCollider>()->hearsContacts);
}

// A listener that arrives while its collider already touches something hears the contact stay and end
// (its begin went by before it was there), wherever it sits: on the collider's object, on the body's
// object above it, or on the partner.
struct LateCase {
    const char* name;
    const char* listenerOn;  // "child", "parent" or "ground"
    const char* expectStay;
    const char* expectEnd;
};

class LateListenerTable : public PhysicsTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateListenerTable, HearsStayThenEnd) {
    const LateCase& c = GetParam();
    GameObject& ground = object("G", {0, 0});
    box(ground, {10, 1});
    GameObject& parent = object("P", {0, 1.0f});
    body(parent, BodyType::Dynamic);
    GameObject& child = object("C", {0, 1.0f}, &parent.transform());
    box(child, {1, 1});
    steps(3);
    // The box rests on the ground, yet no pair is kept, because nobody listens. The probe added
    // next therefore has to bring the running contact back.
    ASSERT_EQ(phys().touchingPairs(), 0);
    std::string_view on = c.listenerOn;
    probe(on == "child" ? child : on == "parent" ? parent : ground, std::string(on));
    // Two steps give two stay lines. A begin among them would claim that the touch had just
    // started.
    steps(2);
    EXPECT_EQ(joined(), c.expectStay);
    EXPECT_EQ(phys().touchingPairs(), 1);
    log.clear();
    parent.transform().setPosition({0, 5});
    steps(1);
    EXPECT_EQ(joined(), c.expectEnd);
    log.clear();
    steps(2);
    EXPECT_EQ(joined(), "");
    parent.transform().setPosition({0, 1.0f});  // and a new touch begins as usual
    steps(1);
    // Just one object has a probe, so a new touch writes one line. A second line would mean that
    // the pair was taken up twice.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NE(joined().find("CB:"), std::string::npos) << joined();
}

const LateCase kLateCases[] = {
    {"OnTheCollidersObject", "child", "child.CS:G child.CS:G", "child.CE:G"},
    {"OnTheBodysObject", "parent", "parent.CS:G parent.CS:G", "parent.CE:G"},
    {"OnThePartner", "ground", "ground.CS:C ground.CS:C", "ground.CE:C"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LateListenerTable, ::testing::ValuesIn(kLateCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, TriggerSwitchedOffWithNobodyListeningLeavesNoPair) {
    GameObject& ground = object("G", {0, 0});
    BoxCollider& zone = box(ground, {10, 1}, true);
    GameObject& b = object("B", {0, 0.5f});
    // Without gravity the box stays half sunk into the trigger, so the overlap lasts through the
    // change below.
    body(b, BodyType::Dynamic).setGravityScale(0);
    box(b, {1, 1});
    steps(2);
    EXPECT_EQ(phys().touchingPairs(), 1);
    zone.setTrigger(false);  // a solid pair that nobody hears is not kept
    steps(2);
    EXPECT_EQ(phys().touchingPairs(), 0);
    probe(b, "b");  // and hearing it again picks it up where it stands
    steps(1);
    // The touch never ended while nobody listened, so the new probe hears a stay, not a begin.
    EXPECT_EQ(joined(), "b.CS:G");
}

}  // namespace
}  // namespace physics_test
