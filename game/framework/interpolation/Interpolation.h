#pragma once
// An interpolation moves a value from a start to an end over a duration through an easing curve and
// hands each new value to a setter. It runs as a timed sequence on the Orvex component, and goes back
// to its pool when it ends (unless its user keeps it with SetCached).
//
// Interpolations are shared objects: the pool, the running sequence and the user each hold one. Only
// their pool makes them (Orvex::To, or InterpolationPool::Make), so a run can always keep its
// interpolation alive; one on the stack or copied out of its owner cannot exist.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "game/framework/interpolation/EaseTypes.h"
#include "game/framework/interpolation/Easing.h"
#include "game/framework/interpolation/Interpolable.h"
#include "game/framework/utils/Event.h"
#include "game/framework/utils/TransformExtensions.h"

namespace OrvexEngine::Interpolations {

template <typename T>
class InterpolationPool;

template <typename T>
class Interpolation : public Interpolable, public std::enable_shared_from_this<Interpolation<T>> {
public:
    using Setter = std::function<void(T)>;
    using Callback = Utils::Event<Interpolation&>;

    Interpolation(const Interpolation&) = delete;
    Interpolation& operator=(const Interpolation&) = delete;

    // ---- callbacks, each given this interpolation
    Callback StartCallback;      ///< after the start delay
    Callback UpdateCallback;     ///< after each advancing step
    Callback PauseCallback;      ///< kept for users; nothing raises it
    Callback CompleteCallback;   ///< at the end of every pass
    Callback TerminateCallback;  ///< on termination

    // ---- operations
    /// Starts the run sequence on the Orvex component (a Custom ease needs its curve).
    Interpolation& Start() override;
    Interpolation& OnComplete(std::function<void(Interpolable&)> action) override {
        CompleteCallback.Add([action = std::move(action)](Interpolation& i) { action(i); });
        return *this;
    }
    /// Binds a scene object: the run ends when it is destroyed and waits while it is hidden.
    Interpolation& SetTargetObject(engine::GameObject* go) {
        mTargetObject = go;
        mHasTargetObject = true;
        return *this;
    }
    void Reverse() { std::swap(mStartValue, mEndValue); }
    /// Ends a started run: raises TerminateCallback and, unless cached, returns it to its pool.
    void Terminate();
    /// Keeps it with its user: never returned to a pool, and it can be started again.
    void SetCached() { mIsCached = true; }

    // Settings the run honours; they start at their reset values.
    Interpolation& SetEaseType(EaseTypes v) {
        mEaseType = v;
        return *this;
    }
    Interpolation& SetLoopType(LoopTypes v) {
        mLoopType = v;
        return *this;
    }
    Interpolation& SetRotationMode(RotationModes v) {
        mRotationMode = v;
        return *this;
    }
    /// Extra passes after the first; -1 repeats for ever.
    Interpolation& SetRepeatCount(int v) {
        mRepeatCount = v;
        return *this;
    }
    /// Seconds of real time before the first pass.
    Interpolation& SetStartDelay(float v) {
        mStartDelay = v;
        return *this;
    }
    /// Seconds of real time between passes.
    Interpolation& SetRepeatInterval(float v) {
        mRepeatInterval = v;
        return *this;
    }
    /// True (default): stands still while the time scale is 0; false: runs on real time then.
    Interpolation& SetDisableOnPause(bool v) {
        mDisableOnPause = v;
        return *this;
    }
    /// True (default): waits while the bound object or an ancestor is inactive.
    Interpolation& SetDisableOnHide(bool v) {
        mDisableOnHide = v;
        return *this;
    }
    Interpolation& SetCustomEase(EaseCurve curve) {
        mCustomEase = std::move(curve);
        return *this;
    }

    // ---- getters
    engine::GameObject* TargetObject() const { return mTargetObject.get(); }
    const T& StartValue() const { return mStartValue; }
    const T& EndValue() const { return mEndValue; }
    const std::type_info& Type() const { return *mType; }
    bool IsTerminated() const { return mIsTerminated; }
    /// The result of the last visibility test.
    bool IsPlaying() const { return mIsPlaying; }
    bool HasTargetObject() const { return mHasTargetObject; }
    bool IsStarted() const { return mIsStarted; }
    bool IsCached() const { return mIsCached; }
    int RepeatCount() const { return mRepeatCount; }
    /// Seconds into the current pass at the last step.
    float CurrentTime() const { return mCurrentTime; }
    float Duration() const { return mDuration; }
    float StartDelay() const { return mStartDelay; }
    float RepeatInterval() const { return mRepeatInterval; }
    EaseTypes EaseType() const { return mEaseType; }
    LoopTypes LoopType() const { return mLoopType; }
    RotationModes RotationMode() const { return mRotationMode; }
    bool IsDisableOnPause() const { return mDisableOnPause; }
    bool IsDisableOnHide() const { return mDisableOnHide; }
    /// Speed factor of this interpolation.
    float TimeScale() const { return mTimeScale; }
    void TimeScale(float v) { mTimeScale = v; }

