#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Diagnostics.h"

namespace engine::input {

namespace {

constexpr std::int64_t kScriptedPad = -1;

float biggest(std::initializer_list<float> values) {
    float best = 0;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

// SDL reports window points with y down; we report pixels with y up.
Vec2 toScreen(std::uint32_t windowId, float x, float y, bool normalized) {
    SDL_Window* win = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!win) win = SDL_GetKeyboardFocus();
    int w = 1, h = 1, pw = 1, ph = 1;
    if (win) {
        SDL_GetWindowSize(win, &w, &h);
        SDL_GetWindowSizeInPixels(win, &pw, &ph);
    }
    if (normalized) return {x * float(pw), float(ph) - y * float(ph)};
    float sx = w > 0 ? float(pw) / float(w) : 1, sy = h > 0 ? float(ph) / float(h) : 1;
    return {x * sx, float(ph) - y * sy};
}

int mouseFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
    for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                   TouchPhase::Canceled})
        if (equalsNoCase(name, touchPhaseName(p))) return p;
    return std::nullopt;
}

Input::Input(InputSettings settings) : settings_(std::move(settings)), keys_(std::size_t(keyCount())) {}

Input* Input::of(World& w) { return w.subsystem<Input>(); }
Input* Input::current() {
    World* w = World::current();
    return w ? of(*w) : nullptr;
}

void Input::setSettings(InputSettings s) {
    settings_ = std::move(s);
    buttons_.clear();
    axes_.clear();
}

void Input::unknown(const std::string& what) const {
    if (reported_.insert(what).second) log::error("input: {}", what);
}

// ---------------------------------------------------------------- state queries

const Input::Digital* Input::buttonState(std::string_view name, const char*) const {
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

int Input::gamepadCount() const {
    return int(std::count_if(pads_.begin(), pads_.end(), [](auto& p) { return p.first != kScriptedPad; }));
}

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
    e.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    queue_.push_back(std::move(e));
    return true;
}

std::optional<Control> Input::parseControl(std::string_view text, std::string& error) const {
    Control c;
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
    for (auto& a : settings_.axisNames()) all.push_back(a + "+"), all.push_back(a + "-");
    for (auto& k : keyNames()) all.push_back(k);
    for (auto& p : padButtonNames()) all.push_back(p);
    error = "unknown control '" + std::string(text) +
            "': not a button, an axis direction (like \"Horizontal+\"), a key or a gamepad button" +
            data::didYouMean(text, all);
    return std::nullopt;
}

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

// ---------------------------------------------------------------- events in

void Input::handleSdlEvent(const SDL_Event& e) {
    // SDL copies the first finger as a mouse and may copy the mouse as a finger. The first finger works
    // our mouse itself (queueTouch), marked so that a UI hears one press once: the copies go.
    if ((e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
        ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
         e.button.which == SDL_TOUCH_MOUSEID) ||
        (e.type == SDL_MOUSEWHEEL && e.wheel.which == SDL_TOUCH_MOUSEID))
        return;
    if ((e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION) &&
        e.tfinger.touchId == SDL_MOUSE_TOUCHID)
        return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            int k = keyFromSdl(e.key.keysym.sym);
            if (k < 0) return;
            Event ev{Event::Kind::Key};
            ev.code = k;
            ev.down = e.type == SDL_KEYDOWN;
            queue_.push_back(ev);
            return;
        }
        case SDL_MOUSEMOTION: {
            Event ev{Event::Kind::MouseMove};
            ev.pos = toScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y), false);
            queue_.push_back(ev);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = mouseFromSdl(e.button.button);
            if (b < 0) return;
            Event move{Event::Kind::MouseMove};
            move.pos = toScreen(e.button.windowID, float(e.button.x), float(e.button.y), false);
            queue_.push_back(move);
            Event ev{Event::Kind::Mouse};
            ev.code = b;
            ev.down = e.type == SDL_MOUSEBUTTONDOWN;
            queue_.push_back(ev);
            return;
        }
        case SDL_MOUSEWHEEL: {
            Event ev{Event::Kind::Scroll};
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ev.pos = {e.wheel.preciseX * dir, e.wheel.preciseY * dir};
            queue_.push_back(ev);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Event ev{Event::Kind::TouchEv};
            ev.finger = std::int64_t(e.tfinger.fingerId);
            ev.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
            ev.pos = toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            ev.hasPos = true;
            queueTouch(ev);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) {
                log::warn("input: gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
                return;
            }
            std::int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            if (pads_.count(id)) {
                SDL_GameControllerClose(gc);  // already open (SDL reports pads present at start-up too)
                return;
            }
            Pad& p = pads_[id];
            p.controller = gc;
            const char* n = SDL_GameControllerName(gc);
            p.name = n ? n : "gamepad";
            log::info("input: gamepad connected: {}", p.name);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            Event ev{Event::Kind::PadRemoved};
            ev.pad = e.cdevice.which;
            queue_.push_back(ev);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int b = padButtonFromSdl(e.cbutton.button);
            if (b < 0 || !pads_.count(e.cbutton.which)) return;
            Event ev{Event::Kind::PadButton};
            ev.pad = e.cbutton.which;
            ev.code = b;
            ev.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            queue_.push_back(ev);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int a = padAxisFromSdl(e.caxis.axis);
            if (a < 0 || !pads_.count(e.caxis.which)) return;
            Event ev{Event::Kind::PadAxis};
            ev.pad = e.caxis.which;
            ev.code = a;
            float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                v = -v;
            ev.value = v;
            queue_.push_back(ev);
            return;
        }
        default: return;
    }
}

