/*
 * Drives a bar and an optional label from a coroutine, Run, that moves a progress value t from 0
 * to 1 by rate times the frame time and then raises onEnd. Scene timers are set up in onCreate,
 * while those made by NewTimer need a StartTimer call. Pausing and resuming only change rate,
 * which overlapping runs share; stopping cancels the sequences themselves. ResetTimer redraws the
 * start state but leaves a running t alone, so RestartTimer stops first, then resets, then starts.
 */
#include "game/framework/ui/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace OrvexEngine {

namespace {

// Plain decimal: a whole number without a point.
std::string Number(float v) { return fmt::format("{}", v); }

}  // namespace

Timer* Timer::NewTimer(engine::ui::Image* progress, float maxValue, bool reverse) {
    engine::World* w = engine::World::current();
    if (!w) return nullptr;
    auto* t = w->createObject("Timer").addComponent<Timer>();
    t->maxValue = maxValue;
    t->progressBar = progress;
    t->reverse = reverse;
    t->label = nullptr;
    t->onEnd.Clear();
    return t;
}

Timer* Timer::NewTimer(engine::ui::Image* progress, float maxValue, engine::ui::Text* label, bool reverse) {
    Timer* t = NewTimer(progress, maxValue, reverse);
    if (t) t->label = label;
    return t;
}

Timer* Timer::NewTimer(engine::ui::Image* progress, float maxValue, engine::ui::Text* label,
                       std::function<void()> callback, bool reverse) {
    Timer* t = NewTimer(progress, maxValue, label, reverse);
    if (t && callback) t->onEnd.Add(std::move(callback));
    return t;
}

// A length of 0 or less gives 0 instead of a division by zero. A length of 4 gives 0.25 per
// second.
float Timer::Rate() const { return maxValue > 0 ? 1.0f / maxValue : 0.0f; }

void Timer::ShowLabel(const std::string& text) {
    if (engine::ui::Text* l = label.get()) l->text = text;
}

void Timer::onCreate() {
    if (!progressBar) return;  // made by NewTimer: it gets its bar afterwards and waits for StartTimer
    ShowLabel(reverse ? Number(maxValue) : "0");
    progressBar->type = engine::ui::ImageType::Filled;
    progressBar->setFillAmount(reverse ? 1.0f : 0.0f);
    if (startOnAwake) {
        // The handler is added before the start and holds a Ref, so it does nothing once the timer
        // is gone.
        if (autoRestart)
            onEnd.Add([self = engine::Ref<Timer>(this)] {
                if (Timer* t = self.get()) t->RestartTimer();
            });
        StartTimer();
    }
}

void Timer::StartTimer() { startSequence(Run()); }

void Timer::StopTimer() { stopAllSequences(); }

void Timer::RestartTimer() {
    StopTimer();
    ResetTimer();
    StartTimer();
}

// The run keeps stepping but adds 0 to t, so it holds its place. Run sets rate afresh, so a pause
// made before StartTimer has no effect.
void Timer::PauseTimer() { rate = 0; }

void Timer::ResumeTimer() { rate = Rate(); }

void Timer::ResetTimer() {
    if (engine::ui::Image* bar = progressBar.get()) bar->setFillAmount(reverse ? 1.0f : 0.0f);
    remainingTime = reverse ? maxValue : 0;
    ShowLabel(reverse ? Number(maxValue) : "0");
}

void Timer::ResetTimer(float value) {
    // A run in progress keeps its old rate until ResumeTimer or a new run works it out from the
    // new length.
    maxValue = value;
    ResetTimer();
}

engine::Task Timer::Run() {
    if (changeColor && progressBar) progressBar->color = startsColor;
    const float from = reverse ? 1.0f : 0.0f, to = reverse ? 0.0f : 1.0f;
    float t = 0;
    rate = Rate();
    for (bool first = true;; first = false) {
        // Checked before t advances, so the finished bar is shown for a frame before onEnd is
        // raised.
        if (t >= 1) {
            if (onEnd.HasSubscribers()) onEnd.Invoke();
            co_return;
        }
        // The first step shows the start; time runs from the next frame on.
        if (!first) t += rate * float(world().time().frameTime);
        if (maxValue <= 0) t = 1;
        const float value = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
        if (engine::ui::Image* bar = progressBar.get()) bar->setFillAmount(value);
        // Cut to whole seconds: with maxValue 10 and t at 0.25, counting down shows 7 (from 7.5)
        // and counting up shows 2.
        remainingTime = std::trunc(value * std::max(maxValue, 0.0f));
        if (t >= kEndsColorFrom && changeColor && progressBar) progressBar->color = endsColor;
        // The percentage follows t, not value, so it rises even when reverse empties the bar.
        if (type == TimerType::ProgressBar)
            ShowLabel(fmt::format("{}%", int(std::trunc(std::clamp(t, 0.0f, 1.0f) * 100))));
        else
            ShowLabel(Number(remainingTime));
        co_await engine::wait::nextFrame();
    }
}

void Timer::registerType(engine::Registry& r) {
    r.add<Timer>("Timer", "framework")
        .field("type", &Timer::type)
        .field("progressBar", &Timer::progressBar)
        .field("label", &Timer::label)
        .field("maxValue", &Timer::maxValue)
        .field("reverse", &Timer::reverse)
        .field("startOnAwake", &Timer::startOnAwake)
        .field("autoRestart", &Timer::autoRestart)
        .field("changeColor", &Timer::changeColor)
        .field("startsColor", &Timer::startsColor)
        .field("endsColor", &Timer::endsColor)
        .field("remainingTime", &Timer::remainingTime)
        .field("rate", &Timer::rate)
        .op("StartTimer", &Timer::StartTimer)
        .op("StopTimer", &Timer::StopTimer)
        .op("RestartTimer", &Timer::RestartTimer)
        .op("PauseTimer", &Timer::PauseTimer)
        .op("ResumeTimer", &Timer::ResumeTimer);
}

}  // namespace OrvexEngine
