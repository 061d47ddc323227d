/*
 * Runs the framework's timed work as coroutines on one host component and keeps the pause state.
 * The public calls wrap the caller's functions in one of the local sequences and hand it to Run,
 * which starts it on the component that Instance() yields. StartEngine prepares that component
 * once, and Clear stops its sequences and empties the pools, also ahead of a delayed scene load.
 * Pausing, slow motion and level loading all write the world's one time scale, so the last writer
 * decides it. The random and colour helpers need only the world or their arguments.
 */
#include "game/framework/core/Orvex.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_set>

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/framework/utils/TypeName.h"

namespace OrvexEngine {

namespace {

// There is no authoring tool around this game, so logging through Debugger.Log stays off.
constexpr bool kInsideAuthoringTool = false;
constexpr const char* kEnableLogKey = "ENABLE_LOG";
constexpr float kFixedStep = 0.02f;

engine::World* CurrentWorld() { return engine::World::current(); }

// `clock` reads game time or real time; both in seconds since start-up.
engine::Task ForSequence(engine::World& w, float duration, Orvex::Action action, Orvex::Action callback,
                         bool realTime) {
    // The world is captured by reference, so it has to outlive the sequence.
    auto now = [&w, realTime] { return realTime ? w.time().realTime : w.time().time; };
    const double start = now();
    // The test comes before the action, so a duration of 0 or less skips the action and goes
    // straight to the callback. The action is called without a test and must be set.
    while (now() < start + duration) {
        action();
        co_await engine::wait::nextFrame();
    }
    if (callback) callback();
}

engine::Task AfterSequence(float delay, Orvex::Action action, bool realTime) {
    if (realTime)
        co_await engine::wait::realSeconds(delay);
    else
        co_await engine::wait::seconds(delay);
    action();
}

engine::Task WhileSequence(Orvex::Predicate predicate, Orvex::Action action, Orvex::Action callback) {
    // A predicate that is false at the first test means no action at all, yet the callback still
    // runs.
    while (predicate()) {
        if (action) action();
        co_await engine::wait::nextPhysicsStep();
    }
    if (callback) callback();
}

engine::Task WhenSequence(Orvex::Predicate predicate, Orvex::Action action) {
    co_await engine::wait::until(predicate);
    if (action) action();
}

// The level name is taken by value because the coroutine outlives the call that starts it; a
// reference could dangle by the time the delay is over.
engine::Task LoadLevelSequence(std::string level, float delay) {
    co_await engine::wait::realSeconds(delay);
    // Clear cancels this sequence too; it still finishes this step.
    Orvex::Clear();
    // The world is looked up after the wait instead of being carried across it.
    if (engine::World* w = CurrentWorld()) w->loadScene(level);
    // StartEngine subscribes Clear to this event, so Clear runs a second time here, after the load
    // call.
    if (Orvex::onSceneChanged.HasSubscribers()) Orvex::onSceneChanged.Invoke();
}

// Common entry to the host for the timed operations. Without an instance the task is not started
// on any component, and the caller gets no sign of it.
void Run(engine::Task task) {
    if (Orvex* orvex = Orvex::Instance()) orvex->startSequence(std::move(task));
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One byte from two characters, blanks around the digits allowed; an empty string on success, else why.
std::string ParseHexByte(std::string_view pair, int& out) {
    std::size_t b = 0, e = pair.size();
    while (b < e && IsBlank(pair[b])) ++b;
    while (e > b && IsBlank(pair[e - 1])) --e;
    // Without this test a pair of blanks would skip the loop and pass as 0.
    if (b == e) return fmt::format("'{}' holds no hexadecimal digit", pair);
    int value = 0;
    for (std::size_t i = b; i < e; ++i) {
        int d = HexDigit(pair[i]);
        if (d < 0) return fmt::format("'{}' is not a hexadecimal byte", pair);
        // "80" gives 8, then 8 * 16 + 0 = 128. Two digits at most keep the value within 0 to 255.
        value = value * 16 + d;
    }
    // Written only on success, so a failed pair leaves the caller's value as it was.
    out = value;
    return {};
}

}  // namespace

Orvex::Orvex() = default;
// Defined here, where InterpolationManager is a complete type, as the unique_ptr member needs to
// destroy it.
Orvex::~Orvex() = default;

void Orvex::onCreate() {
    DesignPatterns::detail::MomentScope scope(gameObject());
    StartEngine();
}

// Repeated calls are harmless to a running host: mIsStarted makes every call after the first
// successful one return early.
void Orvex::StartEngine() {
    Orvex* self = Instance();
    if (!self || self->mIsStarted) return;
    // The event is static and outlives any one host, so a later host would otherwise subscribe
    // Clear again.
    onSceneChanged.Remove(&Orvex::Clear);
    onSceneChanged.Add(&Orvex::Clear);
    self->mInterpolationManager = std::make_unique<Interpolations::InterpolationManager>();
    Clear();
    self->gameObject().name = Debugger::Format("<---[Orvex Engine] version {0}--->", Version);
    self->mIsPaused = false;
    self->mIsStarted = true;
}

// Makes the manager on demand for a call that comes before StartEngine. StartEngine then puts a
// new manager in its place, so a reference obtained earlier must not be kept.
Interpolations::InterpolationManager& Orvex::GetInterpolationManager() {
    if (!mInterpolationManager)
        mInterpolationManager = std::make_unique<Interpolations::InterpolationManager>();
    return *mInterpolationManager;
}

bool Orvex::EnableLog() {
    engine::World* w = CurrentWorld();
    // With the constant false the expression stops at its first operand: the stored value is not
    // read, although the setter below still writes it.
    return kInsideAuthoringTool && w && w->store().getInt(kEnableLogKey, 1) == 1;
}

void Orvex::EnableLog(bool value) {
    if (engine::World* w = CurrentWorld()) w->store().setInt(kEnableLogKey, value ? 1 : 0);
}

bool Orvex::IsPaused() {
    Orvex* o = Instance();
    return o && o->mIsPaused;
}

bool Orvex::IsOnPause() {
    engine::World* w = CurrentWorld();
    return IsPaused() || (w && w->time().timeScale == 0);
}

// Touches sequences and pools only; the paused flag and the time scale stay as they are.
void Orvex::Clear() {
    Orvex* o = Instance();
    if (!o) return;
    o->stopAllSequences();
    if (o->mInterpolationManager) o->mInterpolationManager->Clear();
    // The pools have let go of everything they made; that is all the memory there is to give back.
}

void Orvex::For(float duration, Action action, Action callback) {
    if (engine::World* w = CurrentWorld())
        Run(ForSequence(*w, duration, std::move(action), std::move(callback), false));
}

void Orvex::ForRealTime(float duration, Action action, Action callback) {
    if (engine::World* w = CurrentWorld())
        Run(ForSequence(*w, duration, std::move(action), std::move(callback), true));
}

void Orvex::After(float delay, Action action) { Run(AfterSequence(delay, std::move(action), false)); }

void Orvex::AfterRealTime(float delay, Action action) { Run(AfterSequence(delay, std::move(action), true)); }

void Orvex::While(Predicate predicate, Action action, Action callback) {
    Run(WhileSequence(std::move(predicate), std::move(action), std::move(callback)));
}

void Orvex::When(Predicate predicate, Action action) {
    Run(WhenSequence(std::move(predicate), std::move(action)));
}

engine::Task Orvex::WaitFor(float delay) {
    engine::World* w = CurrentWorld();
    if (!w) co_return;
    // The deadline is in real time, so the wait also ends while the time scale is 0. A delay of 0
    // or less finishes without waiting a frame.
    const double end = w->time().realTime + delay;
    while (w->time().realTime < end) co_await engine::wait::nextFrame();
}

void Orvex::DOCoroutine(engine::Task arg) { Run(std::move(arg)); }

void Orvex::SlowMotion(float duration, int scaleFactor, Action callback) {
    if (scaleFactor <= 0) return;
    // For counts game time, which itself runs slowed, so the duration is divided to come out right
    // in real time. With duration 3 and scaleFactor 4, 0.75 game seconds at scale 0.25 last 3 real
    // seconds, and the physics step is 0.25 * 0.02 = 0.005.
    For(
        duration / float(scaleFactor),
        [scaleFactor] {
            if (engine::World* w = CurrentWorld()) {
                w->time().timeScale = 1.0f / float(scaleFactor);
                w->time().physicsStep = w->time().timeScale * kFixedStep;
            }
        },
        [callback = std::move(callback)] {
            if (engine::World* w = CurrentWorld()) {
                w->time().timeScale = 1;
                w->time().physicsStep = kFixedStep;
            }
            if (callback) callback();
        });
}

engine::Color Orvex::RandomColor() {
    engine::World* w = CurrentWorld();
    if (!w) return engine::Color::black();
    engine::Random& r = w->random();
    // Drawn in a fixed order, so the same generator state gives the same colour.
    float red = r.value(), green = r.value(), blue = r.value();
    return {red, green, blue, 1};
}

engine::Color Orvex::RandomColor(float maxR, float maxG, float maxB, float minA) {
    engine::World* w = CurrentWorld();
    if (!w) return engine::Color::black();
    engine::Random& r = w->random();
    float red = r.range(0, maxR), green = r.range(0, maxG), blue = r.range(0, maxB), alpha = r.range(minA, 1);
    return {red, green, blue, alpha};
}

int Orvex::RandomNumberLessValue(int min, int max, int prohibedValue) {
    if (min > max) std::swap(min, max);  // a reversed range would otherwise draw only `min`, maybe for ever
    // The redraw loop below could never end on this range. A single value that is allowed passes
    // on and is returned.
    if (min == max && max == prohibedValue) return 0;
    engine::World* w = CurrentWorld();
    if (!w) return 0;
    std::uniform_int_distribution<int> draw(min, max);
    // Redrawing keeps the remaining values equally likely: for 1 to 3 without 2, a drawn 2 is
    // thrown away and 1 and 3 come out equally often.
    for (;;) {
        int n = draw(w->random().engine());
        if (n != prohibedValue) return n;
    }
}

int Orvex::RandomNumberLessValues(int min, int max, const std::vector<int>& prohibedValues) {
    // A range of one value gives 0 here, so (5, 5) returns 0, while RandomNumberLessValue would
    // return 5.
    if (min >= max) return 0;
    const std::unordered_set<int> prohibited(prohibedValues.begin(), prohibedValues.end());
    bool anyAllowed = false;
    // The counter is wider than int so that the loop can step past max when max is the largest
    // int. It stops at the first allowed value.
    for (long long v = min; v <= max; ++v)
        if (!prohibited.count(int(v))) {
            anyAllowed = true;
            break;
        }
    if (!anyAllowed) {
        Debugger::LogError("The prohibed values list contains all number in the given range.");
        return 0;
    }
    engine::World* w = CurrentWorld();
    if (!w) return 0;
    std::uniform_int_distribution<int> draw(min, max);
    // Ends because at least one value is allowed, but slows as the list fills the range: with 9 of
    // 10 values prohibited it takes ten draws on average.
    for (;;) {
        int n = draw(w->random().engine());
        if (!prohibited.count(n)) return n;
    }
}

engine::Color Orvex::HexToColor(std::string hex) {
    // Removes every '#', not just a leading one, so the length test and the error message below
    // see the text without it.
    std::erase(hex, '#');
    int rgb[3] = {0, 0, 0};
    std::string failure;
    if (hex.size() < 6) {
        failure = fmt::format("it has {} characters where 6 hexadecimal digits are needed", hex.size());
    } else {
        // Reads pairs at offsets 0, 2 and 4 and stops at the first bad one; characters after the
        // sixth are ignored. "FF8000" gives 255, 128, 0, which becomes about 1, 0.502, 0.
        for (int i = 0; i < 3 && failure.empty(); ++i)
            failure = ParseHexByte(std::string_view(hex).substr(std::size_t(i) * 2, 2), rgb[i]);
    }
    if (!failure.empty()) {
        Orvex* o = Instance();
        // The object pointer is taken as the log context, not as a placeholder argument, so {0} is
        // the text and {1} the reason.
        Debugger::LogError("{0} is not a hexadecimal color: {1}", o ? &o->gameObject() : nullptr, hex,
                           failure);
        return {0, 0, 0, 1};
    }
    return {float(rgb[0]) / 255.0f, float(rgb[1]) / 255.0f, float(rgb[2]) / 255.0f, 1};
}

void Orvex::LoadLevelAfterDelay(const std::string& level, float delay) {
    if (engine::World* w = CurrentWorld()) w->time().timeScale = 1;
    Run(LoadLevelSequence(level, delay));
}

float Orvex::TestPerformance(int iteration, const Action& task) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iteration; ++i) task();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The cast cuts off fractions, so a run of 2.9 ms reports 2. An iteration count of 0 or less
    // never calls the task.
    return float(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Orvex::TogglePause(const Action& onPauseIn, const Action& onPauseOut) {
    Orvex* o = Instance();
    engine::World* w = CurrentWorld();
    if (!o || !w) return;
    // Flag and time scale change before the callback, so a callback that asks IsPaused() sees the
    // new state. Both callbacks are called without a test and must be set.
    o->mIsPaused = !o->mIsPaused;
    if (o->mIsPaused) {
        w->time().timeScale = 0;
        onPauseIn();
    } else {
        w->time().timeScale = 1;
        onPauseOut();
    }
}

void Orvex::PauseIn(const Action& onPauseIn, const engine::Ref<engine::GameObject>& pauseObject) {
    Orvex* o = Instance();
    engine::World* w = CurrentWorld();
    if (!o || !w) return;
    // Set, not flipped, so a second pause press stays paused.
    o->mIsPaused = true;
    w->time().timeScale = 0;
    onPauseIn();
    // The reference is resolved only after the callback, and a button object that is gone by then
    // is skipped.
    if (engine::GameObject* p = pauseObject.get()) p->setActive(false);
}

void Orvex::PauseOut(const Action& onPauseOut, const engine::Ref<engine::GameObject>& pauseObject) {
    Orvex* o = Instance();
    engine::World* w = CurrentWorld();
    if (!o || !w) return;
    o->mIsPaused = false;
    w->time().timeScale = 1;
    onPauseOut();
    if (engine::GameObject* p = pauseObject.get()) p->setActive(true);
}

// To and StartInterpolation call this before they ask for the instance, so an unsupported type
// throws before any pool or sequence is touched.
void Orvex::CheckInterpolable(const std::type_info& type) {
    if (!Interpolations::SupportedTypes().count(std::type_index(type)))
        throw std::invalid_argument(
            Debugger::Format("{0} type cannot be interpolated by OrvexEngine !", Utils::FullTypeName(type)));
}

}  // namespace OrvexEngine
