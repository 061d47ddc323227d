// Operations scheduled by name and timed sequences, in game and real time.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// Its coroutines push a mark into seen at each step, so a test can read the exact order in which
// the world resumes them. flag is the condition outer() waits on and is set from the test.
struct Sequencer : Behaviour {
    std::vector<std::string> seen;
    bool flag = false;
    // Waits after every tick, the last one included, so "end" comes only once n gaps have passed:
    // n = 3 and gap = 0.1 take 0.3 s in all.
    Task counting(int n, double gap, bool real) {
        for (int i = 0; i < n; ++i) {
            seen.push_back("tick" + std::to_string(i));
            if (real)
                co_await wait::realSeconds(gap);
            else
                co_await wait::seconds(gap);
        }
        seen.push_back("end");
    }
    Task inner() {
        seen.push_back("inner-start");
        co_await wait::nextFrame();
        seen.push_back("inner-end");
    }
    // Goes through three kinds of wait in turn: another sequence, a condition and a physics step.
    // Each mark shows that the wait before it is over.
    Task outer() {
        seen.push_back("outer-start");
        co_await inner();
        seen.push_back("outer-after-inner");
        co_await wait::until([this] { return flag; });
        seen.push_back("flag");
        co_await wait::nextPhysicsStep();
        seen.push_back("stepped");
    }
    // Waiting one frame first moves the throw out of startSequence() and into a later runFrame().
    Task failing() {
        co_await wait::nextFrame();
        throw std::runtime_error("boom");
    }
};

void frames(World& w, int n, float dt) {
    for (int i = 0; i < n; ++i) w.runFrame(dt);
}

}  // namespace

TEST(Scheduling, InvokeRunsOnceOrRepeatsInGameTimeAndCancels) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    Recorder& r = t.add(o, "r");
    t.log.clear();
    r.schedule("Ping", 0.1f);
    r.scheduleRepeating("Hit", 0.05f, 0.1f);  // Hit takes an argument: refused
    EXPECT_FALSE(r.isScheduled("Hit"));
    EXPECT_TRUE(r.isScheduled("Ping"));
    // Twenty frames of 0.02 s make 0.4 s, four times the delay, so a count of zero shows that the
    // timer follows game time.
    t.w().time().timeScale = 0;
    frames(t.w(), 20, 0.02f);
    EXPECT_EQ(std::count(t.log.lines.begin(), t.log.lines.end(), "r.Ping"), 0);  // game time stands
    t.w().time().timeScale = 1;
    // Six frames give 0.12 s of game time; the one beyond 0.1 s keeps float rounding from deciding
    // the result.
    frames(t.w(), 6, 0.02f);
    EXPECT_EQ(std::count(t.log.lines.begin(), t.log.lines.end(), "r.Ping"), 1);
    EXPECT_FALSE(r.isScheduled("Ping"));

    t.log.clear();
    r.scheduleRepeating("Ping", 0.0f, 0.1f);
    r.setEnabled(false);       // keeps running while switched off
    frames(t.w(), 25, 0.02f);  // 0.5 s: at 0, 0.1, ..., 0.5 (six calls, the last on the edge)
    auto pings = std::count(t.log.lines.begin(), t.log.lines.end(), "r.Ping");
    // The sixth call falls exactly on the end of the 0.5 s, where rounding in the summed frame
    // times can put it on either side.
    EXPECT_GE(pings, 5);
    EXPECT_LE(pings, 6);
    // The behaviour is still disabled, which did not stop the calls above, so the silence over the
    // next 0.2 s comes from the cancel.
    r.cancelScheduled();
    t.log.clear();
    frames(t.w(), 10, 0.02f);
    EXPECT_EQ(std::count(t.log.lines.begin(), t.log.lines.end(), "r.Ping"), 0);
}

TEST(Scheduling, InvokeOfUnknownOperationIsALoggedError) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    Recorder& r = t.add(o, "r");
    engine::log::Capture cap;
    r.schedule("Pong", 0);
    EXPECT_TRUE(cap.contains("Recorder on 'o' has no operation 'Pong' to schedule")) << cap.text();
    frames(t.w(), 2, 0.02f);
}

