#pragma once
// The framework's host component and static entry point. It starts the framework, owns the
// interpolation pools, runs every timed operation the framework's users schedule (as sequences on
// its component), keeps the paused flag with the pause-button wiring, does slow motion, random numbers
// and colours, parses hexadecimal colours and loads a scene after a delay.
//
// Every operation is static and works on Instance, which makes the component on first use: an object
// named "<---[Orvex Engine] version 1.2.0---> (Singleton)" that survives scene loads.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/framework/core/Debugger.h"
#include "game/framework/core/LogType.h"
#include "game/framework/core/Scene.h"
#include "game/framework/core/Singleton.h"
#include "game/framework/interpolation/Interpolation.h"
#include "game/framework/interpolation/InterpolationManager.h"
#include "game/framework/interpolation/InterpolationPool.h"
#include "game/framework/utils/Event.h"

namespace OrvexEngine::Interpolations {
class InterpolationManager;  // declared again for the include cycle through Interpolation.h
}

namespace OrvexEngine {

namespace detail {
// Names the pools' type through T, so templates below may use it where it is still incomplete.
template <typename T>
struct ManagerOf {
    using type = Interpolations::InterpolationManager;
};
}  // namespace detail

class Orvex : public Singleton<Orvex> {
public:
    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;

    static constexpr const char* Version = "1.2.0";
    /// Which messages Debugger lets through once logging is enabled; nothing in the game changes it.
    static inline LogType LoggingType = LogType::Default;
    /// Raised after a delayed scene load; engine start subscribes Clear.
    static inline Utils::Event<> onSceneChanged;
    /// Raised by an authoring tool on each of its updates; nothing raises it in the game.
    static inline Utils::Event<> editorUpdate;

    Orvex();
    ~Orvex() override;

    /// True only inside an authoring tool (never in this game) while "ENABLE_LOG" (1 when absent) is 1.
    static bool EnableLog();
    /// Stores "ENABLE_LOG" as 1 or 0.
    static void EnableLog(bool value);
    static bool IsPaused();
    /// Paused by the pause buttons, or the time scale is 0.
    static bool IsOnPause();

    /// Cancels every sequence running on the Orvex component (interpolations included) and empties every
    /// interpolation pool.
    static void Clear();

    // ---- timed operations: each starts one sequence on the Orvex component; its first step runs
    // inside the call.
    /// Runs action every frame while less than duration seconds of game time have passed, then callback.
    static void For(float duration, Action action, Action callback = {});
    /// As For, on real time.
    static void ForRealTime(float duration, Action action, Action callback = {});
    /// Runs action once after delay seconds of game time.
    static void After(float delay, Action action);
    static void AfterRealTime(float delay, Action action);
    /// Runs action once per physics step while predicate holds, then callback; first test inside the call.
    static void While(Predicate predicate, Action action = {}, Action callback = {});
    /// Runs action once predicate holds, tested once per frame from the next sequence pass on.
    static void When(Predicate predicate, Action action = {});
    /// A wait of delay seconds of real time, to co_await inside a caller's own sequence.
    static engine::Task WaitFor(float delay);
    /// Runs the caller's sequence on the Orvex component.
    static void DOCoroutine(engine::Task arg);
    /// For duration seconds of real time the game runs 1/scaleFactor as fast (physics step with it);
    /// then time scale 1, step 0.02 s, and callback. Nothing at all when scaleFactor <= 0.
    static void SlowMotion(float duration, int scaleFactor, Action callback = {});

    // ---- random numbers from the world's one seedable generator
    static engine::Color RandomColor();
    static engine::Color RandomColor(float maxR, float maxG, float maxB, float minA);
    /// Uniform in [min, max] (either order), never prohibedValue; 0 when that is the only value.
    static int RandomNumberLessValue(int min, int max, int prohibedValue);
    /// Uniform in [min, max], never one of prohibedValues; 0 when min >= max or every value is prohibited.
    static int RandomNumberLessValues(int min, int max, const std::vector<int>& prohibedValues);

    /// "#FF8000" or "FF8000" to an opaque colour; black (with an error) for anything else.
    static engine::Color HexToColor(std::string hex);

    /// Time scale 1 at once; after delay seconds of real time: Clear, load level, raise onSceneChanged.
    static void LoadLevelAfterDelay(const std::string& level, float delay);

    /// One toggle button. Button is anything with `onClick.add(std::function<void()>)` and
    /// `gameObject()`, as the UI module's button has.
    template <typename Button>
    static void AddPauseListener(Button& pauseBtn, Action onPauseIn, Action onPauseOut) {
        pauseBtn.onClick.add([onPauseIn = std::move(onPauseIn), onPauseOut = std::move(onPauseOut)] {
            TogglePause(onPauseIn, onPauseOut);
        });
    }
    /// A pause button, hidden while paused, and a resume button.
    template <typename Button>
    static void AddPauseListener(Button& pauseBtn, Button& resumeBtn, Action onPauseIn, Action onPauseOut) {
        engine::Ref<engine::GameObject> pauseObject = &pauseBtn.gameObject();
        pauseBtn.onClick.add(
            [pauseObject, onPauseIn = std::move(onPauseIn)] { PauseIn(onPauseIn, pauseObject); });
        resumeBtn.onClick.add(
            [pauseObject, onPauseOut = std::move(onPauseOut)] { PauseOut(onPauseOut, pauseObject); });
    }

    /// Runs task iteration times in a row; the wall-clock time in whole milliseconds.
    static float TestPerformance(int iteration, const Action& task);

