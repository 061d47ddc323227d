#include <cmath>

#include "engine/data/Diagnostics.h"
#include "engine/input/Input.h"

namespace engine::input {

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

}  // namespace engine::input