bool Input::feedScripted(const std::string& kind, const Json& e, const std::string& where,
                         std::string& error) {
    const std::string at = where.empty() ? std::string() : where + ": ";
    auto needDown = [&](const Json& from, bool& down) {
        const Json* d = from.contains("down") ? &from["down"] : (e.contains("down") ? &e["down"] : nullptr);
        if (!d || !d->is_boolean()) {
            error = at + "a " + kind + " event needs \"down\": true or false";
            return false;
        }
        down = d->get<bool>();
        return true;
    };
    auto needName = [&](std::string& out) {
        if (!e[kind].is_string()) {
            error = at + "\"" + kind + "\" names what to press (a string)";
            return false;
        }
        out = e[kind].get<std::string>();
        return true;
    };
    if (kind == "key") {
        std::string n;
        bool down;
        if (!needName(n) || !needDown(e, down)) return false;
        int k = keyIndex(n);
        if (k < 0) {
            error = at + "unknown key '" + n + "'" + data::didYouMean(n, keyNames());
            return false;
        }
        Event ev{Event::Kind::Key};
        ev.code = k;
        ev.down = down;
        queue_.push_back(ev);
        return true;
    }
    if (kind == "button") {
        std::string n;
        bool down;
        if (!needName(n) || !needDown(e, down)) return false;
        if (settings_.button(n)) return setVirtualButton(n, down);
        if (int p = padButtonIndex(n); p >= 0) {
            Event ev{Event::Kind::PadButton};
            ev.pad = kScriptedPad;
            ev.code = p;
            ev.down = down;
            queue_.push_back(ev);
            return true;
        }
        std::vector<std::string> all = settings_.buttonNames();
        for (auto& p : padButtonNames()) all.push_back(p);
        error = at + "unknown button '" + n +
                "' (neither a button of the project's input settings nor a gamepad button)" +
                data::didYouMean(n, all);
        return false;
    }
    if (kind == "axis") {
        std::string n;
        if (!needName(n)) return false;
        if (!e.contains("value") || !e["value"].is_number() || !std::isfinite(e["value"].get<double>()) ||
            std::fabs(e["value"].get<double>()) > 1) {
            error = at + "an axis event needs \"value\" from -1 to 1";
            return false;
        }
        float v = e["value"].get<float>();
        if (settings_.axis(n)) return setVirtualAxis(n, v);
        if (int a = padAxisIndex(n); a >= 0) {
            Event ev{Event::Kind::PadAxis};
            ev.pad = kScriptedPad;
            ev.code = a;
            ev.value = v;
            queue_.push_back(ev);
            return true;
        }
        std::vector<std::string> all = settings_.axisNames();
        for (auto& p : padAxisNames()) all.push_back(p);
        error = at + "unknown axis '" + n +
                "' (neither an axis of the project's input settings nor a gamepad stick)" +
                data::didYouMean(n, all);
        return false;
    }
    if (kind == "mouse") {
        const Json& m = e["mouse"];
        if (!m.is_object()) {
            error = at +
                    "\"mouse\" is an object with \"x\" and \"y\", and/or \"button\" with \"down\", or "
                    "\"scroll\"";
            return false;
        }
        bool hasX = m.contains("x"), hasY = m.contains("y");
        if (hasX != hasY || (hasX && (!m["x"].is_number() || !m["y"].is_number()))) {
            error = at + "a mouse position needs both \"x\" and \"y\" (numbers, pixels from the bottom left)";
            return false;
        }
        if (m.contains("button") && (!m["button"].is_number_integer() || m["button"].get<int>() < 0 ||
                                     m["button"].get<int>() >= kMouseButtons)) {
            error = at + "a mouse button is a number from 0 to " + std::to_string(kMouseButtons - 1);
            return false;
        }
        bool down = false;
        if (m.contains("button") && !needDown(m, down)) return false;
        if (m.contains("scroll") && !m["scroll"].is_number()) {
            error = at + "\"scroll\" is a number";
            return false;
        }
        if (!hasX && !m.contains("button") && !m.contains("scroll")) {
            error = at + "the mouse event does nothing (give \"x\"/\"y\", \"button\" or \"scroll\")";
            return false;
        }
        if (hasX) {
            Event ev{Event::Kind::MouseMove};
            ev.pos = {m["x"].get<float>(), m["y"].get<float>()};
            queue_.push_back(ev);
        }
        if (m.contains("button")) {
            Event ev{Event::Kind::Mouse};
            ev.code = m["button"].get<int>();
            ev.down = down;
            queue_.push_back(ev);
        }
        if (m.contains("scroll")) {
            Event ev{Event::Kind::Scroll};
            ev.pos = {0, m["scroll"].get<float>()};
            queue_.push_back(ev);
        }
        return true;
    }
    if (kind == "touch") {
        const Json& t = e["touch"];
        if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer() || t["id"].get<int>() < 0 ||
            !t.contains("phase") || !t["phase"].is_string()) {
            error = at + "a touch needs \"id\" (a whole number from 0) and \"phase\"";
            return false;
        }
        auto phase = touchPhaseFromName(t["phase"].get<std::string>());
        if (!phase) {
            error = at + "unknown touch phase '" + t["phase"].get<std::string>() + "'" +
                    data::didYouMean(t["phase"].get<std::string>(),
                                     {"began", "moved", "stationary", "ended", "canceled"});
            return false;
        }
        bool hasX = t.contains("x"), hasY = t.contains("y");
        if (hasX != hasY || (hasX && (!t["x"].is_number() || !t["y"].is_number()))) {
            error = at + "a touch position needs both \"x\" and \"y\" (numbers, pixels from the bottom left)";
            return false;
        }
        if (!hasX && (*phase == TouchPhase::Began || *phase == TouchPhase::Moved)) {
            error = at + "a touch that begins or moves needs \"x\" and \"y\"";
            return false;
        }
        Event ev{Event::Kind::TouchEv};
        ev.finger = t["id"].get<int>();
        ev.phase = *phase;
        ev.scriptedId = true;
        ev.hasPos = hasX;
        if (hasX) ev.pos = {t["x"].get<float>(), t["y"].get<float>()};
        queueTouch(ev);
        return true;
    }
    if (kind == "click") {
        if (!e["click"].is_string()) {
            error = at + "\"click\" names a UI object by its path";
            return false;
        }
        if (!click_) {
            error = at + "nothing handles clicks on UI objects (no UI is installed) for '" +
                    e["click"].get<std::string>() + "'";
            return false;
        }
        std::string err;
        if (!click_(e["click"].get<std::string>(), err)) {
            error = at + "" + err;
            return false;
        }
        return true;
    }
    error = at + "unknown input event '" + kind + "'" +
            data::didYouMean(kind, {"key", "button", "axis", "mouse", "touch", "click"});
    return false;
}

