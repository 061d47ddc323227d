/*
 * Drives interpolations through a world frame by frame and checks the values their setters get,
 * how often the callbacks fire and what the float pool holds afterwards. Each test makes a
 * FrameworkWorld first, since the Orvex statics work on the current world; it then takes an
 * interpolation, sets it up, starts it and runs frames. Taking one does not start it. A terminated
 * interpolation goes back to its pool and may be handed out again, so a pointer kept from an
 * earlier run can be the same object as a later one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/ui/UiGroup.h"
#include "game/framework/interpolation/CanvasGroupExtensions.h"
#include "tests/framework/FrameworkWorld.h"

using fwtest::FrameworkWorld;
using OrvexEngine::Orvex;
using OrvexEngine::Extensions::CanvasGroupExtensions;
using OrvexEngine::Interpolations::EaseTypes;
using OrvexEngine::Interpolations::Interpolation;
using OrvexEngine::Interpolations::LoopTypes;

namespace fwtest {
// The expected error text spells this type as fwtest.NotAnimatable, so moving or renaming it
// changes that message.
struct NotAnimatable {
    int x = 0;
};
}  // namespace fwtest

namespace {

// Ten frames make one second, so a run from 0 to 10 over 1 s moves by 1 a frame and the expected
// value equals the number of frames.
constexpr float kFrame = 0.1f;

// The setter captures this, so a Recording has to stay in place and alive while its interpolation
// can still step.
struct Recording {
    std::vector<float> values;
    std::function<void(float)> setter() {
        return [this](float v) { values.push_back(v); };
    }
    // -1 lies outside every range used here, so a setter that was never called cannot pass for one
    // that wrote a start value of 0.
    float last() const { return values.empty() ? -1.0f : values.back(); }
};

}  // namespace

TEST(Interpolation, RunsOverItsDurationThenTerminatesAndGoesBackToItsPool) {
    FrameworkWorld t;
    Recording r;
    int completes = 0, terminates = 0, starts = 0;
    auto i = Orvex::To<float>(0, 10, 1, r.setter());
    EXPECT_FALSE(i->IsStarted());
    i->StartCallback.Add([&](Interpolation<float>&) { ++starts; });
    i->OnComplete([&](OrvexEngine::Interpolations::Interpolable&) { ++completes; });
    i->TerminateCallback.Add([&](Interpolation<float>&) { ++terminates; });
    i->Start();
    auto* pool = Orvex::Instance()->GetInterpolationManager().Pool<float>();
    ASSERT_NE(pool, nullptr);
    // Taking one float interpolation leaves a pool of five, with that one in use and four to
    // spare.
    EXPECT_EQ(pool->all.size(), 5u);
    EXPECT_EQ(pool->availables.size(), 4u);

    t.frames(5, kFrame);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(r.last(), 5, 1e-4f);  // a step every frame, the first with the frame after the start
    // Fifteen frames in all, five more than the run needs, so the counts of 1 below also show that
    // nothing fires again after the end.
    t.frames(10, kFrame);
    EXPECT_FLOAT_EQ(r.last(), 10);  // the last step may pass 1: it lands exactly on the end
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(terminates, 1);
    EXPECT_TRUE(i->IsTerminated());
    EXPECT_EQ(pool->availables.size(), 5u);
    // It lies on top of the stack, which is why the next request gets this very object.
    EXPECT_EQ(pool->availables.top(), i);

    // Taken again, it comes reset.
    auto again = Orvex::To<float>(5, 6, 2, r.setter());
    EXPECT_EQ(again, i);
    EXPECT_FALSE(again->IsTerminated());
    EXPECT_EQ(again->StartValue(), 5);
    EXPECT_EQ(again->Duration(), 2);
    EXPECT_EQ(again->EaseType(), EaseTypes::Linear);
}

TEST(Interpolation, TimeScaleZeroFreezesUnlessDisableOnPauseIsOff) {
    struct Case {
        bool disableOnPause;
        float after1s;
    };
    for (const Case c : {Case{true, 0}, Case{false, 10}}) {
        FrameworkWorld t;
        Recording r;
        auto i = Orvex::To<float>(0, 10, 1, r.setter());
        i->SetDisableOnPause(c.disableOnPause);
        t.time().timeScale = 0;
        i->Start();
        t.frames(12, kFrame);
        // The frozen case expects 0 and not the -1 of an empty recording: the setter is still
        // called, with the start value, while game time stands still.
        EXPECT_FLOAT_EQ(r.last(), c.after1s) << c.disableOnPause;
        EXPECT_EQ(i->IsTerminated(), !c.disableOnPause);
    }
}

TEST(Interpolation, AHiddenTargetWaitsAndADestroyedOneTerminates) {
    FrameworkWorld t;
    engine::GameObject& parent = t.w().createObject("Parent");
    engine::GameObject& target = t.w().createObject("Target", &parent.transform());
    Recording r;
    int terminates = 0;
    auto i = Orvex::To<float>(0, 10, 1, r.setter());
    i->SetTargetObject(&target).TerminateCallback.Add([&](Interpolation<float>&) { ++terminates; });
    parent.setActive(false);  // an inactive ancestor hides it
    i->Start();
    t.frames(5, kFrame);
    // No setter call at all, unlike a run frozen by the time scale, which keeps writing its start
    // value.
    EXPECT_TRUE(r.values.empty());
    EXPECT_FALSE(i->IsPlaying());

    parent.setActive(true);
    t.frames(3, kFrame);
    EXPECT_NEAR(r.last(), 3, 1e-4f);  // picks up where it waited
    EXPECT_TRUE(i->IsPlaying());

    // The run is only at about 0.3 of its way, so the termination below comes from the lost target
    // and not from reaching the end.
    t.w().destroy(&target);
    t.frames(2, kFrame);
    EXPECT_EQ(terminates, 1);
    EXPECT_TRUE(i->IsTerminated());
    EXPECT_EQ(Orvex::Instance()->GetInterpolationManager().Pool<float>()->availables.size(), 5u);
}

TEST(Interpolation, TheSixthWhileFiveRunIsNewlyMade) {
    FrameworkWorld t;
    std::vector<std::shared_ptr<Interpolation<float>>> running;
    // No frame runs in this test, so none of them can end and give its place back: five use up the
    // pool and the sixth has to enlarge it.
    for (int n = 0; n < 6; ++n) {
        running.push_back(Orvex::To<float>(0, 1, 10, [](float) {}));
        running.back()->Start();
    }
    auto* pool = Orvex::Instance()->GetInterpolationManager().Pool<float>();
    EXPECT_EQ(pool->all.size(), 6u);
    EXPECT_TRUE(pool->availables.empty());
    for (std::size_t a = 0; a < running.size(); ++a)
        for (std::size_t b = a + 1; b < running.size(); ++b) EXPECT_NE(running[a], running[b]);
    // The same pool object is read again afterwards, so Clear has to empty it in place.
    Orvex::Clear();
    EXPECT_TRUE(pool->all.empty());
    EXPECT_EQ(t.w().sequenceCount(), 0u);
}

TEST(Interpolation, RepeatsReverseAndAReusedOneIsDrivenOnce) {
    FrameworkWorld t;
    Recording r;
    int completes = 0;
    auto i = Orvex::To<float>(0, 10, 0.5f, r.setter());
    // A repeat count of 1 means one run after the first: 0.5 s out, 0.5 s back, with a completion
    // for each.
    i->SetRepeatCount(1).SetLoopType(LoopTypes::Reverse);
    i->CompleteCallback.Add([&](Interpolation<float>&) { ++completes; });
    i->Start();
    t.frames(6, kFrame);
    EXPECT_FLOAT_EQ(r.last(), 10);
    EXPECT_EQ(completes, 1);
    t.frames(7, kFrame);
    EXPECT_FLOAT_EQ(r.last(), 0);  // back again
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(i->IsTerminated());

    // Terminated while running and handed out again at once: the old run must not drive it too.
    Recording r2;
    auto a = Orvex::To<float>(0, 10, 1, r2.setter());
    a->Start();
    t.frames(2, kFrame);
    a->Terminate();
    auto b = Orvex::To<float>(0, 10, 1, r2.setter());
    ASSERT_EQ(a, b);
    // Both runs write to r2, so the values of the first are dropped before the second is measured.
    r2.values.clear();
    b->Start();
    // One driver gives 3 after three frames; a leftover run stepping as well would give about 6.
    t.frames(3, kFrame);
    ASSERT_FALSE(r2.values.empty());
    EXPECT_NEAR(r2.last(), 3, 1e-4f);  // one step per frame, not two
}

TEST(Interpolation, ZeroDurationLandsOnTheEnd) {
    FrameworkWorld t;
    Recording r;
    Orvex::To<float>(0, 7, 0, r.setter())->Start();
    t.frames(3, kFrame);
    EXPECT_FLOAT_EQ(r.last(), 7);
}

// Only a pool makes them: a run keeps its interpolation alive, which one on the stack would not allow.
static_assert(!std::is_default_constructible_v<Interpolation<float>>);
static_assert(
    !std::is_constructible_v<Interpolation<float>, float, float, float, std::function<void(float)>>);
static_assert(!std::is_copy_constructible_v<Interpolation<float>>);

TEST(Interpolation, TypeCheckAndMissingCurve) {
    FrameworkWorld t;
    // Caught by hand because the text is checked as well as the type of the exception.
    try {
        Orvex::To<fwtest::NotAnimatable>({}, {}, 1, [](fwtest::NotAnimatable) {});
        ADD_FAILURE() << "no argument error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "fwtest.NotAnimatable type cannot be interpolated by OrvexEngine !");
    }
    // Make does not apply the type check that To does, so the refusal comes only when the
    // interpolation is started.
    auto made = OrvexEngine::Interpolations::InterpolationPool<fwtest::NotAnimatable>::Make({}, {}, 1, {});
    EXPECT_THROW(Orvex::StartInterpolation(*made), std::invalid_argument);

    engine::log::Capture cap;
    auto i = Orvex::To<float>(0, 1, 1, [](float) {});
    // A missing curve is logged and the start is given up without an exception, unlike the wrong
    // type above.
    i->SetEaseType(EaseTypes::Custom).Start();
    EXPECT_TRUE(cap.contains("Animation Curve cannot be null for EaseType.Custom."));
    EXPECT_FALSE(i->IsStarted());

    Recording r;
    auto curved = Orvex::To<float>(0, 10, 1, r.setter());
    curved->SetEaseType(EaseTypes::Custom).SetCustomEase([](float x) { return x * x; }).Start();
    t.frames(5, kFrame);
    EXPECT_NEAR(r.last(), 2.5f, 1e-4f);  // 0.5 squared

    // Every supported value type can be asked for.
    Orvex::To<int>(0, 3, 1, [](int) {});
    Orvex::To<engine::Vec2>({}, {1, 1}, 1, [](engine::Vec2) {});
    Orvex::To<engine::Quat>({}, engine::Quat::euler({0, 0, 90}), 1, [](engine::Quat) {});
    Orvex::To<OrvexEngine::Utils::EdgeOffsets>({}, {1, 2, 3, 4}, 1, [](OrvexEngine::Utils::EdgeOffsets) {});
}

TEST(CanvasGroupFades, FadeOutEndsHiddenAndFadeInStartsShown) {
    FrameworkWorld t;
    engine::GameObject& o = t.w().createObject("Popup");
    auto* group = o.addComponent<engine::ui::UiGroup>();
    // The call only prepares the fade. The object stays active until the fade has ended and is
    // switched off then.
    auto out = CanvasGroupExtensions::DOFadeOut(*group, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(out->TargetObject(), &o);
    t.frames(3, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 1);  // not started by the call
    out->Start();
    t.frames(12, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(o.activeSelf());

    // Fading in acts at once: the object is activated and its alpha set to 0 before Start, as an
    // inactive target would only wait.
    auto in = CanvasGroupExtensions::DOFadeIn(*group, 1);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    t.time().timeScale = 0;
    in->Start();
    t.frames(12, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 0);  // a fade stands still while paused
    // The same run goes on from where it stood; twelve frames cover its full second.
    t.time().timeScale = 1;
    t.frames(12, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(o.activeSelf());
}