    // ---- interpolation
    /// An interpolation from its pool, not started. Throws std::invalid_argument for a T that cannot be
    /// interpolated.
    template <typename T>
    static std::shared_ptr<Interpolations::Interpolation<T>> To(
        T startValue, std::type_identity_t<T> endValue, float duration,
        std::function<void(std::type_identity_t<T>)> setter);
    template <typename T>
    static std::shared_ptr<Interpolations::Interpolation<T>> To(
        T startValue, std::function<void(std::type_identity_t<T>)> setter, std::type_identity_t<T> endValue,
        float duration) {
        return To<T>(std::move(startValue), std::move(endValue), duration, std::move(setter));
    }
    /// Runs the interpolation's sequence on the Orvex component (same type check as To).
    template <typename T>
    static void StartInterpolation(Interpolations::Interpolation<T>& interpolation);
    /// Unless cached, back into the pool of its type.
    template <typename T>
    static void RecycleInterpolation(Interpolations::Interpolation<T>& interpolation);

    /// The pools (made by engine start).
    Interpolations::InterpolationManager& GetInterpolationManager();

protected:
    void onCreate() override;

private:
    static void StartEngine();
    /// Throws the argument error of To for a type outside the supported set.
    static void CheckInterpolable(const std::type_info& type);
    static void TogglePause(const Action& onPauseIn, const Action& onPauseOut);
    static void PauseIn(const Action& onPauseIn, const engine::Ref<engine::GameObject>& pauseObject);
    static void PauseOut(const Action& onPauseOut, const engine::Ref<engine::GameObject>& pauseObject);

    std::unique_ptr<Interpolations::InterpolationManager> mInterpolationManager;
    bool mIsStarted = false;
    bool mIsPaused = false;
};

// ---- template definitions

template <typename T>
std::shared_ptr<Interpolations::Interpolation<T>> Orvex::To(
    T startValue, std::type_identity_t<T> endValue, float duration,
    std::function<void(std::type_identity_t<T>)> setter) {
    CheckInterpolable(typeid(T));
    Orvex* orvex = Instance();
    if (!orvex)
        return Interpolations::InterpolationPool<T>::Make(std::move(startValue), std::move(endValue),
                                                          duration, std::move(setter));
    typename detail::ManagerOf<T>::type& pools = orvex->GetInterpolationManager();
    return pools.template Pop<T>(std::move(startValue), std::move(endValue), duration, std::move(setter));
}

template <typename T>
void Orvex::StartInterpolation(Interpolations::Interpolation<T>& interpolation) {
    CheckInterpolable(typeid(T));
    if (Orvex* orvex = Instance()) orvex->startSequence(interpolation.Run());
}

template <typename T>
void Orvex::RecycleInterpolation(Interpolations::Interpolation<T>& interpolation) {
    if (interpolation.IsCached()) return;
    auto shared = interpolation.weak_from_this().lock();
    Orvex* orvex = _instance.get();  // no host, no pools: nothing to return it to
    if (!shared || !orvex || !orvex->mInterpolationManager) return;
    typename detail::ManagerOf<T>::type& pools = *orvex->mInterpolationManager;
    pools.template Push<T>(std::move(shared));
}

}  // namespace OrvexEngine

namespace OrvexEngine::Interpolations {

template <typename T>
Interpolation<T>& Interpolation<T>::Start() {
    if (mEaseType == EaseTypes::Custom && !mCustomEase) {
        Debugger::LogError("Animation Curve cannot be null for EaseType.Custom.");
        return *this;
    }
    mIsTerminated = false;
    mIsPlaying = false;
    mIspaused = false;
    mIsStarted = true;
    Orvex::StartInterpolation(*this);
    return *this;
}

template <typename T>
void Interpolation<T>::Terminate() {
    if (!mIsStarted || mIsTerminated) return;
    mIspaused = false;
    mIsTerminated = true;
    mIsPlaying = false;
    mIsStarted = false;
    TerminateCallback.Invoke(*this);
    if (!mIsCached) Orvex::RecycleInterpolation(*this);
}

template <typename T>
engine::Task Interpolation<T>::Run() {
    auto keep = this->weak_from_this().lock();  // a pooled interpolation lives as long as its run
    const std::uint64_t run = ++mRun;
    engine::World* w = engine::World::current();
    if (!w) co_return;
    int pass = 0;
    co_await engine::wait::realSeconds(mStartDelay);
    if (Stale(run)) co_return;
    StartCallback.Invoke(*this);
    for (;;) {
        if (Stale(run)) co_return;
        if (mRepeatCount != -1 && pass > mRepeatCount) {
            Terminate();
            co_return;
        }
        float timer = 0;
        if (mDuration <= 0) {
            // A pass of no length still lands on its end value.
            if (mHasTargetObject && !mTargetObject) {
                Terminate();
                co_return;
            }
            if (mIsTerminated) co_return;
            if (CanBeInterpolated()) {
                Interpolate(1);
                UpdateCallback.Invoke(*this);
            }
        }
        while (timer < mDuration) {
            if (mHasTargetObject && !mTargetObject) {
                Terminate();
                co_return;
            }
            if (mIsTerminated || Stale(run)) co_return;
            if (CanBeInterpolated()) {
                float dt = w->time().deltaTime;
                if (!mDisableOnPause && dt == 0) dt = w->time().unscaledDeltaTime;
                timer += dt * mTimeScale;
                Interpolate(timer / mDuration);
                UpdateCallback.Invoke(*this);
            }
            co_await engine::wait::nextFrame();
        }
        if (mIsTerminated || Stale(run)) co_return;
        if (mRepeatCount != -1) ++pass;
        if (mLoopType == LoopTypes::Reverse) std::swap(mStartValue, mEndValue);
        CompleteCallback.Invoke(*this);
        co_await engine::wait::realSeconds(mRepeatInterval);
    }
}

}  // namespace OrvexEngine::Interpolations
