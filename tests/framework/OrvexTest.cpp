/*
 * Runs the Orvex statics against a world whose clock the tests move by hand. A timed call starts a
 * sequence in the current world and each frame drives it on, so those tests make a FrameworkWorld
 * first and count what ran. A time scale of 0 separates the two clocks, since frames then pass
 * real seconds but no game time. Clear and a level load end running sequences, which shows in
 * counters that stand still and a sequence count of 0. The rest covers random numbers, colours,
 * pause buttons, logging, scene fields and events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Store.h"
#include "tests/framework/FrameworkWorld.h"

using engine::Color;
using fwtest::FrameworkWorld;
using OrvexEngine::Debugger;
using OrvexEngine::Orvex;

namespace {

// Real frames of 0.1 s.
constexpr float kFrame = 0.1f;

// The actions capture this, so a Counter has to outlive the frames in which its operations can
// still run.
struct Counter {
    int actions = 0;
    int callbacks = 0;
    Orvex::Action action() {
        return [this] { ++actions; };
    }
    Orvex::Action callback() {
        return [this] { ++callbacks; };
    }
};

// Enough of a button for the pause wiring: click listeners and an object.
struct ClickList {
    std::vector<std::function<void()>> listeners;
    void add(std::function<void()> f) { listeners.push_back(std::move(f)); }
    void click() {
        for (auto& f : listeners) f();
    }
};
struct TestButton : engine::Behaviour {
    ClickList onClick;
};

// Compares with a tolerance, as channels such as 128 / 255 are rounded floats.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

}  // namespace

TEST(OrvexTimed, ForAndAfterStandStillAtTimeScaleZeroWhileTheRealTimeFormsRun) {
    FrameworkWorld t;
    Counter gameFor, realFor, gameAfter, realAfter;
    t.time().timeScale = 0;
    Orvex::For(0.5f, gameFor.action(), gameFor.callback());
    Orvex::ForRealTime(0.5f, realFor.action(), realFor.callback());
    Orvex::After(0.3f, gameAfter.action());
    Orvex::AfterRealTime(0.3f, realAfter.action());
    // The first step runs inside the call.
    EXPECT_EQ(gameFor.actions, 1);
    EXPECT_EQ(realFor.actions, 1);

    t.frames(10, kFrame);  // one real second, no game time
    // One step inside the call and one in each of the ten frames: at time scale 0 For keeps
    // running its action, and only its end does not come.
    EXPECT_EQ(gameFor.actions, 11);
    EXPECT_EQ(gameFor.callbacks, 0);
    EXPECT_EQ(gameAfter.actions, 0);
    EXPECT_EQ(realFor.callbacks, 1);
    EXPECT_EQ(realAfter.actions, 1);
    const int realActions = realFor.actions;
    // The step inside the call plus four or five frames, depending on how the sum of 0.1 s steps
    // rounds against 0.5.
    EXPECT_GE(realActions, 5);
    EXPECT_LE(realActions, 6);

    t.time().timeScale = 1;
    t.frames(6, kFrame);
    EXPECT_EQ(gameFor.callbacks, 1);
    EXPECT_EQ(gameAfter.actions, 1);
    // The real time forms have ended, so letting game time run again must not wake them.
    EXPECT_EQ(realFor.actions, realActions);
    EXPECT_EQ(realAfter.actions, 1);
}

TEST(OrvexTimed, ZeroDurationRunsOnlyTheCallbackAtOnce) {
    FrameworkWorld t;
    Counter c;
    // A duration of 0 skips even the step that other durations run inside the call.
    Orvex::For(0, c.action(), c.callback());
    EXPECT_EQ(c.actions, 0);
    EXPECT_EQ(c.callbacks, 1);
}

TEST(OrvexTimed, WhileStepsWithPhysicsAndWhenWaitsForTheNextFrame) {
    FrameworkWorld t;
    Counter never;
    // The condition is tested before the first action, so a false one leads straight to the
    // callback.
    Orvex::While([] { return false; }, never.action(), never.callback());
    EXPECT_EQ(never.actions, 0);
    EXPECT_EQ(never.callbacks, 1);  // inside the call

    int budget = 5;
    Counter w;
    Orvex::While([&] { return budget > 0; }, [&] { --budget, ++w.actions; }, w.callback());
    EXPECT_EQ(w.actions, 1);
    t.frames(1, 0.06f);  // three physics steps of 0.02 s
    EXPECT_EQ(w.actions, 4);
    t.frames(1, 0.06f);
    // The call used one unit of the budget and the first frame three. The next physics step takes
    // the fifth, and the condition then fails and ends the loop.
    EXPECT_EQ(w.actions, 5);
    EXPECT_EQ(w.callbacks, 1);

    int tests = 0;
    bool ready = false;
    Counter when;
    Orvex::When([&] { return ++tests, ready; }, when.action());
    EXPECT_EQ(tests, 0);  // not tested inside the call
    t.frames(2);
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(when.actions, 0);
    ready = true;
    t.frames(2);
    EXPECT_EQ(when.actions, 1);
    // Two failed tests and the one that succeeded: the fourth frame tests no more.
    EXPECT_EQ(tests, 3);
}

TEST(OrvexTimed, WaitForInsideOwnSequenceCountsRealTime) {
    FrameworkWorld t;
    t.time().timeScale = 0;
    std::vector<std::string> steps;
    // The vector comes in as a parameter and not as a capture, because the lambda is a temporary
    // that is gone when the coroutine resumes, while its parameters are kept with the coroutine.
    Orvex::DOCoroutine([](std::vector<std::string>& out) -> engine::Task {
        out.push_back("start");
        co_await Orvex::WaitFor(0.5f);
        out.push_back("waited");
        co_await Orvex::WaitFor(0);
        out.push_back("no wait");
    }(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    // Four frames are 0.4 s, short of the wait; the two after them pass 0.5 s with room for
    // rounding.
    t.frames(4, kFrame);
    EXPECT_EQ(steps.size(), 1u);
    t.frames(2, kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "waited", "no wait"}));
}

TEST(OrvexTimed, SlowMotionSlowsForItsRealDurationThenRestores) {
    FrameworkWorld t;
    int done = 0;
    // Slows by a factor of 4 for 2 s: the scale becomes 1 / 4 = 0.25 and the physics step 0.02 / 4
    // = 0.005, which keeps the number of physics steps per real second.
    Orvex::SlowMotion(2, 4, [&] { ++done; });
    EXPECT_FLOAT_EQ(t.time().timeScale, 0.25f);
    EXPECT_FLOAT_EQ(t.time().fixedDeltaTime, 0.005f);
    // 1.9 s of real time but only 0.475 s of game time. The end comes by 2.2 s real, so the
    // duration does not stretch with the slowdown.
    t.frames(19, kFrame);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(t.time().timeScale, 0.25f);
    t.frames(3, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t.time().timeScale, 1);
    EXPECT_FLOAT_EQ(t.time().fixedDeltaTime, 0.02f);

    // No scale can be made by dividing by 0, so the time scale stays at 1, and done is not raised
    // in these frames.
    Orvex::SlowMotion(2, 0, [&] { ++done; });
    t.frames(3, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t.time().timeScale, 1);
}

TEST(OrvexTimed, ClearFromANestedForEndsEveryTimedOperationAfterTheStepsRunning) {
    // Nested inside the first step of the outer For, and inside a later one.
    for (const int nestAt : {1, 2}) {
        FrameworkWorld t;
        Counter outer, inner, after;
        int goneOn = 0;
        Orvex::AfterRealTime(0.5f, after.action());
        Orvex::For(
            10,
            [&] {
                // Clear is called from the inner step while the outer step is still on the stack,
                // so it has to stop both operations without cutting off the code that is running.
                if (++outer.actions == nestAt)
                    Orvex::For(
                        10, [&] { ++inner.actions, Orvex::Clear(); }, inner.callback());
                ++goneOn;  // the outer step goes on after the inner one stopped it
            },
            outer.callback());
        t.frames(10, kFrame);
        EXPECT_EQ(outer.actions, nestAt) << nestAt;
        EXPECT_EQ(goneOn, nestAt) << nestAt;
        // A cleared operation is not a finished one, so neither callback runs.
        EXPECT_EQ(outer.callbacks + inner.callbacks, 0) << nestAt;
        EXPECT_EQ(inner.actions, 1) << nestAt;
        EXPECT_EQ(after.actions, 0) << nestAt;
        EXPECT_EQ(t.w().sequenceCount(), 0u) << nestAt;
    }
}

TEST(OrvexTimed, LoadLevelAfterDelayWaitsRealTimeThenClearsEverySequenceAndLoads) {
    FrameworkWorld t;
    t.useScenes();
    // Makes "One" the active scene, so the name checks below can tell waiting from loaded.
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    Counter forever, late;
    Orvex::ForRealTime(100, forever.action());
    // Falls due after the load at 0.5 s but within the 1.1 s that the test runs, so it would fire
    // if the load did not clear it.
    Orvex::AfterRealTime(0.8f, late.action());
    auto fade = Orvex::To<float>(0, 1, 100, [](float) {});
    fade->Start();
    int changed = 0;
    // onSceneChanged is static and outlives this world, while the handler refers to a local. It
    // has to be removed before the test returns.
    const int id = Orvex::onSceneChanged.Add([&] { ++changed; });
    t.time().timeScale = 0;  // paused: the load still happens, and the new scene runs at scale 1

    Orvex::LoadLevelAfterDelay("Two", 0.5f);
    EXPECT_FLOAT_EQ(t.time().timeScale, 1);
    // The call has set the scale to 1 at once. Back at 0, only real time can bring the load about.
    t.time().timeScale = 0;
    t.frames(4, kFrame);
    EXPECT_EQ(t.w().activeScene().name, "One");
    t.frames(2, kFrame);
    EXPECT_EQ(t.w().activeScene().name, "Two");
    EXPECT_EQ(changed, 1);
    // Taken after the load, so any later step of the old sequence would show as a difference.
    const int actions = forever.actions;
    t.frames(5, kFrame);
    EXPECT_EQ(forever.actions, actions);
    EXPECT_EQ(late.actions, 0);
    EXPECT_EQ(t.w().sequenceCount(), 0u);
    auto* pool = Orvex::Instance()->GetInterpolationManager().Pool<float>();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->all.empty());
    Orvex::onSceneChanged.Remove(id);
}

TEST(OrvexRandom, AvoidsProhibitedValues) {
    FrameworkWorld t;
    engine::log::Capture cap;
    struct Case {
        // Both ends belong to the range: 1 to 4 with 1, 2 and 4 prohibited leaves only 3. Equal
        // ends nevertheless count as empty in this form.
        int min, max;
        std::vector<int> prohibited;
        std::vector<int> allowed;  // every draw lands in here
        bool logs = false;
    };
    const Case cases[] = {
        {3, 3, {}, {0}},                  // an empty range gives 0
        {5, 3, {}, {0}},                  // so does a reversed one
        {1, 4, {1, 2, 3, 4}, {0}, true},  // everything prohibited
        {1, 4, {1, 2, 4}, {3}},
        {-2, 2, {-2, 0, 2}, {-1, 1}},
    };
    for (const Case& c : cases) {
        // Drops the messages of the case before, which would otherwise count for this one.
        cap.clear();
        for (int i = 0; i < 40; ++i) {
            int n = Orvex::RandomNumberLessValues(c.min, c.max, c.prohibited);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), n), c.allowed.end())
                << c.min << ".." << c.max;
        }
        EXPECT_EQ(cap.contains("The prohibed values list contains all number in the given range."), c.logs);
    }

    // Unlike in the list form, equal ends are a range of one number here: 3 comes back unless it
    // is the prohibited value, and then the result is 0.
    EXPECT_EQ(Orvex::RandomNumberLessValue(3, 3, 3), 0);
    EXPECT_EQ(Orvex::RandomNumberLessValue(3, 3, 4), 3);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Orvex::RandomNumberLessValue(0, 1, 0), 1);
        int n = Orvex::RandomNumberLessValue(5, 3, 5);  // reversed bounds still end
        EXPECT_TRUE(n == 3 || n == 4) << n;
        // The first three arguments are upper limits for red, green and blue, while the fourth is
        // a lower limit: alpha lies between 0.75 and 1.
        Color c = Orvex::RandomColor(0.5f, 0.25f, 0, 0.75f);
        EXPECT_TRUE(c.r >= 0 && c.r <= 0.5f && c.g >= 0 && c.g <= 0.25f && c.b == 0 && c.a >= 0.75f &&
                    c.a <= 1);
        EXPECT_EQ(Orvex::RandomColor().a, 1);
    }
}

TEST(OrvexHex, ParsesSixDigitsAndRejectsTheRest) {
    FrameworkWorld t;
    struct Case {
        const char* hex;
        Color want;
        bool bad;
    };
    // Every # is dropped, then the first six characters are read as three pairs. A blank before a
    // digit passes, so " F 0\t1" gives 15, 0 and 1, but a pair of two blanks as in "FF  00" is
    // refused, and so is a sign. Refused input gives opaque black.
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}, false},
        {"FF8000", {1, 128 / 255.0f, 0, 1}, false},
        {"##ff80#00", {1, 128 / 255.0f, 0, 1}, false},
        {"00ff00CC", {0, 1, 0, 1}, false},  // past the sixth character is ignored
        {" F 0\t1", {15 / 255.0f, 0, 1 / 255.0f, 1}, false},
        {"FF80", {0, 0, 0, 1}, true},
        {"", {0, 0, 0, 1}, true},
        {"GG8000", {0, 0, 0, 1}, true},
        {"FF  00", {0, 0, 0, 1}, true},
        {"+F8000", {0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the message of a bad one cannot count for the next.
        engine::log::Capture cap;
        ExpectColor(Orvex::HexToColor(c.hex), c.want);
        EXPECT_EQ(cap.contains(" is not a hexadecimal color"), c.bad) << c.hex;
        if (c.bad) {
            EXPECT_TRUE(cap.contains("<---[Orvex Engine] version 1.2.0---> (Singleton)")) << cap.text();
        }
    }
}

TEST(OrvexPause, OneToggleButtonAndTwoButtonWiring) {
    FrameworkWorld t;
    int in = 0, out = 0;
    auto& toggle = *t.w().createObject("Toggle").addComponent<TestButton>();
    // With one button the same listener does both: the state at the time of the click decides
    // whether it pauses or resumes.
    Orvex::AddPauseListener(
        toggle, [&] { ++in; }, [&] { ++out; });
    toggle.onClick.click();
    EXPECT_TRUE(Orvex::IsPaused());
    EXPECT_EQ(t.time().timeScale, 0);
    EXPECT_EQ(in, 1);
    toggle.onClick.click();
    EXPECT_FALSE(Orvex::IsPaused());
    EXPECT_EQ(t.time().timeScale, 1);
    EXPECT_EQ(out, 1);

    auto& pause = *t.w().createObject("Pause").addComponent<TestButton>();
    auto& resume = *t.w().createObject("Resume").addComponent<TestButton>();
    Orvex::AddPauseListener(
        pause, resume, [&] { ++in; }, [&] { ++out; });
    pause.onClick.click();
    EXPECT_TRUE(Orvex::IsPaused());
    EXPECT_TRUE(Orvex::IsOnPause());
    // With two buttons the pause button is hidden during the pause and comes back on resume.
    EXPECT_FALSE(pause.gameObject().activeSelf());
    EXPECT_EQ(in, 2);
    resume.onClick.click();
    EXPECT_FALSE(Orvex::IsPaused());
    EXPECT_FALSE(Orvex::IsOnPause());
    EXPECT_TRUE(pause.gameObject().activeSelf());
    EXPECT_EQ(out, 2);

    t.time().timeScale = 0;
    EXPECT_TRUE(Orvex::IsOnPause());  // the time scale alone counts
}

TEST(OrvexDebugger, LogIsSilentOutsideTheAuthoringToolButErrorsReachTheEngineLog) {
    FrameworkWorld t;
    engine::log::Capture cap;
    Debugger::Log("hello {0}", 1);
    EXPECT_EQ(cap.text(), "");
    EXPECT_FALSE(Orvex::EnableLog());
    // The setting is stored even though reading it back gives false, because the getter needs the
    // authoring tool as well.
    Orvex::EnableLog(true);
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(t.w().store().getInt("ENABLE_LOG", -1), 1);
    EXPECT_FALSE(Orvex::EnableLog());  // still no authoring tool
    Orvex::EnableLog(false);
    EXPECT_EQ(t.w().store().getInt("ENABLE_LOG", -1), 0);

    // Placeholders go by index and not by position: {1} takes the second argument although it
    // comes first in the text.
    Debugger::LogError("{1} before {0}", "zero", 1);
    EXPECT_TRUE(cap.contains("1 before zero"));
    engine::GameObject& o = t.w().createObject("Ctx");
    // The object is the context of the message and not an argument, so {0} is "thing" and the
    // object's name is added at the end.
    Debugger::LogError("bad {0}", &o, "thing");
    EXPECT_TRUE(cap.contains("bad thing (object 'Ctx')"));
    Debugger::LogError("braces {} kept {2}", 1);  // placeholders that do not fit: written as is
    EXPECT_TRUE(cap.contains("braces {} kept {2}"));
}

TEST(OrvexPerformance, RunsTheTaskTheGivenNumberOfTimes) {
    int runs = 0;
    float ms = Orvex::TestPerformance(1000, [&] { ++runs; });
    EXPECT_EQ(runs, 1000);
    EXPECT_GE(ms, 0);
    // The time is given in whole milliseconds, so a short task may well measure 0.
    EXPECT_EQ(ms, std::floor(ms));
}

TEST(OrvexScene, ReadsFromANameOrAnObjectAndConvertsToItsName) {
    // Resolves and loads nothing, which shows that a scene can be read from its name alone.
    struct NoContext : engine::FieldContext {
        void resolveLater(const engine::Json&, const std::type_info&,
                          std::function<bool(engine::Object*)>) override {}
        std::shared_ptr<engine::Asset> loadAsset(const std::type_info&, const std::string&,
                                                 std::string&) override {
            return nullptr;
        }
    } ctx;
    using Traits = engine::FieldTraits<OrvexEngine::Scene>;
    struct Case {
        const char* json;
        const char* name;  // null: refused
    };
    // Plain text or an object with sceneName is accepted. A sceneAsset beside it is passed over,
    // while an object with only "name" and a number are refused with an error text.
    for (const Case c : {Case{R"("Scene1")", "Scene1"}, Case{R"({"sceneName": "(0) Menu"})", "(0) Menu"},
                         Case{R"({"sceneAsset": "a", "sceneName": "B"})", "B"},
                         Case{R"({"name": "x"})", nullptr}, Case{"3", nullptr}}) {
        OrvexEngine::Scene s;
        std::string error;
        bool ok = Traits::read(engine::Json::parse(c.json), s, ctx, error);
        EXPECT_EQ(ok, c.name != nullptr) << c.json;
        if (c.name) {
            EXPECT_EQ(s.SceneName(), c.name);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    OrvexEngine::Scene menu("(0) Menu");
    // Goes through the implicit conversion of a scene to a string.
    const std::string& name = menu;
    EXPECT_EQ(name, "(0) Menu");
    // Written as plain text, one of the two forms that read accepts.
    EXPECT_EQ(Traits::write(menu), engine::Json("(0) Menu"));
}

TEST(OrvexEvent, SubscribesOncePerFunctionAndInvokesASnapshot) {
    // Static because Count is a plain function and can capture nothing; hence the reset by hand
    // between the raises.
    static int calls = 0;
    struct Fn {
        static void Count() { ++calls; }
    };
    OrvexEngine::Utils::Event<> e;
    e.Add(&Fn::Count);
    e.Remove(&Fn::Count);
    e.Add(&Fn::Count);
    int lambdaCalls = 0;
    int id = 0;
    // The handler needs its own id to remove itself, but Add returns it only after the lambda is
    // made. It is therefore captured by reference and set before the first raise.
    id = e.Add([&] {
        ++lambdaCalls;
        e.Remove(id);
        e.Add(&Fn::Count);  // joins from the next raise on
    });
    e.Invoke();
    // The raise works on the subscribers it began with, so the Count added during it is not called
    // yet.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lambdaCalls, 1);
    calls = 0;
    e.Invoke();
    // The same function subscribed twice is two entries and is called twice.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lambdaCalls, 1);
    // Each Remove takes one entry, so two calls are needed to clear both.
    e.Remove(&Fn::Count);
    e.Remove(&Fn::Count);
    e.Remove(&Fn::Count);  // none left: nothing happens
    EXPECT_FALSE(e.HasSubscribers());
}