TEST(Scheduling, SequencesRunTheirFirstStepAtOnceAndWaitInGameOrRealTime) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    auto* s = o.addComponent<Sequencer>();
    s->startSequence(s->counting(3, 0.1, false));
    s->startSequence(s->counting(1, 0.1, true));
    EXPECT_EQ(s->seen, (std::vector<std::string>{"tick0", "tick0"}));  // first steps inside the call
    t.w().time().timeScale = 0;
    frames(t.w(), 10, 0.02f);  // 0.2 s real, no game time
    EXPECT_EQ(s->seen, (std::vector<std::string>{"tick0", "tick0", "end"}));
    t.w().time().timeScale = 1;
    // 0.4 s of game time covers the three 0.1 s waits. tick1, tick2 and "end" join the three
    // entries already there, which makes six.
    frames(t.w(), 20, 0.02f);
    EXPECT_EQ(s->seen.back(), "end");
    EXPECT_EQ(s->seen.size(), 6u);
    EXPECT_EQ(t.w().sequenceCount(), 0u);
}

TEST(Scheduling, InnerSequencesConditionsAndPhysicsSteps) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    auto* s = o.addComponent<Sequencer>();
    s->startSequence(s->outer());
    EXPECT_EQ(s->seen, (std::vector<std::string>{"outer-start", "inner-start"}));
    // A frame of zero length is enough for nextFrame(). inner() ends and outer() goes on in the
    // same frame, up to the condition.
    frames(t.w(), 1, 0.0f);
    EXPECT_EQ(s->seen.back(), "outer-after-inner");
    frames(t.w(), 3, 0.0f);
    EXPECT_EQ(s->seen.back(), "outer-after-inner");  // waits for the flag
    s->flag = true;
    frames(t.w(), 1, 0.0f);
    EXPECT_EQ(s->seen.back(), "flag");
    frames(t.w(), 2, 0.0f);  // no physics step without game time
    EXPECT_EQ(s->seen.back(), "flag");
    frames(t.w(), 1, 0.02f);
    EXPECT_EQ(s->seen.back(), "stepped");
}

TEST(Scheduling, SequencesEndWithTheirBehaviourAndOnDeactivation) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    auto* s = o.addComponent<Sequencer>();
    // With 100 rounds the sequence is far from done after a few frames, so a count of zero below
    // means it was stopped, not that it finished.
    s->startSequence(s->counting(100, 0.0, false));
    s->setEnabled(false);  // switching the behaviour off does not stop it
    frames(t.w(), 2, 0.02f);
    EXPECT_EQ(t.w().sequenceCount(), 1u);
    o.setActive(false);  // deactivating the object does
    EXPECT_EQ(t.w().sequenceCount(), 0u);
    o.setActive(true);
    // The count is 1 and not 2 afterwards: reactivating the object did not bring back the sequence
    // that deactivation ended.
    s->startSequence(s->counting(100, 0.0, false));
    EXPECT_EQ(t.w().sequenceCount(), 1u);
    t.w().destroyImmediate(s);
    EXPECT_EQ(t.w().sequenceCount(), 0u);
    frames(t.w(), 2, 0.02f);

    o.setActive(false);
    auto* s2 = o.addComponent<Sequencer>();
    engine::log::Capture cap;
    // A refused start returns the id 0 and logs the reason.
    EXPECT_EQ(s2->startSequence(s2->counting(1, 0, false)), 0u);
    EXPECT_TRUE(cap.contains("cannot start while the object is inactive"));
}

TEST(Scheduling, AFailingSequenceIsReportedAndRemoved) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    auto* s = o.addComponent<Sequencer>();
    s->startSequence(s->failing());
    // The capture can be made after the start because failing() waits a frame before it throws.
    engine::log::Capture cap;
    frames(t.w(), 2, 0.02f);
    EXPECT_TRUE(cap.contains("boom")) << cap.text();
    EXPECT_EQ(t.w().sequenceCount(), 0u);
}

