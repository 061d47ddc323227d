#pragma once
// One countdown or count-up over maxValue seconds of game time, shown on a filled image (a bar) and
// optionally on a label, as whole seconds or as a percentage. It can colour the bar near the end, call
// back when it ends and restart itself. Placed in a scene or made from code with NewTimer.

#include <functional>

#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/utils/Event.h"

namespace OrvexEngine {

/// What the label shows: whole seconds, or the percentage done.
enum class TimerType { Timer = 0, ProgressBar = 1 };

class Timer : public engine::Behaviour {
public:
    /// From this share of a run on the bar takes endsColor.
    static constexpr float kEndsColorFrom = 0.75f;

    TimerType type = TimerType::Timer;
    engine::Ref<engine::ui::Image> progressBar;
    /// May be unset: then only the bar shows the run.
    engine::Ref<engine::ui::Text> label;
    /// The run's length, game seconds. A length of 0 or less ends the run on its first step.
    float maxValue = 0;
    /// False: the bar fills from 0 to 1 and the seconds count up; true: it empties and they count down.
    bool reverse = false;
    bool startOnAwake = false;
    /// With startOnAwake: restart every time a run ends.
    bool autoRestart = false;
    bool changeColor = true;
    engine::Color startsColor = engine::Color::white();
    engine::Color endsColor = engine::Color::white();
    /// The shown whole seconds (elapsed, or left when reverse).
    float remainingTime = 0;
    /// Progress per second: 1 / maxValue while running, 0 while paused.
    float rate = 0;
    /// Raised on the step after a run reached its end.
    Utils::Event<> onEnd;

    TimerType Type() const { return type; }
    void Type(TimerType t) { type = t; }
    float RemainingTime() const { return remainingTime; }

    /// A new object "Timer" with a timer on it, not started.
    static Timer* NewTimer(engine::ui::Image* progress, float maxValue, bool reverse);
    static Timer* NewTimer(engine::ui::Image* progress, float maxValue, engine::ui::Text* label,
                           bool reverse);
    /// callback becomes the only subscriber of onEnd.
    static Timer* NewTimer(engine::ui::Image* progress, float maxValue, engine::ui::Text* label,
                           std::function<void()> callback, bool reverse);

    /// Starts a run (runs already going carry on, advancing the same bar).
    void StartTimer();
    /// Cancels every run; the bar and label keep their last state.
    void StopTimer();
    void RestartTimer();
    void PauseTimer();
    void ResumeTimer();
    /// The bar and label at the start of a run.
    void ResetTimer();
    void ResetTimer(float value);

    void onCreate() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task Run();
    float Rate() const;
    void ShowLabel(const std::string& text);
};

}  // namespace OrvexEngine

namespace engine {
template <>
struct EnumNames<OrvexEngine::TimerType> {
    static constexpr const char* const kNames[] = {"Timer", "ProgressBar"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
}  // namespace engine
