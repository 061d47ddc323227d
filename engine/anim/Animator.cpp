/*
 * Plays sprite clips as a state machine described by a shared controller. The setters write into
 * values_, which holds one float per controller parameter at the same index, and advance later
 * reads them: it fires the clip events the step passed, takes at most one transition whose
 * conditions hold, then shows the frame for the new time. Events call out to other components,
 * which may destroy this animator or change its state, so a Ref to itself tells the code whether
 * it still exists.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::anim {

namespace {
// currentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}

// Resets parameters, state and time even when the same controller is assigned again. A controller
// without states leaves state_ at -1, which the playing methods treat as nothing to play.
void Animator::setController(const std::shared_ptr<AnimatorController>& c) {
    controller_ = c;
    values_.clear();
    if (c)
        for (auto& p : c->parameters) values_.push_back(p.defaultValue);
    state_ = c && !c->states.empty() ? c->defaultState : -1;
    time_ = 0;
    entered_ = false;
    // Without a slot the animator has not been added to the system yet, and onCreate shows the
    // first frame instead.
    if (slot >= 0) showFrame();
}

void Animator::setRuntimeController(const std::shared_ptr<AnimatorController>& c) {
    // Both are copied because setController overwrites them. Values then move by name, not by
    // position: a float at index 0 of the old controller can land at index 2 of the new one. A
    // trigger still raised is carried over too.
    auto old = controller_;
    auto oldValues = values_;
    setController(c);
    if (!old || !c) return;
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        int j = old->parameterIndex(c->parameters[i].name);
        if (j >= 0 && old->parameters[size_t(j)].type == c->parameters[i].type)
            values_[i] = oldValues[size_t(j)];
    }
}

// Gives the index into values_ for a parameter, or -1 after a warning, so callers only need to
// test the sign.
int Animator::param(std::string_view name, ParamType type, const char* what) const {
    if (!controller_) {
        log::warn("Animator on '{}': {}('{}') with no controller", gameObject().path(), what, name);
        return -1;
    }
    int i = controller_->parameterIndex(name);
    if (i < 0) {
        if (controller_->firstWarning(std::string(name)))
            log::warn("Animator on '{}': controller '{}' has no parameter '{}' ({} ignored)",
                      gameObject().path(), controller_->path, name, what);
        return -1;
    }
    ParamType t = controller_->parameters[size_t(i)].type;
    bool fits =
        t == type || (type == ParamType::Float && t == ParamType::Int && std::string_view(what) == "get");
    if (!fits) {
        // The key joins name and wanted type, such as "speed#bool", which keeps this warning apart
        // from the one for an unknown name.
        if (controller_->firstWarning(std::string(name) + "#" + paramTypeName(type)))
            log::warn("Animator on '{}': parameter '{}' of controller '{}' is a {}, not a {} ({} ignored)",
                      gameObject().path(), name, controller_->path, paramTypeName(t), paramTypeName(type),
                      what);
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view name, bool v) {
    if (int i = param(name, ParamType::Bool, "setBool"); i >= 0) values_[size_t(i)] = v ? 1.0f : 0.0f;
}
// The trigger stays raised across steps until a transition that tests it is taken, resetTrigger
// clears it or setController starts over.
void Animator::setTrigger(std::string_view name) {
    if (int i = param(name, ParamType::Trigger, "setTrigger"); i >= 0) values_[size_t(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = param(name, ParamType::Trigger, "resetTrigger"); i >= 0) values_[size_t(i)] = 0;
}
void Animator::setFloat(std::string_view name, float v) {
    // A stored NaN would make each Greater and Less test on it false.
    if (!std::isfinite(v)) {
        log::warn("Animator on '{}': setFloat('{}') refused a value that is not a finite number",
                  gameObject().path(), name);
        return;
    }
    if (int i = param(name, ParamType::Float, "setFloat"); i >= 0) values_[size_t(i)] = v;
}
void Animator::setInteger(std::string_view name, int v) {
    // A float holds whole numbers exactly up to 16,777,216; beyond that, neighbouring integers can
    // become equal.
    if (int i = param(name, ParamType::Int, "setInteger"); i >= 0) values_[size_t(i)] = float(v);
}
bool Animator::getBool(std::string_view name) const {
    // The getters read the value whatever the parameter's type. They call param only after a
    // failed lookup, for its warning, and its -1 turns into false or 0.
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) return param(name, ParamType::Bool, "getBool") >= 0;  // warns
    return values_[size_t(i)] != 0;
}
float Animator::getFloat(std::string_view name) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) return float(param(name, ParamType::Float, "getFloat") >= 0);
    return values_[size_t(i)];
}
int Animator::getInteger(std::string_view name) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) return param(name, ParamType::Int, "getInteger") >= 0;
    return int(values_[size_t(i)]);
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

const std::string& Animator::currentStateName() const {
    return controller_ && state_ >= 0 ? controller_->states[size_t(state_)].name : kNoState;
}

// Time is not wrapped for looping clips, so the result passes 1: 1.25 s into a 0.5 s clip gives
// 2.5.
float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    float len = controller_->states[size_t(state_)].length();
    return len > 0 ? time_ / len : 0;
}

// Naming the state that already plays restarts it from time 0.
bool Animator::play(std::string_view stateName) {
    int s = controller_ ? controller_->stateIndex(stateName) : -1;
    if (s < 0) {
        log::warn("Animator on '{}': no state '{}' to play", gameObject().path(), stateName);
        return false;
    }
    enter(s);
    entered_ = false;  // its time-0 events run with the next step
    showFrame();
    return true;
}

// Marks the entry as done, so the caller must either fire the time-0 events itself, as advance
// does, or clear entered_ again, as play does.
void Animator::enter(int s) {
    state_ = s;
    time_ = 0;
    entered_ = true;
}

// Calls the events of the current clip whose time lies in (from, to] (or [from, to]); looping clips
// repeat their events each pass.
void Animator::fireEvents(float from, float to, bool includeFrom) {
    auto ctl = controller_;  // an event may swap the controller; keep this one alive meanwhile
    const int s = state_;
    const AnimState& st = ctl->states[size_t(s)];
    if (st.events.empty()) return;
    Ref<Animator> self(this);
    const float len = st.length();
    // The open start keeps an event on a step boundary from firing twice: one at 0.2 s fires in
    // the step 0.1 to 0.2, not in 0.2 to 0.3.
    auto hits = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    auto call = [&](const AnimEvent& e) -> bool {
        int n = world().sendMessage(gameObject(), e.op, e.arg);
        if (n == 0 && ctl->firstWarning("event:" + e.op))
            log::warn("Animator on '{}': event '{}' of state '{}' has no receiver", gameObject().path(), e.op,
                      st.name);
        // self is tested first, because the members cannot be read once the animator is gone. A
        // false result drops the rest of the batch, which belonged to the state that was left.
        return self && state_ == s && controller_ == ctl;
    };
    // Time keeps growing after a one-shot clip ends, so events placed past its last frame still
    // fire.
    if (!st.loop || len <= 0) {
        for (const AnimEvent& e : st.events)
            if (hits(e.time) && !call(e)) return;
        return;
    }
    // With a 0.5 s clip and a step from 0.4 to 1.1, passes 0 to 2 are tried; an event at 0.2 falls
    // at 0.2, 0.7 and 1.2, and only 0.7 is inside.
    long first = long(std::floor(from / len)), last = long(std::floor(to / len));
    if (last - first > 64) first = last - 64;  // a huge step does not replay hundreds of passes
    for (long k = first; k <= last; ++k)
        for (const AnimEvent& e : st.events) {
            // Such a time would fall in the next pass of the loop.
            if (e.time >= len) continue;
            if (hits(float(k) * len + e.time) && !call(e)) return;
        }
}

// An empty list holds, which lets a transition depend on its exit time alone.
bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        float v = values_[size_t(c.param)];
        bool ok = false;
        switch (c.mode) {
            case CondMode::True:
            case CondMode::Trigger: ok = v != 0; break;
            case CondMode::False: ok = v == 0; break;
            case CondMode::Greater: ok = v > c.value; break;
            case CondMode::Less: ok = v < c.value; break;
            // The file's number is rounded to compare whole numbers: 2.6 matches the integer 3.
            case CondMode::Equals: ok = int(v) == int(std::lround(c.value)); break;
            case CondMode::NotEqual: ok = int(v) != int(std::lround(c.value)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    if (!controller_ || state_ < 0) return;
    Ref<Animator> self(this);
    if (!entered_) {
        entered_ = true;
        // Covers states begun by setController or play, whose time-0 events have not fired yet.
        fireEvents(0, 0, true);
        if (!self) return;
    }
    const float step = dt * speed;
    // Written as a negation so that a NaN step stops here as well as a negative one.
    if (!(step > 0)) return;  // paused (time scale 0) or speed 0: nothing moves, nothing changes
    float before = time_;
    time_ += step;
    fireEvents(before, time_, false);
    if (!self || !controller_ || state_ < 0) return;
    // At most one transition per step; transitions from any state come first, then the state's own,
    // each in file order.
    const auto ctl = controller_;
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimTransition& t : ctl->transitions) {
            if ((pass == 0) != (t.from < 0) || (pass == 1 && t.from != state_)) continue;
            if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) continue;
            // Since normalized time keeps growing, an exit time once reached stays reached, in
            // looping clips too.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            // Triggers are cleared only for the transition taken, and before the new state's
            // events run, so an event can raise the same trigger again for the next step.
            for (const AnimCondition& c : t.conditions)
                if (c.mode == CondMode::Trigger) values_[size_t(c.param)] = 0;  // consumed by this transition
            enter(t.to);
            fireEvents(0, 0, true);
            if (!self) return;
            // The break leaves only the inner loop; this value ends the outer one.
            pass = 2;
            break;
        }
    showFrame();
}

void Animator::showFrame() {
    if (!controller_ || state_ < 0) return;
    const AnimState& st = controller_->states[size_t(state_)];
    if (st.frames.empty()) return;
    // The lookup repeats while the reference is empty, so a renderer added later is still found.
    if (!renderer_) renderer_ = gameObject().getComponent<render::SpriteRenderer>();
    render::SpriteRenderer* r = renderer_.get();
    if (!r) return;
    const long n = long(st.frames.size());
    // The small addend absorbs rounding in the summed time: 2.99995 shows frame 3 instead of
    // lingering on 2.
    long i = long(std::floor(time_ * st.fps + 1e-4f));
    // With 4 frames, index 9 becomes 1 in a loop and 3, the last frame, in a one-shot clip.
    i = st.loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1);
    r->setSprite(st.frames[size_t(i)]);
}

void Animator::onCreate() {
    if (auto* sys = world().subsystem<AnimSystem>()) sys->add(*this);
    showFrame();
}

void registerAnimator(Registry& r) {
    // The controller goes through its setter, because values_ and state_ must be rebuilt with it;
    // speed can be written directly.
    r.add<Animator>("Animator", "anim")
        .property("controller", &Animator::controller, &Animator::setController)
        .field("speed", &Animator::speed);
}

}  // namespace engine::anim