void Input::releaseAll() { queue_.push_back(Event{Event::Kind::ReleaseAll}); }

void handleSdlEvent(World& w, const SDL_Event& e) {
    if (Input* in = Input::of(w)) in->handleSdlEvent(e);
}

// The first finger down also works the mouse, as on a phone, until it lifts.
void Input::queueTouch(const Event& touch) {
    queue_.push_back(touch);
    FingerKey key{touch.scriptedId, touch.finger};
    if (touch.phase == TouchPhase::Began && !mouseFinger_) mouseFinger_ = key;
    if (mouseFinger_ != key) return;
    if (touch.hasPos) {
        Event move{Event::Kind::MouseMove};
        move.pos = touch.pos;
        move.fromFinger = true;
        queue_.push_back(move);
    }
    bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began || ends) {
        Event button{Event::Kind::Mouse};
        button.code = 0;
        button.down = !ends;
        button.fromFinger = true;
        queue_.push_back(button);
    }
    if (ends) mouseFinger_.reset();
}

// ---------------------------------------------------------------- the poll

void Input::press(Digital& d, bool on) {
    if (on && !d.held)
        d.held = true, d.downAt = frame_;
    else if (!on && d.held)
        d.held = false, d.upAt = frame_;
}

void Input::applyTouch(const Event& e) {
    auto find = [&](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    };
    int id;
    if (e.scriptedId) {
        id = int(e.finger);
    } else if (auto f = fingerIds_.find(e.finger); f != fingerIds_.end()) {
        id = f->second;
    } else {
        if (e.phase != TouchPhase::Began) return;  // a finger we never saw go down
        id = 0;
        while (find(id) != touches_.end()) ++id;
        fingerIds_[e.finger] = id;
    }
    auto it = find(id);
    if (e.phase == TouchPhase::Began) {
        if (it == touches_.end()) it = touches_.insert(touches_.end(), Touch{});
        *it = Touch{id, e.pos, {0, 0}, e.pos, TouchPhase::Began};
        return;
    }
    if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
        if (e.scriptedId) log::warn("input: touch {} is {} but is not down", id, touchPhaseName(e.phase));
        return;
    }
    bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (ends && it->phase == TouchPhase::Began) {
        // A tap inside one frame: the touch shows as begun this frame and as ended the next, so that
        // whoever reads phases sees both.
        carried_.push_back(e);
        return;
    }
    if (e.hasPos) {
        it->deltaPosition += e.pos - it->position;
        it->position = e.pos;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        it->phase = e.phase;
        if (!e.scriptedId) fingerIds_.erase(e.finger);
    } else if (it->phase != TouchPhase::Began) {
        it->phase = e.phase;
    }
}

