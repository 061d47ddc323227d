// The order of moments within a frame and across frames.
#include <gtest/gtest.h>

#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// An object whose recorder is labelled before any moment runs.
Recorder& makeRecorder(TestWorld& t, const std::string& label, Transform* parent = nullptr) {
    GameObject& o = t.w().createObjectDeferred(label, parent);
    Recorder& r = t.add(o, label);
    if (!parent) t.w().finishConstruction(o);
    return r;
}

}  // namespace

TEST(Lifecycle, OneFrameRunsTheMomentsInOrder) {
    TestWorld t;
    Recorder& a = makeRecorder(t, "a");
    EXPECT_EQ(t.log.joined(), "a.create a.enable");
    t.log.clear();
    t.w().runFrame(0.02f);  // exactly one physics step
    EXPECT_EQ(t.log.joined(), "a.first a.step a.frame a.after");
    t.log.clear();
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(), "a.step a.frame a.after");
    t.log.clear();
    t.w().destroy(&a.gameObject());
    t.w().runFrame(0.0f);  // no physics step at zero time
    EXPECT_EQ(t.log.joined(), "a.frame a.after a.disable a.destroy");
}

TEST(Lifecycle, SwitchedOffBehaviourGetsNoFrameCallsButStillReceivesMessages) {
    TestWorld t;
    Recorder& a = makeRecorder(t, "a");
    t.w().runFrame(0.02f);
    t.log.clear();
    a.setEnabled(false);
    EXPECT_EQ(t.log.joined(), "a.disable");
    t.log.clear();
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(), "");
    EXPECT_EQ(t.w().sendMessage(a.gameObject(), "Hit", 3), 1);
    EXPECT_EQ(a.hits, 3);
    EXPECT_EQ(t.w().sendMessage(a.gameObject(), "NoSuchOperation", 1), 0);  // no receiver is no error
    a.setEnabled(true);
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(), "a.Hit a.enable a.step a.frame a.after");
}

TEST(Lifecycle, InactiveObjectIsCreatedAtFirstActivationAndStartsThen) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    o.setActive(false);
    Recorder& r = t.add(o, "x");
    r.label = "r";
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(), "");
    o.setActive(true);
    EXPECT_EQ(t.log.joined(), "r.create r.enable");
    t.log.clear();
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(t.log.joined(), "r.disable r.enable");  // creation runs once
    t.log.clear();
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(), "r.first r.step r.frame r.after");
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndDestructionTakesTheHierarchy) {
    TestWorld t;
    Recorder& p = makeRecorder(t, "p");
    GameObject& childObj = t.w().createObjectDeferred("c", &p.transform());
    t.add(childObj, "c");
    t.w().finishConstruction(childObj);
    t.w().runFrame(0.02f);
    t.log.clear();
    p.gameObject().setActive(false);
    EXPECT_FALSE(childObj.activeInHierarchy());
    EXPECT_TRUE(childObj.activeSelf());
    EXPECT_EQ(t.log.joined(), "p.disable c.disable");
    t.log.clear();
    Ref<GameObject> child = &childObj;
    t.w().destroyImmediate(&p.gameObject());
    EXPECT_EQ(t.log.joined(), "p.destroy c.destroy");
    EXPECT_FALSE(child);
}

TEST(Lifecycle, ObjectsMadeDuringAFrameStartOnTheNextPass) {
    TestWorld t;
    struct Spawner : Behaviour {
        TestWorld* t = nullptr;
        bool done = false;
        void onFrame() override {
            if (done) return;
            done = true;
            makeRecorder(*t, "late");
        }
    };
    GameObject& o = t.w().createObject("spawner");
    o.addComponent<Spawner>()->t = &t;
    t.w().runFrame(0.0f);
    EXPECT_EQ(t.log.joined(), "late.create late.enable");  // no frame call in the frame it was made
    t.log.clear();
    t.w().runFrame(0.0f);
    EXPECT_EQ(t.log.joined(), "late.first late.frame late.after");
}

TEST(Lifecycle, PhysicsStepsFollowGameTimeAndAreBounded) {
    TestWorld t;
    makeRecorder(t, "a");
    auto steps = [&](float dt) {
        t.log.clear();
        t.w().runFrame(dt);
        return std::count(t.log.lines.begin(), t.log.lines.end(), "a.step");
    };
    EXPECT_EQ(steps(0.05f), 2);  // 0.05 s: two steps, 0.01 s carried over
    EXPECT_EQ(steps(0.01f), 1);  // the carried 0.01 s completes a step
    t.w().time().timeScale = 0;
    EXPECT_EQ(steps(0.1f), 0);  // game time stands
    t.w().time().timeScale = 1;
    EXPECT_EQ(steps(30.0f), t.w().time().maxStepsPerFrame);  // a stall does not spiral
    EXPECT_EQ(steps(0.02f), 1);                              // and leaves no backlog behind
}

