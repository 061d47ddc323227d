#include "engine/input/InputSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Diagnostics.h"
#include "engine/input/Controls.h"

namespace engine::input {

namespace {

void readSources(const Json& j, const std::string& at, Sources& out, std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back(at + ": expected an object with \"keys\", \"mouse\" and \"gamepad\" lists");
        return;
    }
    for (auto& [k, v] : j.items()) {
        std::string here = at + "." + k;
        if (k != "keys" && k != "mouse" && k != "gamepad") {
            errors.push_back(here + ": unknown entry" + data::didYouMean(k, {"keys", "mouse", "gamepad"}));
            continue;
        }
        if (!v.is_array()) {
            errors.push_back(here + ": expected a list");
            continue;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string item = here + "[" + std::to_string(i) + "]";
            const Json& e = v[i];
            if (k == "mouse") {
                if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() >= kMouseButtons)
                    errors.push_back(item + ": a mouse button is a number from 0 to " +
                                     std::to_string(kMouseButtons - 1));
                else
                    out.mouse.push_back(e.get<int>());
                continue;
            }
            if (!e.is_string()) {
                errors.push_back(item + ": expected a name");
                continue;
            }
            std::string n = e.get<std::string>();
            if (k == "keys") {
                int idx = keyIndex(n);
                if (idx < 0)
                    errors.push_back(item + ": unknown key '" + n + "'" + data::didYouMean(n, keyNames()));
                else
                    out.keys.push_back(idx);
            } else {
                int idx = padButtonIndex(n);
                if (idx < 0)
                    errors.push_back(item + ": unknown gamepad button '" + n + "'" +
                                     data::didYouMean(n, padButtonNames()));
                else
                    out.pad.push_back(idx);
            }
        }
    }
}

bool readNumber(const Json& j, const std::string& key, const std::string& at, float& out,
                std::vector<std::string>& errors) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
        errors.push_back(at + "." + key + ": expected a number from 0");
        return false;
    }
    out = v.get<float>();
    return true;
}

}  // namespace

Json InputSettings::defaultsJson() {
    return Json::parse(R"({
  "buttons": {
    "Jump": {"keys": ["Space"], "gamepad": ["PadA"]},
    "Fire1": {"keys": ["LeftControl"], "mouse": [0], "gamepad": ["PadX"]},
    "Submit": {"keys": ["Return", "KeypadEnter"], "gamepad": ["PadA"]},
    "Cancel": {"keys": ["Escape"], "gamepad": ["PadB"]}
  },
  "axes": {
    "Horizontal": {"negative": {"keys": ["LeftArrow", "A"], "gamepad": ["PadLeft"]},
                   "positive": {"keys": ["RightArrow", "D"], "gamepad": ["PadRight"]},
                   "sticks": ["LeftX"], "sensitivity": 3, "gravity": 3, "deadZone": 0.19, "snap": true},
    "Vertical": {"negative": {"keys": ["DownArrow", "S"], "gamepad": ["PadDown"]},
                 "positive": {"keys": ["UpArrow", "W"], "gamepad": ["PadUp"]},
                 "sticks": ["LeftY"], "sensitivity": 3, "gravity": 3, "deadZone": 0.19, "snap": true}
  }
})");
}

InputSettings InputSettings::defaults() {
    std::vector<std::string> ignored;
    return parse(defaultsJson(), "input", ignored);
}

InputSettings InputSettings::parse(const Json& section, const std::string& where,
                                   std::vector<std::string>& errors) {
    InputSettings s;
    if (!section.is_object()) {
        errors.push_back(where + ": expected an object with \"buttons\" and \"axes\"");
        return s;
    }
    for (auto& [k, v] : section.items())
        if (k != "buttons" && k != "axes")
            errors.push_back(where + "." + k + ": unknown entry" + data::didYouMean(k, {"buttons", "axes"}));
    if (section.contains("buttons")) {
        const Json& b = section["buttons"];
        if (!b.is_object())
            errors.push_back(where + ".buttons: expected an object of named buttons");
        else
            for (auto& [name, def] : b.items()) {
                ButtonDef d;
                d.name = name;
                readSources(def, where + ".buttons." + name, d.sources, errors);
                s.buttons.push_back(std::move(d));
            }
    }
    if (section.contains("axes")) {
        const Json& a = section["axes"];
        if (!a.is_object())
            errors.push_back(where + ".axes: expected an object of named axes");
        else
            for (auto& [name, def] : a.items()) {
                std::string at = where + ".axes." + name;
                if (!def.is_object()) {
                    errors.push_back(at + ": expected an object");
                    continue;
                }
                AxisDef d;
                d.name = name;
                static const std::vector<std::string> known = {
                    "negative", "positive", "sticks", "sensitivity", "gravity", "deadZone", "snap"};
                for (auto& [k, v] : def.items())
                    if (std::find(known.begin(), known.end(), k) == known.end())
                        errors.push_back(at + "." + k + ": unknown entry" + data::didYouMean(k, known));
                if (def.contains("negative"))
                    readSources(def["negative"], at + ".negative", d.negative, errors);
                if (def.contains("positive"))
                    readSources(def["positive"], at + ".positive", d.positive, errors);
                if (def.contains("sticks")) {
                    const Json& st = def["sticks"];
                    if (!st.is_array())
                        errors.push_back(at + ".sticks: expected a list of stick names");
                    else
                        for (std::size_t i = 0; i < st.size(); ++i) {
                            std::string item = at + ".sticks[" + std::to_string(i) + "]";
                            if (!st[i].is_string()) {
                                errors.push_back(item + ": expected a stick name");
                                continue;
                            }
                            std::string n = st[i].get<std::string>();
                            StickDef sd;
                            if (!n.empty() && n[0] == '-') sd.invert = true, n.erase(0, 1);
                            sd.axis = padAxisIndex(n);
                            if (sd.axis < 0)
                                errors.push_back(item + ": unknown stick '" + n + "'" +
                                                 data::didYouMean(n, padAxisNames()));
                            else
                                d.sticks.push_back(sd);
                        }
                }
                readNumber(def, "sensitivity", at, d.sensitivity, errors);
                readNumber(def, "gravity", at, d.gravity, errors);
                if (readNumber(def, "deadZone", at, d.deadZone, errors) && d.deadZone >= 1) {
                    errors.push_back(at + ".deadZone: must be below 1");
                    d.deadZone = 0.19f;
                }
                if (def.contains("snap")) {
                    if (!def["snap"].is_boolean())
                        errors.push_back(at + ".snap: expected true or false");
                    else
                        d.snap = def["snap"].get<bool>();
                }
                s.axes.push_back(std::move(d));
            }
    }
    return s;
}

const ButtonDef* InputSettings::button(std::string_view name) const {
    for (auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}
const AxisDef* InputSettings::axis(std::string_view name) const {
    for (auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}
std::vector<std::string> InputSettings::buttonNames() const {
    std::vector<std::string> out;
    for (auto& b : buttons) out.push_back(b.name);
    return out;
}
std::vector<std::string> InputSettings::axisNames() const {
    std::vector<std::string> out;
    for (auto& a : axes) out.push_back(a.name);
    return out;
}

}  // namespace engine::input