// The mouse's button is held while the device or the finger holds it.
void Input::pressMouse(int b, bool down, bool fromFinger) {
    press(fromFinger ? fingerMouse_ : realMouseButtons_[b], down);
    press(mouseButtons_[b], realMouseButtons_[b].held || (b == 0 && fingerMouse_.held));
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Key: press(keys_[std::size_t(e.code)], e.down); return;
        case Event::Kind::Mouse: pressMouse(e.code, e.down, e.fromFinger); return;
        case Event::Kind::MouseMove:
            mouse_ = e.pos;
            if (!e.fromFinger) realMouse_ = e.pos;
            return;
        case Event::Kind::Scroll: scroll_ += e.pos; return;
        case Event::Kind::PadButton: press(pads_[e.pad].buttons[e.code], e.down); return;
        case Event::Kind::PadAxis: pads_[e.pad].axes[e.code] = e.value; return;
        case Event::Kind::PadAdded: return;
        case Event::Kind::PadRemoved: {
            auto it = pads_.find(e.pad);
            if (it == pads_.end()) return;
            // Its held buttons go up this frame, then it is gone.
            for (auto& b : it->second.buttons) press(b, false);
            for (auto& a : it->second.axes) a = 0;
            if (it->second.controller) {
                log::info("input: gamepad disconnected: {}", it->second.name);
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
                it->second.controller = nullptr;
            }
            return;
        }
        case Event::Kind::TouchEv: applyTouch(e); return;
        case Event::Kind::VirtualButton: press(virtualButtons_[e.name], e.down); return;
        case Event::Kind::VirtualAxis: axes_[e.name].virtualValue = e.value; return;
        case Event::Kind::ReleaseAll:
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
            for (auto& t : touches_) t.phase = TouchPhase::Canceled;
            fingerIds_.clear();
            mouseFinger_.reset();
            carried_.clear();
            return;
    }
}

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
        if ((st.held || st.downAt == frame_) && !held) st.upAt = frame_;
        st.held = held;
    }
}

float Input::digitalValue(const AxisDef& a) const {
    return (sourcesHeld(a.positive) ? 1.0f : 0.0f) - (sourcesHeld(a.negative) ? 1.0f : 0.0f);
}

float Input::stickValue(const AxisDef& a) const {
    float best = 0;
    for (const StickDef& s : a.sticks)
        for (auto& [id, p] : pads_) {
            float v = p.axes[s.axis] * (s.invert ? -1.0f : 1.0f);
            float mag = std::fabs(v);
            v = mag < a.deadZone ? 0 : std::copysign((mag - a.deadZone) / (1 - a.deadZone), v);
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
    return best;
}

void Input::updateAxes(float dt) {
    for (const AxisDef& a : settings_.axes) {
        AxisState& st = axes_[a.name];
        float target = digitalValue(a);
        if (target != 0) {
            if (a.snap && st.smoothed * target < 0) st.smoothed = 0;
            if (a.sensitivity <= 0)
                st.smoothed = target;
            else
                st.smoothed += std::clamp(target - st.smoothed, -a.sensitivity * dt, a.sensitivity * dt);
        } else if (a.gravity <= 0) {
            st.smoothed = 0;
        } else {
            st.smoothed -= std::clamp(st.smoothed, -a.gravity * dt, a.gravity * dt);
        }
        st.prevRaw = st.raw;
        st.raw = biggest({target, stickValue(a), st.virtualValue});
    }
}

void Input::pollInput(World& w) {
    ++frame_;
    scroll_ = {0, 0};
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary, t.deltaPosition = {0, 0};
    std::vector<Event> events;
    events.swap(carried_);
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
    for (const Event& e : events) apply(e);
    // Pads unplugged this frame are forgotten once their buttons have gone up.
    std::erase_if(pads_, [&](auto& p) {
        if (p.second.controller || p.first == kScriptedPad) return false;
        for (auto& b : p.second.buttons)
            if (b.held || b.upAt == frame_) return false;
        return true;
    });
    updateButtons();
    updateAxes(w.time().unscaledDeltaTime);
}

}  // namespace engine::input