TEST(Scheduling, ASequenceThatDeactivatesItsOwnObjectStopsSafely) {
    TestWorld t;
    struct SelfStopper : Behaviour {
        int after = 0;
        Task run() {
            co_await wait::nextFrame();
            // This runs inside the sequence being stopped, so its coroutine frame has to stay
            // alive until the next co_await gives control back.
            gameObject().setActive(false);
            ++after;  // this step finishes, then the sequence is gone
            co_await wait::nextFrame();
            ++after;
        }
    };
    GameObject& o = t.w().createObject("o");
    auto* s = o.addComponent<SelfStopper>();
    s->startSequence(s->run());
    frames(t.w(), 3, 0.02f);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(t.w().sequenceCount(), 0u);
}

namespace {

// Sequences written as free functions, so their steps touch only the journal, never a destroyed owner.
Task outerSequence(testing_support::Journal& j, std::function<void()> nest) {
    j.add("outer");
    co_await wait::nextFrame();
    // The nested sequence runs its first step inside this call, so this sequence may already have
    // been stopped when nest() returns.
    nest();
    j.add("outer-rest");
    co_await wait::nextFrame();
    j.add("outer-next");
}

Task innerSequence(testing_support::Journal& j, std::function<void()> stop) {
    j.add("inner");
    // Stops the outer sequence while that one is still in its call to nest(), further up the same
    // stack.
    stop();
    j.add("inner-rest");
    co_await wait::nextFrame();
    j.add("inner-next");
}

}  // namespace

TEST(Scheduling, StoppingAnOuterSequenceFromANestedOneEndsItWhenControlComesBack) {
    struct Case {
        const char* what;
        bool sameOwner;
        std::function<void(World&, Behaviour& outerOwner, SequenceId outerId)> stop;
        std::string journal;
    };
    // "outer-next" is missing from every expected journal. "inner-next" is missing only where
    // stopAllSequences() hits the owner that both sequences share.
    const std::vector<Case> cases = {
        {"every sequence of the shared owner", true,
         [](World&, Behaviour& b, SequenceId) { b.stopAllSequences(); }, "outer inner inner-rest outer-rest"},
        {"the outer one by its id", true, [](World&, Behaviour& b, SequenceId id) { b.stopSequence(id); },
         "outer inner inner-rest outer-rest inner-next"},
        {"the outer owner's object switched off", false,
         [](World&, Behaviour& b, SequenceId) { b.gameObject().setActive(false); },
         "outer inner inner-rest outer-rest inner-next"},
        {"the outer owner's object destroyed at once", false,
         [](World& w, Behaviour& b, SequenceId) { w.destroyImmediate(&b.gameObject()); },
         "outer inner inner-rest outer-rest inner-next"},
    };
    for (const Case& c : cases) {
        TestWorld t;
        Journal j;
        GameObject& a = t.w().createObject("a");
        GameObject& b = t.w().createObject("b");
        auto* outerOwner = a.addComponent<Sequencer>();
        Sequencer* innerOwner = c.sameOwner ? outerOwner : b.addComponent<Sequencer>();
        // Captured by reference, because the id is known only when startSequence() returns. The
        // outer sequence waits a frame before it nests, so the id is set by the time stop reads
        // it.
        SequenceId outerId = 0;
        outerId = outerOwner->startSequence(outerSequence(j, [&] {
            innerOwner->startSequence(innerSequence(j, [&] { c.stop(t.w(), *outerOwner, outerId); }));
        }));
        // The first frame resumes the outer sequence and nests the inner one; the second would
        // already show "outer-next" if the stop had failed.
        frames(t.w(), 3, 0.02f);
        EXPECT_EQ(j.joined(), c.journal) << c.what;
        EXPECT_EQ(t.w().sequenceCount(), 0u) << c.what;
    }
}
