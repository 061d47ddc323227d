#pragma once
// Timed sequences as C++20 coroutines.
//
//   Task Door::open() {
//       co_await wait::seconds(0.5f);        // game time: stands still at time scale 0
//       co_await wait::realSeconds(1);       // real time
//       co_await wait::nextFrame();
//       co_await wait::nextPhysicsStep();
//       co_await wait::until([&] { return ready; });
//       co_await otherTask();                // runs the inner sequence to its end first
//   }
//
// A Task does nothing until a behaviour starts it (Behaviour::startSequence), which runs its first
// step at once. The world resumes it when its wait is over and destroys it with its behaviour. Each
// sequence keeps the world that started it, so its waits read that world's clocks whatever else runs.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using SequenceId = std::uint64_t;

class World;

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, PhysicsStep, Until };

struct TaskPromise;

/// What the innermost running coroutine of a sequence waits for; kept on the outermost promise.
struct WaitState {
    World* world = nullptr;  // the world that runs the sequence
    WaitKind kind = WaitKind::None;
    double until = 0;        // time to resume at (game or real seconds)
    std::int64_t frame = 0;  // frame the wait began (NextFrame)
    std::function<bool()> predicate;
    std::coroutine_handle<TaskPromise> leaf;  // innermost coroutine to resume
};

class Task {
public:
    using promise_type = TaskPromise;
    using Handle = std::coroutine_handle<TaskPromise>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a Task from another Task runs it as an inner sequence.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

struct TaskPromise {
    WaitState* wait = nullptr;  // the sequence's wait state (outermost promise owns it)
    WaitState ownWait;          // used when this is the outermost coroutine
    std::coroutine_handle<TaskPromise> parent;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
            auto& p = h.promise();
            if (p.parent) {
                if (p.wait) p.wait->leaf = p.parent;
                return p.parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

inline std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<TaskPromise> parent) noexcept {
    auto& child = handle_.promise();
    child.parent = parent;
    child.wait = parent.promise().wait;
    if (child.wait) child.wait->leaf = handle_;
    return handle_;
}

inline void Task::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace wait {

struct Awaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> h);
    void await_resume() const noexcept {}
};

inline Awaiter nextFrame() { return {WaitKind::NextFrame}; }
/// Seconds of game time (scaled; stands still at time scale 0).
inline Awaiter seconds(double s) { return {WaitKind::GameSeconds, s}; }
/// Seconds of real time.
inline Awaiter realSeconds(double s) { return {WaitKind::RealSeconds, s}; }
/// Until the end of the next physics step.
inline Awaiter nextPhysicsStep() { return {WaitKind::PhysicsStep}; }
/// Until the predicate holds, tested once per frame.
inline Awaiter until(std::function<bool()> p) { return {WaitKind::Until, 0, std::move(p)}; }

}  // namespace wait
}  // namespace engine
