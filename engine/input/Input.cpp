/*
 * Turns queued input events into per-frame state and answers queries about it by name or index.
 * Presses, moves and releases wait in queue_ until pollInput applies them to the keys, mouse,
 * pads, touches and screen controls, and then derives the project's named buttons and axes from
 * those. Going down or up is recorded as the number of the frame it happened in, so these edges
 * last for one poll. Queries read what the last poll left and change nothing but the set of errors
 * already reported.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Diagnostics.h"

namespace engine::input {

namespace {

// Picks the value with the largest magnitude and keeps its sign: {0.4, -0.7, 0} gives -0.7. On a
// tie the earlier value wins, an empty list gives 0, and a NaN is passed over because its
// comparison is false.
float biggest(std::initializer_list<float> values) {
    float best = 0;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

}  // namespace

// keys_ gets one slot per row of the key table, so an index from keyIndex fits without a further
// check.
Input::Input(InputSettings settings) : settings_(std::move(settings)), keys_(std::size_t(keyCount())) {}

Input* Input::of(World& w) { return w.subsystem<Input>(); }
// Null when there is no current world.
Input* Input::current() {
    World* w = World::current();
    return w ? of(*w) : nullptr;
}

// Dropping the derived state keeps names that the new settings lack from being answered out of old
// entries. Until the next poll, buttons read as not held and raw axes as 0. A source still held at
// that poll counts as a fresh press, because its button starts again from not held. Screen axis
// values live in axes_ and go too; virtualButtons_ stays.
void Input::setSettings(InputSettings s) {
    settings_ = std::move(s);
    buttons_.clear();
    axes_.clear();
}

// Game code may ask for the same wrong name each frame, so a given message is logged on its first
// occurrence and then kept quiet.
void Input::unknown(const std::string& what) const {
    if (reported_.insert(what).second) log::error("input: {}", what);
}

// ---------------------------------------------------------------- state queries

const Input::Digital* Input::buttonState(std::string_view name, const char*) const {
    // The settings are consulted only on a miss, so the usual query costs a single lookup.
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return &it->second;
    if (!settings_.button(name))
        unknown("no button '" + std::string(name) + "' in the project's input settings" +
                data::didYouMean(name, settings_.buttonNames()));
    return nullptr;  // a known button before the first poll: not held
}

bool Input::button(std::string_view name) const {
    auto* d = buttonState(name, "button");
    return d && d->held;
}
bool Input::buttonDown(std::string_view name) const {
    auto* d = buttonState(name, "button");
    return d && isDown(*d);
}
bool Input::buttonUp(std::string_view name) const {
    auto* d = buttonState(name, "button");
    return d && isUp(*d);
}

const AxisDef* Input::axisDef(std::string_view name) const {
    const AxisDef* a = settings_.axis(name);
    if (!a)
        unknown("no axis '" + std::string(name) + "' in the project's input settings" +
                data::didYouMean(name, settings_.axisNames()));
    return a;
}

// Mixes the smoothed key value with the stick and screen values, which skip smoothing. The stick
// is worked out here from the pads' present state, whereas axisRaw returns the value stored by the
// last poll.
float Input::axis(std::string_view name) const {
    const AxisDef* a = axisDef(name);
    if (!a) return 0;
    auto it = axes_.find(name);
    float smoothed = it != axes_.end() ? it->second.smoothed : 0;
    float virt = it != axes_.end() ? it->second.virtualValue : 0;
    return biggest({smoothed, stickValue(*a), virt});
}

float Input::axisRaw(std::string_view name) const {
    const AxisDef* a = axisDef(name);
    if (!a) return 0;
    auto it = axes_.find(name);
    return it != axes_.end() ? it->second.raw : 0;
}

int Input::keyOf(std::string_view name) const {
    int k = keyIndex(name);
    if (k < 0) unknown("no key named '" + std::string(name) + "'" + data::didYouMean(name, keyNames()));
    return k;
}

bool Input::key(std::string_view name) const {
    int k = keyOf(name);
    return k >= 0 && keys_[std::size_t(k)].held;
}
bool Input::keyDown(std::string_view name) const {
    int k = keyOf(name);
    return k >= 0 && isDown(keys_[std::size_t(k)]);
}
bool Input::keyUp(std::string_view name) const {
    int k = keyOf(name);
    return k >= 0 && isUp(keys_[std::size_t(k)]);
}

// Sticks, triggers and screen controls do not count here; a finger acting as the left mouse button
// does, through mouseButtons_.
bool Input::anyKey() const {
    for (auto& k : keys_)
        if (k.held) return true;
    for (auto& m : mouseButtons_)
        if (m.held) return true;
    for (int i = 0; i < kPadButtons; ++i)
        if (padAny(i, 0)) return true;
    return false;
}

bool Input::anyKeyDown() const {
    for (auto& k : keys_)
        if (isDown(k)) return true;
    for (auto& m : mouseButtons_)
        if (isDown(m)) return true;
    for (int i = 0; i < kPadButtons; ++i)
        if (padAny(i, 1)) return true;
    return false;
}

// mouseButtons_ merges the device with the finger, while the realMouse variants below look at the
// device alone. An index out of range reads as not pressed.
bool Input::mouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouseButtons_[b].held; }
bool Input::mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && isDown(mouseButtons_[b]); }
bool Input::mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && isUp(mouseButtons_[b]); }
bool Input::realMouseButton(int b) const { return b >= 0 && b < kMouseButtons && realMouseButtons_[b].held; }
bool Input::realMouseButtonDown(int b) const {
    return b >= 0 && b < kMouseButtons && isDown(realMouseButtons_[b]);
}
bool Input::realMouseButtonUp(int b) const {
    return b >= 0 && b < kMouseButtons && isUp(realMouseButtons_[b]);
}

// The scripted pad is an entry in pads_ like the others but is no device, so it is left out.
int Input::gamepadCount() const {
    return int(std::count_if(pads_.begin(), pads_.end(), [](auto& p) { return p.first != kScriptedPad; }));
}

// which selects the question: 0 held, 1 went down, 2 went up. Pads are joined by "or", so pressing
// A on one pad counts as down even while another pad already holds it. The range check also
// absorbs the -1 that padOf gives for an unknown name.
bool Input::padAny(int index, int which) const {
    if (index < 0 || index >= kPadButtons) return false;
    for (auto& [id, p] : pads_) {
        const Digital& d = p.buttons[index];
        if ((which == 0 && d.held) || (which == 1 && isDown(d)) || (which == 2 && isUp(d))) return true;
    }
    return false;
}

int Input::padOf(std::string_view name) const {
    int i = padButtonIndex(name);
    if (i < 0)
        unknown("no gamepad button named '" + std::string(name) + "'" +
                data::didYouMean(name, padButtonNames()));
    return i;
}

bool Input::gamepadButton(std::string_view name) const { return padAny(padOf(name), 0); }
bool Input::gamepadButtonDown(std::string_view name) const { return padAny(padOf(name), 1); }
bool Input::gamepadButtonUp(std::string_view name) const { return padAny(padOf(name), 2); }
bool Input::gamepadButton(int index) const { return padAny(index, 0); }
bool Input::gamepadButtonDown(int index) const { return padAny(index, 1); }
bool Input::gamepadButtonUp(int index) const { return padAny(index, 2); }

// The strongest deflection over the pads, with its sign. No dead zone is applied here, unlike in
// stickValue.
float Input::gamepadAxis(std::string_view name) const {
    int a = padAxisIndex(name);
    if (a < 0) {
        unknown("no gamepad stick named '" + std::string(name) + "'" +
                data::didYouMean(name, padAxisNames()));
        return 0;
    }
    float best = 0;
    for (auto& [id, p] : pads_)
        if (std::fabs(p.axes[a]) > std::fabs(best)) best = p.axes[a];
    return best;
}

// ---------------------------------------------------------------- screen controls

bool Input::setVirtualButton(std::string_view name, bool held) {
    // The name is checked at once so that the caller learns of a mistake, but the press itself
    // takes effect at the next poll.
    if (!settings_.button(name)) {
        log::error(
            "input: a screen control presses '{}', which is no button in the project's input settings{}",
            name, data::didYouMean(name, settings_.buttonNames()));
        return false;
    }
    Event e{Event::Kind::VirtualButton};
    e.name = name;
    e.down = held;
    queue_.push_back(std::move(e));
    return true;
}

bool Input::setVirtualAxis(std::string_view name, float value) {
    if (!settings_.axis(name)) {
        log::error("input: a screen control moves '{}', which is no axis in the project's input settings{}",
                   name, data::didYouMean(name, settings_.axisNames()));
        return false;
    }
    Event e{Event::Kind::VirtualAxis};
    e.name = name;
    // A NaN would pass straight through std::clamp, so values that are not finite become 0. The
    // value then stays on the axis until another event or a release changes it.
    e.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    queue_.push_back(std::move(e));
    return true;
}

// The order decides who wins when names collide: axis direction, project button, key, pad button.
// A project button named "Space" therefore hides the key of that name. On failure error is filled
// and the result is empty.
std::optional<Control> Input::parseControl(std::string_view text, std::string& error) const {
    Control c;
    // At least one character must stand before the sign. When the part before it is no axis, the
    // text goes on to the other lookups whole.
    if (text.size() > 1 && (text.back() == '+' || text.back() == '-')) {
        std::string_view n = text.substr(0, text.size() - 1);
        if (settings_.axis(n)) {
            c.kind = text.back() == '+' ? Control::Kind::AxisPositive : Control::Kind::AxisNegative;
            c.name = n;
            return c;
        }
    }
    if (settings_.button(text)) {
        c.kind = Control::Kind::Button;
        c.name = text;
        return c;
    }
    if (int k = keyIndex(text); k >= 0) {
        c.kind = Control::Kind::Key;
        c.index = k;
        return c;
    }
    if (int p = padButtonIndex(text); p >= 0) {
        c.kind = Control::Kind::PadButton;
        c.index = p;
        return c;
    }
    std::vector<std::string> all = settings_.buttonNames();
    // This list serves only the spelling suggestion, so it is built after every lookup has failed.
    for (auto& a : settings_.axisNames()) all.push_back(a + "+"), all.push_back(a + "-");
    for (auto& k : keyNames()) all.push_back(k);
    for (auto& p : padButtonNames()) all.push_back(p);
    error = "unknown control '" + std::string(text) +
            "': not a button, an axis direction (like \"Horizontal+\"), a key or a gamepad button" +
            data::didYouMean(text, all);
    return std::nullopt;
}

// An axis direction acts as a button that is held beyond half deflection; exactly 0.5 is not held.
bool Input::held(const Control& c) const {
    switch (c.kind) {
        case Control::Kind::Button: return button(c.name);
        case Control::Kind::AxisPositive: return axisRaw(c.name) > 0.5f;
        case Control::Kind::AxisNegative: return axisRaw(c.name) < -0.5f;
        case Control::Kind::Key:
            return c.index >= 0 && c.index < keyCount() && keys_[std::size_t(c.index)].held;
        case Control::Kind::PadButton: return padAny(c.index, 0);
    }
    return false;
}

bool Input::down(const Control& c) const {
    // Multiplying by sign lets one test serve both directions. For the negative one, raw going
    // from -0.3 to -0.8 compares 0.3 and then 0.8 with 0.5, which is a press.
    auto crossed = [&](float sign) {
        auto it = axes_.find(c.name);
        return it != axes_.end() && it->second.raw * sign > 0.5f && it->second.prevRaw * sign <= 0.5f;
    };
    switch (c.kind) {
        case Control::Kind::Button: return buttonDown(c.name);
        case Control::Kind::AxisPositive: return crossed(1);
        case Control::Kind::AxisNegative: return crossed(-1);
        case Control::Kind::Key:
            return c.index >= 0 && c.index < keyCount() && isDown(keys_[std::size_t(c.index)]);
        case Control::Kind::PadButton: return padAny(c.index, 1);
    }
    return false;
}

bool Input::up(const Control& c) const {
    // The mirror of the test in down. An axis jumping from 1 to -1 between polls gives an up for
    // the positive direction and a down for the negative one in the same frame.
    auto crossed = [&](float sign) {
        auto it = axes_.find(c.name);
        return it != axes_.end() && it->second.raw * sign <= 0.5f && it->second.prevRaw * sign > 0.5f;
    };
    switch (c.kind) {
        case Control::Kind::Button: return buttonUp(c.name);
        case Control::Kind::AxisPositive: return crossed(1);
        case Control::Kind::AxisNegative: return crossed(-1);
        case Control::Kind::Key:
            return c.index >= 0 && c.index < keyCount() && isUp(keys_[std::size_t(c.index)]);
        case Control::Kind::PadButton: return padAny(c.index, 2);
    }
    return false;
}

// Queued like the other events, so presses queued earlier are released and those queued later
// survive.
void Input::releaseAll() { queue_.push_back(Event{Event::Kind::ReleaseAll}); }

// ---------------------------------------------------------------- the poll

void Input::press(Digital& d, bool on) {
    // Only a change of state is stamped; repeating the present state leaves the frame numbers
    // alone, so key repeats do not look like new presses.
    if (on && !d.held)
        d.held = true, d.downAt = frame_;
    else if (!on && d.held)
        d.held = false, d.upAt = frame_;
}

// The mouse's button is held while the device or the finger holds it.
void Input::pressMouse(int b, bool down, bool fromFinger) {
    // The source is updated first, because the merged button is worked out from both. If the
    // finger lifts while the device still holds button 0, the merged button stays held and no
    // release is seen.
    press(fromFinger ? fingerMouse_ : realMouseButtons_[b], down);
    press(mouseButtons_[b], realMouseButtons_[b].held || (b == 0 && fingerMouse_.held));
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Key: press(keys_[std::size_t(e.code)], e.down); return;
        case Event::Kind::Mouse: pressMouse(e.code, e.down, e.fromFinger); return;
        case Event::Kind::MouseMove:
            mouse_ = e.pos;
            // realMouse_ follows the device alone, while mouse_ follows whichever moved last.
            if (!e.fromFinger) realMouse_ = e.pos;
            return;
        // Adds up, since several wheel events can arrive within one frame.
        case Event::Kind::Scroll: scroll_ += e.pos; return;
        case Event::Kind::PadButton: press(pads_[e.pad].buttons[e.code], e.down); return;
        case Event::Kind::PadAxis: pads_[e.pad].axes[e.code] = e.value; return;
        case Event::Kind::PadAdded: return;
        case Event::Kind::PadRemoved: unplug(e.pad); return;
        case Event::Kind::TouchEv: applyTouch(e); return;
        case Event::Kind::VirtualButton: press(virtualButtons_[e.name], e.down); return;
        case Event::Kind::VirtualAxis: axes_[e.name].virtualValue = e.value; return;
        case Event::Kind::ReleaseAll: letGoOfEverything(); return;
    }
}

// Its held buttons go up this frame; it is forgotten at the end of the poll.
void Input::unplug(std::int64_t pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    // Going through press stamps the release with this frame, so game code sees the button go up
    // instead of just vanishing.
    for (auto& b : it->second.buttons) press(b, false);
    for (auto& a : it->second.axes) a = 0;
    if (it->second.controller) {
        log::info("input: gamepad disconnected: {}", it->second.name);
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
        // The null controller marks the pad for forgetUnpluggedPads and keeps a second unplug from
        // closing it again.
        it->second.controller = nullptr;
    }
}

// Releases go through press, so what was held reports going up in this frame. The merged mouse
// button and its two sources are let go separately, or one of them would bring it back at the next
// mouse event. The smoothed axis values are not touched and fall back in updateAxes.
void Input::letGoOfEverything() {
    for (auto& k : keys_) press(k, false);
    for (auto& m : mouseButtons_) press(m, false);
    for (auto& m : realMouseButtons_) press(m, false);
    press(fingerMouse_, false);
    for (auto& [id, p] : pads_) {
        for (auto& b : p.buttons) press(b, false);
        for (auto& a : p.axes) a = 0;
    }
    for (auto& [n, v] : virtualButtons_) press(v, false);
    for (auto& [n, a] : axes_) a.virtualValue = 0;
    // The touches stay listed as canceled for this frame; the next poll removes them.
    for (auto& t : touches_) t.phase = TouchPhase::Canceled;
    fingerIds_.clear();
    mouseFinger_.reset();
    carried_.clear();
}

// The indexes are used unchecked for keys and mouse buttons, so Sources must hold ones within the
// key table and below kMouseButtons.
bool Input::sourcesHeld(const Sources& s) const {
    for (int k : s.keys)
        if (keys_[std::size_t(k)].held) return true;
    for (int m : s.mouse)
        if (mouseButtons_[m].held) return true;
    for (int p : s.pad)
        if (padAny(p, 0)) return true;
    return false;
}

bool Input::sourcesDown(const Sources& s) const {
    for (int k : s.keys)
        if (isDown(keys_[std::size_t(k)])) return true;
    for (int m : s.mouse)
        if (isDown(mouseButtons_[m])) return true;
    for (int p : s.pad)
        if (padAny(p, 1)) return true;
    return false;
}

bool Input::sourcesUp(const Sources& s) const {
    for (int k : s.keys)
        if (isUp(keys_[std::size_t(k)])) return true;
    for (int m : s.mouse)
        if (isUp(mouseButtons_[m])) return true;
    for (int p : s.pad)
        if (padAny(p, 2)) return true;
    return false;
}

// A button with several sources acts as one: pressing a second source while the first is held is
// no new press, and letting go of one of two is no release.
void Input::updateButtons() {
    for (const ButtonDef& b : settings_.buttons) {
        Digital& st = buttons_[b.name];
        auto v = virtualButtons_.find(b.name);
        bool vHeld = v != virtualButtons_.end() && v->second.held;
        bool vDown = v != virtualButtons_.end() && isDown(v->second);
        bool held = sourcesHeld(b.sources) || vHeld;
        bool went = sourcesDown(b.sources) || vDown;
        // A press and release inside one frame still counts as going down and up in it.
        if (!st.held && (held || went)) st.downAt = frame_;
        // For a tap within one poll, held is false but went is true: the line above stamps downAt,
        // and that stamp makes this line set upAt although st.held was never true.
        if ((st.held || st.downAt == frame_) && !held) st.upAt = frame_;
        st.held = held;
    }
}

// Opposite directions held together cancel to 0, which updateAxes treats like nothing held.
float Input::digitalValue(const AxisDef& a) const {
    return (sourcesHeld(a.positive) ? 1.0f : 0.0f) - (sourcesHeld(a.negative) ? 1.0f : 0.0f);
}

float Input::stickValue(const AxisDef& a) const {
    float best = 0;
    for (const StickDef& s : a.sticks)
        for (auto& [id, p] : pads_) {
            float v = p.axes[s.axis] * (s.invert ? -1.0f : 1.0f);
            float mag = std::fabs(v);
            // What lies beyond the dead zone is stretched back to the full range, so the value
            // rises from 0 at its edge without a jump. With a dead zone of 0.2, 0.6 becomes 0.4 /
            // 0.8 = 0.5 and 1 stays 1. The dead zone must be below 1 for the division.
            v = mag < a.deadZone ? 0 : std::copysign((mag - a.deadZone) / (1 - a.deadZone), v);
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
    return best;
}

// Smooths the key value over time. With sensitivity 3 and dt 0.1 a held key moves it by at most
// 0.3 a poll: 0.3, 0.6, 0.9, 1.
void Input::updateAxes(float dt) {
    for (const AxisDef& a : settings_.axes) {
        AxisState& st = axes_[a.name];
        float target = digitalValue(a);
        if (target != 0) {
            // With snap, a reversal starts from 0 instead of first running back through the old
            // side.
            if (a.snap && st.smoothed * target < 0) st.smoothed = 0;
            if (a.sensitivity <= 0)
                st.smoothed = target;
            else
                st.smoothed += std::clamp(target - st.smoothed, -a.sensitivity * dt, a.sensitivity * dt);
        } else if (a.gravity <= 0) {
            st.smoothed = 0;
        } else {
            // The clamp stops the fall at exactly 0: with a step of 0.3, a value of 0.2 loses 0.2
            // and does not swing to the other side.
            st.smoothed -= std::clamp(st.smoothed, -a.gravity * dt, a.gravity * dt);
        }
        // Must come before raw is replaced, as down and up compare the two to find a crossing.
        st.prevRaw = st.raw;
        st.raw = biggest({target, stickValue(a), st.virtualValue});
    }
}

// What was held over from the last poll first, then what came since. The lists trade buffers, so
// they keep their capacity.
void Input::applyQueued() {
    // After the swap carried_ is empty and separate from the list being walked, so it can be
    // changed while events are applied, as letGoOfEverything does.
    applying_.swap(carried_);
    applying_.insert(applying_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    for (const Event& e : applying_) apply(e);
    applying_.clear();
}

// Pads unplugged are forgotten once their buttons have gone up.
void Input::forgetUnpluggedPads() {
    std::erase_if(pads_, [&](auto& p) {
        if (p.second.controller || p.first == kScriptedPad) return false;
        // A pad whose button went up in this frame is kept for one more poll so that the release
        // can be queried.
        for (auto& b : p.second.buttons)
            if (b.held || b.upAt == frame_) return false;
        return true;
    });
}

void Input::pollInput(World& w) {
    // Comes first, because the events applied below are stamped with the new number.
    ++frame_;
    scroll_ = {0, 0};
    // Finished touches were left in place by the last poll so they could be seen once. The rest
    // are reset before the events apply, so a touch without news reads as stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary, t.deltaPosition = {0, 0};
    applyQueued();
    forgetUnpluggedPads();
    // Buttons and axes are derived last, from device state that already includes this frame's
    // events.
    updateButtons();
    updateAxes(w.time().unscaledDeltaTime);
}

}  // namespace engine::input
