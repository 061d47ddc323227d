/*
 * Turns one event of an input timeline, given as JSON, into entries of the queue that device
 * events also enter. Input::feedScripted picks a feed function by kind, and that function reads
 * its fields through a ScriptReader. The reader holds references to the kind, the event and the
 * caller's error string, so it must not outlive the call. A fault puts its message in that string
 * and returns false. Buttons and axes named in the project's settings go to the virtual setters,
 * touches go through queueTouch, and clicks go straight to the installed handler.
 */
#include "engine/input/ScriptedInput.h"

#include <cmath>

#include "engine/data/Diagnostics.h"
#include "engine/input/Input.h"

namespace engine::input {

namespace {

// body() returns a reference, so its answer for a missing value has to be an object that outlives
// the call.
const Json kNoValue;

}  // namespace

// ---------------------------------------------------------------- reading fields

ScriptReader::ScriptReader(const std::string& kind, const Json& event, const std::string& where,
                           std::string& error)
    : kind_(kind), event_(event), at_(where.empty() ? std::string() : where + ": "), error_(error) {}

// A non-object event and one without its kind both read as null, so callers need only test for the
// type they want.
const Json& ScriptReader::body() const {
    if (!event_.is_object()) return kNoValue;
    auto it = event_.find(kind_);
    return it != event_.end() ? *it : kNoValue;
}

// Returns false so that a caller can report and leave in one statement. Each call replaces the
// message, so the first fault is kept only because callers return at once.
bool ScriptReader::fail(const std::string& message) {
    error_ = at_ + message;
    return false;
}

bool ScriptReader::name(std::string& out) {
    if (!body().is_string()) return fail("\"" + kind_ + "\" names what to press (a string)");
    out = body().get<std::string>();
    return true;
}

bool ScriptReader::down(const Json& from, bool& out) {
    // The inner object wins: {"mouse": {"button": 0}, "down": true} finds the outer "down", but a
    // "down" inside the mouse object hides it, even one of the wrong type.
    const Json* d =
        from.contains("down") ? &from["down"] : (event_.contains("down") ? &event_["down"] : nullptr);
    if (!d || !d->is_boolean()) return fail("a " + kind_ + " event needs \"down\": true or false");
    out = d->get<bool>();
    return true;
}

bool ScriptReader::position(const Json& from, const char* what, bool& has, Vec2& out) {
    bool hasX = from.contains("x"), hasY = from.contains("y");
    // Once hasX equals hasY, testing hasX covers both, so neither field is read unless it exists.
    // With neither given the call succeeds, has is false and out keeps its old value.
    if (hasX != hasY || (hasX && (!from["x"].is_number() || !from["y"].is_number())))
        return fail(std::string("a ") + what +
                    " position needs both \"x\" and \"y\" (numbers, pixels from the bottom left)");
    has = hasX;
    if (has) out = {from["x"].get<float>(), from["y"].get<float>()};
    return true;
}

// ---------------------------------------------------------------- the kinds of event

bool Input::feedScripted(const std::string& kind, const Json& e, const std::string& where,
                         std::string& error) {
    ScriptReader in(kind, e, where, error);
    if (kind == "key") return feedKey(in);
    if (kind == "button") return feedButton(in);
    if (kind == "axis") return feedAxis(in);
    if (kind == "mouse") return feedMouse(in);
    if (kind == "touch") return feedTouch(in);
    if (kind == "click") return feedClick(in);
    // The list only feeds the suggestion; a kind added to the tests above has to be added here as
    // well.
    return in.fail("unknown input event '" + kind + "'" +
                   data::didYouMean(kind, {"key", "button", "axis", "mouse", "touch", "click"}));
}

bool Input::feedKey(ScriptReader& in) {
    std::string n;
    bool down;
    // The || stops at the first fault, so down, which starts without a value, is used only after
    // it has been read.
    if (!in.name(n) || !in.down(in.event(), down)) return false;
    int k = keyIndex(n);
    if (k < 0) return in.fail("unknown key '" + n + "'" + data::didYouMean(n, keyNames()));
    Event ev{Event::Kind::Key};
    ev.code = k;
    ev.down = down;
    queue_.push_back(ev);
    return true;
}

// A button of the project's settings (pressed as a screen control would), else a gamepad button.
bool Input::feedButton(ScriptReader& in) {
    std::string n;
    bool down;
    if (!in.name(n) || !in.down(in.event(), down)) return false;
    // The settings are asked first, so a project button hides a gamepad button of the same name.
    if (settings_.button(n)) return setVirtualButton(n, down);
    if (int p = padButtonIndex(n); p >= 0) {
        Event ev{Event::Kind::PadButton};
        ev.pad = kScriptedPad;
        ev.code = p;
        ev.down = down;
        queue_.push_back(ev);
        return true;
    }
    // Both sets of names are joined so that the suggestion can come from either.
    std::vector<std::string> all = settings_.buttonNames();
    for (auto& p : padButtonNames()) all.push_back(p);
    return in.fail("unknown button '" + n +
                   "' (neither a button of the project's input settings nor a gamepad button)" +
                   data::didYouMean(n, all));
}

// An axis of the project's settings (moved as a screen control would), else a gamepad stick.
bool Input::feedAxis(ScriptReader& in) {
    std::string n;
    if (!in.name(n)) return false;
    const Json& e = in.event();
    // The range is tested as a double, since 1.00000001 would round to 1 as a float and pass. NaN
    // compares false with everything, so only the isfinite test stops it.
    if (!e.contains("value") || !e["value"].is_number() || !std::isfinite(e["value"].get<double>()) ||
        std::fabs(e["value"].get<double>()) > 1)
        return in.fail("an axis event needs \"value\" from -1 to 1");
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
    return in.fail("unknown axis '" + n +
                   "' (neither an axis of the project's input settings nor a gamepad stick)" +
                   data::didYouMean(n, all));
}

// Any of a position, a button with "down" and a wheel turn; all are checked before any is queued.
bool Input::feedMouse(ScriptReader& in) {
    const Json& m = in.body();
    if (!m.is_object())
        return in.fail(
            "\"mouse\" is an object with \"x\" and \"y\", and/or \"button\" with \"down\", or \"scroll\"");
    bool hasPos = false;
    Vec2 pos;
    if (!in.position(m, "mouse", hasPos, pos)) return false;
    bool hasButton = m.contains("button"), hasScroll = m.contains("scroll");
    // The type is tested before get<int>, which throws on a string. kMouseButtons itself is
    // already out of range.
    if (hasButton && (!m["button"].is_number_integer() || m["button"].get<int>() < 0 ||
                      m["button"].get<int>() >= kMouseButtons))
        return in.fail("a mouse button is a number from 0 to " + std::to_string(kMouseButtons - 1));
    bool down = false;
    if (hasButton && !in.down(m, down)) return false;
    if (hasScroll && !m["scroll"].is_number()) return in.fail("\"scroll\" is a number");
    // Catches an empty object, and also a "down" without a "button", which no check above looks
    // at.
    if (!hasPos && !hasButton && !hasScroll)
        return in.fail("the mouse event does nothing (give \"x\"/\"y\", \"button\" or \"scroll\")");
    // The order of the three pushes matters: with a position and a button in one event, the move
    // comes first, so the press lands at the new place.
    if (hasPos) {
        Event ev{Event::Kind::MouseMove};
        ev.pos = pos;
        queue_.push_back(ev);
    }
    if (hasButton) {
        Event ev{Event::Kind::Mouse};
        ev.code = m["button"].get<int>();
        ev.down = down;
        queue_.push_back(ev);
    }
    if (hasScroll) {
        Event ev{Event::Kind::Scroll};
        // The wheel turn travels in pos, as it does for SDL's wheel events; a timeline can only
        // scroll vertically.
        ev.pos = {0, m["scroll"].get<float>()};
        queue_.push_back(ev);
    }
    return true;
}

bool Input::feedTouch(ScriptReader& in) {
    const Json& t = in.body();
    if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer() || t["id"].get<int>() < 0 ||
        !t.contains("phase") || !t["phase"].is_string())
        return in.fail("a touch needs \"id\" (a whole number from 0) and \"phase\"");
    const std::string phaseName = t["phase"].get<std::string>();
    // The match ignores case, so "Began" works as well as "began".
    auto phase = touchPhaseFromName(phaseName);
    if (!phase)
        return in.fail("unknown touch phase '" + phaseName + "'" +
                       data::didYouMean(phaseName, {"began", "moved", "stationary", "ended", "canceled"}));
    Event ev{Event::Kind::TouchEv};
    if (!in.position(t, "touch", ev.hasPos, ev.pos)) return false;
    // The other phases may leave the position out; applyTouch then keeps the touch where it was.
    if (!ev.hasPos && (*phase == TouchPhase::Began || *phase == TouchPhase::Moved))
        return in.fail("a touch that begins or moves needs \"x\" and \"y\"");
    ev.finger = t["id"].get<int>();
    ev.phase = *phase;
    // Makes touchIdFor use the id as given, and keeps timeline finger 0 distinct from a device
    // finger 0 in queueTouch.
    ev.scriptedId = true;
    // Not a plain push: when no finger works the mouse yet, a touch that begins also queues a
    // mouse move and a press of button 0.
    queueTouch(ev);
    return true;
}

bool Input::feedClick(ScriptReader& in) {
    if (!in.body().is_string()) return in.fail("\"click\" names a UI object by its path");
    const std::string path = in.body().get<std::string>();
    if (!click_)
        return in.fail("nothing handles clicks on UI objects (no UI is installed) for '" + path + "'");
    std::string err;
    // The handler runs now, during the feed, and not when the queue is worked through. Its own
    // message goes through fail() to gain the event's place.
    if (!click_(path, err)) return in.fail(err);
    return true;
}

}  // namespace engine::input
