/*
 * Steps a Timer in frames of 0.02 s and compares the image's fill, the label and the end callback
 * with values worked out from the frame count. Bar supplies the image and label, and its make()
 * hands back a timer that is set up but not running, so each test chooses when to start it. The
 * callback raises ended, which framesToEnd watches.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/Timer.h"
#include "tests/framework/ui/ServiceWorld.h"

using engine::Color;
using fwtest::ServiceWorld;
using OrvexEngine::Timer;
using OrvexEngine::TimerType;

namespace {

const Color kStart{0, 1, 0, 1};
const Color kEnd{1, 0, 0, 1};

struct Bar : ServiceWorld {
    // The ServiceWorld base is built before these members, so the world already exists when their
    // initialisers ask for it.
    engine::ui::Image* image = w().createObject("Bar").addComponent<engine::ui::Image>();
    engine::ui::Text* text = w().createObject("Label").addComponent<engine::ui::Text>();
    int ended = 0;
    Timer* make(float length, bool reverse, TimerType type = TimerType::Timer) {
        Timer* t = Timer::NewTimer(
            image, length, text, [this] { ++ended; }, reverse);
        t->type = type;
        t->startsColor = kStart;
        t->endsColor = kEnd;
        return t;
    }
    /// Frames until the callback came; how many.
    int framesToEnd(int max = 2000) {
        // Gives the 1-based frame on which ended was first seen, or -1 after max frames. Nothing
        // sets ended back to 0, so a second call on the same Bar would return 1.
        for (int i = 1; i <= max; ++i) {
            frames(1);
            if (ended) return i;
        }
        return -1;
    }
};

}  // namespace

TEST(Timer, CountsUpOverItsLengthTurnsAtThreeQuartersAndCallsBackTheFrameAfterTheEnd) {
    Bar b;
    b.make(10, false)->StartTimer();
    EXPECT_EQ(b.image->color, kStart);
    // 2.5 of 10 s is a fill of 0.25, and the label drops the fraction, giving "2".
    b.frames(125);  // 2.5 s
    EXPECT_NEAR(b.image->fillAmount(), 0.25f, 0.003f);
    EXPECT_EQ(b.text->text, "2");
    // 370 frames make 7.4 s, just under three quarters; the next 10 reach 7.6 s and turn the
    // colour.
    b.frames(245);
    EXPECT_EQ(b.image->color, kStart);
    b.frames(10);  // past 7.5 s
    EXPECT_EQ(b.image->color, kEnd);
    // 500 frames of 0.02 s fill the bar; the callback comes on the one after.
    const int rest = b.framesToEnd();
    // One frame of slack allows for float sums of 0.02 not landing exactly on 10.
    EXPECT_NEAR(380 + rest, 501, 1);
    EXPECT_FLOAT_EQ(b.image->fillAmount(), 1);
    EXPECT_EQ(b.text->text, "10");
}

TEST(Timer, InReverseTheBarEmptiesAndThePercentageStillCountsUp) {
    Bar b;
    Timer* t = b.make(10, true, TimerType::ProgressBar);
    t->ResetTimer();
    EXPECT_FLOAT_EQ(b.image->fillAmount(), 1);
    EXPECT_EQ(b.text->text, "10");
    t->StartTimer();
    b.frames(151);  // a little past 30 %
    EXPECT_NEAR(b.image->fillAmount(), 0.7f, 0.003f);
    EXPECT_EQ(b.text->text, "30%");
    // 151 frames are 3.02 s, which leaves 6.98 s, reported as 6 without the fraction.
    EXPECT_EQ(t->RemainingTime(), 6);
}

TEST(Timer, ZeroOrNegativeLengthEndsOnTheNextFrameWithoutNumbersThatAreNotNumbers) {
    for (float length : {0.0f, -3.0f}) {
        Bar b;
        Timer* t = b.make(length, false);
        t->StartTimer();
        // The bar is full as soon as StartTimer returns, before any frame; only the callback waits
        // for the next one.
        EXPECT_FLOAT_EQ(b.image->fillAmount(), 1) << length;
        EXPECT_EQ(b.text->text, "0") << length;
        EXPECT_EQ(b.framesToEnd(5), 1) << length;
        EXPECT_EQ(t->rate, 0) << length;
    }
}

TEST(Timer, PauseHoldsTheBarResumeGoesOnAndAStoppedTimeScaleHoldsItToo) {
    Bar b;
    Timer* t = b.make(4, false);
    t->StartTimer();
    b.frames(50);
    const float at = b.image->fillAmount();
    t->PauseTimer();
    b.frames(50);
    EXPECT_FLOAT_EQ(b.image->fillAmount(), at);
    t->ResumeTimer();
    b.w().time().timeScale = 0;
    b.frames(50);
    EXPECT_FLOAT_EQ(b.image->fillAmount(), at);
    b.w().time().timeScale = 1;
    b.frames(50);
    // Only the first and last 50 frames count, 2 s of 4, so neither the pause nor the stopped
    // scale used up any time.
    EXPECT_NEAR(b.image->fillAmount(), 0.5f, 0.003f);
}

TEST(Timer, RestartBeginsAgainFromTheStartAndAutoRestartLoopsUntilStopped) {
    Bar b;
    Timer* t = b.make(2, false);
    t->StartTimer();
    b.frames(60);
    t->RestartTimer();
    EXPECT_FLOAT_EQ(b.image->fillAmount(), 0);
    EXPECT_EQ(b.image->color, kStart);
    // The restart came 1.2 s into a 2 s run, so a timer that merely went on would end after about
    // 41 frames.
    EXPECT_NEAR(b.framesToEnd(), 101, 1);  // a whole run again, not the rest of the first

    // Placed in a scene with startOnAwake and autoRestart: three runs in 6 s, then Stop holds it.
    engine::GameObject& o = b.w().createObjectDeferred("Placed", nullptr);
    // The fields are filled in before finishConstruction, since startOnAwake has to be set by the
    // time the timer wakes.
    auto* placed = o.addComponent<Timer>();
    int runs = 0;
    placed->progressBar = b.image;
    placed->maxValue = 2;
    placed->startOnAwake = placed->autoRestart = true;
    placed->onEnd.Add([&runs] { ++runs; });
    b.w().finishConstruction(o);
    // Three runs of about 101 frames fit into 310; a fourth would need about 404.
    b.frames(310);
    EXPECT_EQ(runs, 3);
    placed->StopTimer();
    const float held = b.image->fillAmount();
    // 4 s is longer than a full run, so a timer still looping would raise runs here.
    b.frames(200);
    EXPECT_EQ(runs, 3);
    EXPECT_FLOAT_EQ(b.image->fillAmount(), held);
}