TEST(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    TestWorld t;
    struct Broken : Behaviour {
        Ref<GameObject> gone;
        void onFrame() override { gone->name = "x"; }  // uses a destroyed object
    };
    GameObject& victim = t.w().createObject("victim");
    GameObject& o = t.w().createObject("broken");
    o.addComponent<Broken>()->gone = &victim;
    makeRecorder(t, "after");
    t.w().destroyImmediate(&victim);
    engine::log::Capture cap;
    t.w().runFrame(0.0f);
    EXPECT_TRUE(cap.contains("failed in frame")) << cap.text();
    EXPECT_NE(t.log.joined().find("after.frame"), std::string::npos);
}

TEST(Lifecycle, DestroyingAtOnceDuringItsOwnMomentsIsSafe) {
    TestWorld t;
    struct SelfDestroyer : Behaviour {
        bool inCreate = false;
        void onCreate() override {
            if (inCreate) world().destroyImmediate(&gameObject());
        }
        void onEnable() override {
            if (!inCreate) world().destroyImmediate(&gameObject());
        }
    };
    for (bool inCreate : {false, true}) {
        GameObject& o = t.w().createObjectDeferred("o", nullptr);
        o.addComponent<SelfDestroyer>()->inCreate = inCreate;
        Recorder& after = t.add(o, "after");
        GameObject& child = t.w().createObjectDeferred("child", &o.transform());
        t.add(child, "child");
        Ref<GameObject> ref = &o;
        Ref<Recorder> afterRef = &after;
        t.log.clear();
        t.w().finishConstruction(o);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(afterRef);
        t.w().runFrame(0.02f);
    }
}

namespace {

// A type that only acts each frame, one that only acts in physics steps (privately), and one
// registered as the first that also acts after the frame.
struct FrameOnly : Behaviour {
    void onFrame() override { testing_support::journal->add("frame-only.frame"); }
};
class StepOnly : public Behaviour {
    void onPhysicsStep() override { testing_support::journal->add("step-only.step"); }
};
struct FrameAndAfter : FrameOnly {
    void onAfterFrame() override { testing_support::journal->add("subclass.after"); }
};

static_assert(frameMomentsOf<FrameOnly>() == 1u << kOnFrame);
static_assert(frameMomentsOf<StepOnly>() == 1u << kOnPhysicsStep);
static_assert(frameMomentsOf<FrameAndAfter>() == ((1u << kOnFrame) | (1u << kOnAfterFrame)));
static_assert(frameMomentsOf<Behaviour>() == 0);

}  // namespace

// The world calls each frame moment only on the behaviours whose type overrides it; a type it does
// not know for sure (unregistered, or known only by a registered base) gets every moment.
TEST(Lifecycle, EachFrameMomentReachesTheTypesThatOverrideIt) {
    TestWorld t;
    t.registry.add<FrameOnly>("FrameOnly", "tests");
    t.registry.add<StepOnly>("StepOnly", "tests");
    GameObject& o = t.w().createObject("o");
    t.w().addComponent(o, "FrameOnly");
    t.w().addComponent(o, "StepOnly");
    // Known to the registry only as its base, which must not speak for it.
    o.addComponent(std::make_unique<FrameAndAfter>(), typeid(FrameOnly));
    Recorder& r = t.add(o, "r");
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(),
              "r.create r.enable r.first step-only.step r.step frame-only.frame frame-only.frame r.frame "
              "subclass.after r.after");
    t.log.clear();
    r.setEnabled(false);
    o.getComponent<StepOnly>()->setEnabled(false);
    t.w().runFrame(0.02f);
    EXPECT_EQ(t.log.joined(), "r.disable frame-only.frame frame-only.frame subclass.after");
    t.log.clear();
    r.setEnabled(true);  // back at the end of every list, before the step-only one
    o.getComponent<StepOnly>()->setEnabled(true);
    t.w().runFrame(0.02f);
    EXPECT_EQ(
        t.log.joined(),
        "r.enable r.step step-only.step frame-only.frame frame-only.frame r.frame subclass.after r.after");
}
