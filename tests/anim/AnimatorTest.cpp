/*
 * Drives an Animator through engine frames and checks the state it is in, the sprite its renderer
 * shows and the event calls that arrive. AnimWorld builds a world with one sprite object running
 * the "Machine" controller; tests set parameters on it, run frames and read the result. Other
 * tests swap the controller, load broken ones and compare the messages, or take the animators from
 * a scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace engine::anim;
using engine::render::SpriteRenderer;

namespace {

// Receives the test clip's events: notes the frame and the argument of each call.
class StepReceiver : public Behaviour {
public:
    // Pairs of frame number and argument in call order, so a test can compare the whole history at
    // once. The first frame counts as 0.
    std::vector<std::pair<std::int64_t, int>> calls;
    void Step(int arg) { calls.emplace_back(world().time().frameCount, arg); }
};

struct AnimWorld : testing_support::RenderWorld {
    Animator* anim = nullptr;
    SpriteRenderer* renderer = nullptr;

    AnimWorld() {
        engine::anim::registerTypes(registry);
        // Step is registered before the controller is loaded, because the events of "blink" name
        // it and event calls are checked against registered operations on loading.
        registry.add<StepReceiver>("StepReceiver", "tests").op("Step", &StepReceiver::Step);
        engine::anim::install(w(), true);
        renderer = &sprite("Hero", {0, 0, 0});
        std::string err;
        auto ctl = w().assets().load<AnimatorController>("Machine", err);
        // An ASSERT cannot be used here: it returns from the function with a void value, which a
        // constructor does not allow.
        EXPECT_TRUE(ctl) << err;
        anim = renderer->gameObject().addComponent<Animator>();
        anim->setController(ctl);
    }
    // The default dt is half of the 0.1 s that one picture lasts at 10 per second, so two frames
    // move a clip on by one picture.
    void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) w().runFrame(dt);
    }
    // Gives the part of the sprite's path after '#': "red" for a path ending in "#red". Without a
    // '#', npos + 1 wraps to 0 and the whole path comes back; without a sprite the result is
    // empty.
    std::string frameName() const {
        const auto& s = renderer->sprite();
        return s ? s->path.substr(s->path.find('#') + 1) : "";
    }
};

// One step of a scenario: act runs once, then the given number of frames of dt seconds pass, then
// the current state must be the named one. A dt of 0 stands for a stopped clock, under which a
// parameter may be set but no transition is taken.
struct Step {
    std::function<void(Animator&)> act;
    int frames;
    const char* state;
    float dt = 0.05f;
};
// Steps share one animator, so each starts in the state and with the parameters that the one
// before left behind.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

}  // namespace

// Frames of 0.05 s; clips run at 10 frames a second, so "hit" (2 frames, no loop) lasts 0.2 s.
TEST(Animator, StateMachineCases) {
    auto none = [](Animator&) {};
    // A state is entered with its clip at 0 at the end of the frame that sees the parameter. For
    // "hit", frame 1 enters at 0 s, three more bring it to 0.15 s, and the fifth reaches 0.2 s and
    // goes back to "idle".
    const std::vector<Case> cases = {
        {"bool flag",
         {{[](Animator& a) { a.setBool("run", true); }, 1, "run"},
          {[](Animator& a) { a.setBool("run", false); }, 1, "idle"}}},
        {"trigger, exit time, trigger consumed",
         {{[](Animator& a) { a.setTrigger("hit"); }, 1, "hit"},
          {none, 3, "hit"},   // 0.15 s of 0.2: the exit time is not reached
          {none, 1, "idle"},  // exit time 1: the clip's end
          {none, 3, "idle"}}},
        {"reset trigger",
         {{[](Animator& a) {
               // Both calls come before the frame, so the trigger is already cleared when the
               // transitions are looked at.
               a.setTrigger("hit");
               a.resetTrigger("hit");
           },
           1, "idle"}}},
        {"trigger restarts a state that may transition to itself",
         {{[](Animator& a) { a.setTrigger("hit"); }, 3, "hit"},
          {[](Animator& a) { a.setTrigger("hit"); }, 1, "hit"},
          {none, 3, "hit"},
          {none, 1, "idle"}}},
        {"float greater and less",
         {{[](Animator& a) { a.setFloat("speed", 2); }, 1, "idle"},
          {[](Animator& a) { a.setFloat("speed", 2.5f); }, 1, "fast"},
          {[](Animator& a) { a.setFloat("speed", 1); }, 1, "idle"}}},
        {"int equals from any state, not into itself",
         {{[](Animator& a) { a.setInteger("mode", 3); }, 1, "special"}, {none, 2, "special"}}},
        {"any-state transitions come first",
         {{[](Animator& a) { a.setBool("run", true); }, 1, "run"},
          {[](Animator& a) {
               // This opens two ways out of "run" in the same frame: the cleared flag leads to
               // "idle" and the trigger to "hit". Only the order of trying them decides the
               // result.
               a.setBool("run", false);
               a.setTrigger("hit");
           },
           1, "hit"}}},
        {"time scale 0 holds the machine",
         {{[](Animator& a) { a.setBool("run", true); }, 2, "idle", 0.0f}, {none, 1, "run"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps parameters and states from leaking into the next one.
        AnimWorld t;
        EXPECT_EQ(t.anim->currentStateName(), "idle");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(*t.anim);
            t.frames(c.steps[i].frames, c.steps[i].dt);
            EXPECT_EQ(t.anim->currentStateName(), c.steps[i].state) << "after step " << i;
        }
    }
}

// The state's name is "hit" with or without a restart, so only stateTime can tell them apart.
// Three frames give 0, 0.05 and 0.1 s; the second trigger puts it back to 0. The condition on
// "mode" stays true throughout, yet its state reaches 0.1 s too.
TEST(Animator, RestartingIntoItselfStartsTheClipAgain) {
    AnimWorld t;
    t.anim->setTrigger("hit");
    t.frames(3);
    EXPECT_NEAR(t.anim->stateTime(), 0.1f, 1e-5f);
    t.anim->setTrigger("hit");
    t.frames(1);
    EXPECT_NEAR(t.anim->stateTime(), 0.0f, 1e-5f);
    t.anim->setInteger("mode", 3);
    t.frames(3);
    EXPECT_NEAR(t.anim->stateTime(), 0.1f, 1e-5f);  // no restart: not allowed into itself
}

TEST(Animator, DrivesTheSpriteRendererFrames) {
    AnimWorld t;
    EXPECT_EQ(t.frameName(), "red");  // the default state's first frame from the start
    t.frames(2);                      // 0.1 s at 10 per second: the second frame
    EXPECT_EQ(t.frameName(), "green");
    t.frames(2);  // loops
    EXPECT_EQ(t.frameName(), "red");
    t.anim->setTrigger("hit");
    t.frames(3);  // a clip that does not loop holds its last frame until it leaves
    EXPECT_EQ(t.frameName(), "red");
    EXPECT_EQ(t.anim->currentStateName(), "hit");
    t.anim->setEnabled(false);  // switched off: nothing moves
    // Ten frames are 0.5 s, far more than the 0.1 s left of "hit", so still being there shows that
    // time stood still. Enabling then continues the clip instead of starting it over.
    t.frames(10);
    EXPECT_EQ(t.anim->currentStateName(), "hit");
    t.anim->setEnabled(true);
    t.frames(2);  // the rest of the clip: 0.1 s
    EXPECT_EQ(t.anim->currentStateName(), "idle");
}

// "blink" lasts 0.3 s and loops, with events at 0.1 s (arg 1) and 0.25 s (arg 2). It is entered at the
// end of frame 0; frame n (counting from 0) then ends with the clip at 0.05 n s.
TEST(Animator, EventsCallTheNamedOperationAtTheirFrame) {
    AnimWorld t;
    // Two receivers on one object show that an event reaches every component having the operation,
    // not just the first.
    auto* on = t.renderer->gameObject().addComponent<StepReceiver>();
    auto* off = t.renderer->gameObject().addComponent<StepReceiver>();
    off->setEnabled(false);  // messages reach switched-off components too
    t.anim->setInteger("mode", 7);
    t.frames(1);
    ASSERT_EQ(t.anim->currentStateName(), "blink");
    t.frames(8);  // to 0.4 s: 0.1 (frame 2), 0.25 (frame 5), 0.4 = 0.1 of the second pass (frame 8)
    // The second event of the second pass is due at 0.3 + 0.25 = 0.55 s, in frame 11, so it is not
    // yet expected here.
    const std::vector<std::pair<std::int64_t, int>> want = {{2, 1}, {5, 2}, {8, 1}};
    EXPECT_EQ(on->calls, want);
    EXPECT_EQ(off->calls, want);
}

TEST(Animator, UnknownParametersWarnOnceAndChangeNothing) {
    AnimWorld t;
    // The capture has to begin before the first bad call, since repeating a bad name logs nothing
    // more.
    log::Capture cap;
    t.anim->setBool("rnu", true);
    t.anim->setBool("rnu", true);
    t.anim->setFloat("run", 1);  // wrong type
    t.anim->setTrigger("idle");
    t.frames(1);
    EXPECT_EQ(cap.count("'rnu'"), 1) << cap.text();
    EXPECT_EQ(cap.count("parameter 'run'"), 1) << cap.text();
    EXPECT_EQ(t.anim->currentStateName(), "idle");
    // Setting the bool "run" as a float must be refused, not converted from 1 to true.
    EXPECT_FALSE(t.anim->getBool("run"));
}

TEST(Animator, RuntimeControllerSwapKeepsMatchingParameters) {
    AnimWorld t;
    std::string err;
    auto loaded = t.w().assets().load<AnimatorController>("resources/Swap", err);
    ASSERT_TRUE(loaded) << err;
    auto copy = loaded->copy();
    copy->states[0].fps = 20;  // the copy is ours to change; the loaded one stays as it was
    EXPECT_EQ(loaded->states[0].fps, 10);
    t.anim->setBool("run", true);
    // "speed" is a float here but an integer with default 4 in the other controller, so the 9 must
    // be dropped rather than converted.
    t.anim->setFloat("speed", 9);
    // The swap takes effect at once: the state, the parameters and the picture are checked without
    // a frame in between. "fly" was not set by this test, so its true value is the new
    // controller's default.
    t.anim->setRuntimeController(copy);
    EXPECT_EQ(t.anim->runtimeController(), copy);
    EXPECT_EQ(t.anim->currentStateName(), "air");
    EXPECT_TRUE(t.anim->getBool("run"));        // same name and type: kept
    EXPECT_EQ(t.anim->getInteger("speed"), 4);  // same name, other type: the new default
    EXPECT_TRUE(t.anim->getBool("fly"));
    EXPECT_EQ(t.frameName(), "blue");
}

// One load has to report all four problems, so a loader that stopped at the first would fail here.
// A missing file is named with its full extension although load() gets the bare name.
TEST(Animator, BadControllerFailsToLoadNamingTheFileAndEachProblem) {
    AnimWorld t;
    std::string err;
    EXPECT_FALSE(t.w().assets().load<AnimatorController>("Bad", err));
    EXPECT_NE(err.find("Bad.controller.json"), std::string::npos) << err;
    for (const char* what :
         {"no frame 'purple'", "no state 'jump'", "no parameter 'fly'", "mode 'greater' does not fit"})
        EXPECT_NE(err.find(what), std::string::npos) << what << " in\n" << err;
    EXPECT_FALSE(t.w().assets().load<AnimatorController>("Nothing", err));
    EXPECT_NE(err.find("Nothing.controller.json"), std::string::npos) << err;
}

TEST(Animator, EventCallsAreCheckedAgainstTheRegisteredOperationsWhenTheControllerLoads) {
    AnimWorld t;
    struct Case {
        std::string event;  // the inside of one event
        std::string message;
    };
    // An empty message marks a call that must load. The whole number 2.0 passes as the int 2 while
    // 1.5 does not, 3000000000 is above the int limit of 2147483647, and null counts as no
    // argument.
    const Case cases[] = {
        {R"("op": "Stpe", "arg": 1)", "no component type has an operation 'Stpe' (did you mean 'Step'?)"},
        {R"("op": "Step", "arg": "two")", "StepReceiver.Step takes an int, not a string"},
        {R"("op": "Step", "arg": 1.5)", "StepReceiver.Step takes an int, not 1.5"},
        {R"("op": "Step", "arg": 3000000000)",
         "StepReceiver.Step takes an int, and 3000000000 does not fit one"},
        {R"("op": "Step", "arg": true)", "StepReceiver.Step takes an int, not a bool"},
        {R"("op": "Step")", "StepReceiver.Step takes an int, but the call gives no argument"},
        {R"("op": "Step", "arg": null)", "StepReceiver.Step takes an int, but the call gives no argument"},
        {R"("op": "Step", "arg": 2)", ""},
        {R"("op": "Step", "arg": 2.0)", ""},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"states": [{"name": "idle", "sheet": "sprites/colors", "frames": ["red"],
            "events": [{"time": 0, )" +
                                 c.event + "}]}]}";
        std::string err;
        // The file name passed in is not opened, since the text is given directly; it only has to
        // come back at the start of the error.
        auto ctl = parseController(t.w().assets(), text, "Events.controller.json", err, &t.registry);
        if (c.message.empty()) {
            // ASSERT stops the test here because the next line reads through ctl.
            ASSERT_TRUE(ctl) << c.event << ": " << err;
            EXPECT_EQ(std::get<int>(ctl->states[0].events[0].arg), 2);
        } else {
            EXPECT_FALSE(ctl) << c.event;
            EXPECT_NE(err.find("Events.controller.json: state 0 'idle': event 0: " + c.message),
                      std::string::npos)
                << c.event << "\n"
                << err;
        }
    }
}

TEST(Animator, EventThatDestroysItsObjectIsSafe) {
    struct Killer : Behaviour {
        // Destroys the object while the animator on it is still in the middle of calling its
        // events.
        void Step(int) { world().destroyImmediate(&gameObject()); }
    };
    AnimWorld t;
    // "Machine" was loaded before this type was registered, yet its event reaches it: the call
    // goes by operation name and is not tied to StepReceiver.
    t.registry.add<Killer>("Killer", "tests").op("Step", &Killer::Step);
    t.renderer->gameObject().addComponent<Killer>();
    t.anim->setInteger("mode", 7);
    // The first frame enters "blink", the third reaches the event at 0.1 s, and the fourth runs
    // with the animator gone. From then on t.anim and t.renderer must not be used.
    t.frames(4);
    EXPECT_EQ(t.w().subsystem<AnimSystem>()->count(), 0u);
}

TEST(Animator, SceneDataSetsTheControllerAndSpeed) {
    AnimWorld t;
    std::string err;
    ASSERT_TRUE(t.w().loadSceneNow("Animated", &err)) << err;
    auto* blinker = t.w().find("Blinker")->getComponent<Animator>();
    auto* slow = t.w().find("Slow")->getComponent<Animator>();
    ASSERT_TRUE(blinker && slow);
    EXPECT_EQ(blinker->controller()->path, "Machine");
    EXPECT_EQ(slow->speed, 0.25f);
    auto frame = [](Animator* a) {
        const auto& s = a->gameObject().getComponent<SpriteRenderer>()->sprite();
        return s->path.substr(s->path.find('#') + 1);
    };
    EXPECT_EQ(frame(slow), "red");  // the controller's first frame replaces the scene's sprite at once
    // Two frames are 0.1 s, which brings the blinker to its second picture. At speed 0.25 the slow
    // one has covered just 0.025 s and still shows its first.
    t.frames(2);
    EXPECT_EQ(frame(blinker), "green");
    EXPECT_EQ(frame(slow), "red");
}