    // ---- internal
    /// Gives every field its reset value (the type, pause and cached flags stay) and ends any run.
    Interpolation& Reset(T from, T to, float duration, Setter setter) {
        mTargetObject = nullptr;
        mStartValue = std::move(from);
        mEndValue = std::move(to);
        mType = &typeid(T);
        mIsTerminated = false;
        mIsPlaying = false;
        mHasTargetObject = false;
        mIsStarted = false;
        mSetter = std::move(setter);
        mRepeatCount = 0;
        mCurrentTime = 0;
        mDuration = duration;
        mStartDelay = 0;
        mRepeatInterval = 0;
        mLastTimeScale = 1;
        mEaseType = EaseTypes::Linear;
        mLoopType = LoopTypes::Restart;
        mRotationMode = RotationModes::Around360;
        mDisableOnPause = true;
        mDisableOnHide = true;
        mCustomEase = nullptr;
        mTimeScale = 1;
        StartCallback.Clear();
        UpdateCallback.Clear();
        PauseCallback.Clear();
        CompleteCallback.Clear();
        TerminateCallback.Clear();
        ++mRun;
        return *this;
    }

    /// One step at `time` = timer / duration (the last step may pass 1).
    void Interpolate(float time) {
        if (!CanBeInterpolated()) return;
        mCurrentTime = mDuration * time;
        const EaseCurve* curve = mEaseType == EaseTypes::Custom && mCustomEase ? &mCustomEase : nullptr;
        T value = Easing::Ease<T>(mEaseType, mStartValue, mEndValue, time, curve, mRotationMode);
        if (mSetter) mSetter(value);
    }

    /// False while hiding is honoured and the bound object or one of its ancestors is inactive.
    bool CanBeInterpolated() {
        bool can = true;
        engine::GameObject* target = mTargetObject.get();
        if (mDisableOnHide && mHasTargetObject && target) {
            can = target->activeSelf() && Extensions::TransformExtensions::TrueForAllParent(
                                              target->transform(), [](const engine::Transform& t) {
                                                  return t.gameObject().activeSelf();
                                              });
        }
        mIsPlaying = can;
        return can;
    }

    /// The run sequence. Ends early when the interpolation is terminated, reset or started again.
    engine::Task Run();

private:
    friend class InterpolationPool<T>;
    Interpolation(T from, T to, float duration, Setter setter) {
        Reset(std::move(from), std::move(to), duration, std::move(setter));
    }

    bool Stale(std::uint64_t run) const { return mRun != run; }

    engine::Ref<engine::GameObject> mTargetObject;
    T mStartValue{};
    T mEndValue{};
    const std::type_info* mType = &typeid(T);
    bool mIsTerminated = false;
    bool mIsPlaying = false;
    bool mIspaused = false;
    bool mHasTargetObject = false;
    bool mIsStarted = false;
    bool mIsCached = false;
    Setter mSetter;
    int mRepeatCount = 0;
    float mCurrentTime = 0;
    float mDuration = 0;
    float mStartDelay = 0;
    float mRepeatInterval = 0;
    float mLastTimeScale = 1;
    EaseTypes mEaseType = EaseTypes::Linear;
    LoopTypes mLoopType = LoopTypes::Restart;
    RotationModes mRotationMode = RotationModes::Around360;
    bool mDisableOnPause = true;
    bool mDisableOnHide = true;
    EaseCurve mCustomEase;
    float mTimeScale = 1;
    // Which run is current: a start, a reset or a termination moves it on, so an older run sequence of
    // this (pooled and reused) interpolation ends instead of driving it twice.
    std::uint64_t mRun = 0;
};

}  // namespace OrvexEngine::Interpolations

// Start, Terminate and Run need Orvex; their definitions follow its class.
#include "game/framework/core/Orvex.h"
