/*
 * Turns the JSON "input" section into lists of named buttons and axes, with key and gamepad names
 * already resolved to indices. parse() walks the section and hands each button to readSources()
 * and each axis to readAxis(), which uses readSources() for its two directions and readRate() for
 * its numbers. Problems collect in the Diagnostics passed down the whole way, and reading goes on
 * with the next entry. defaults() sends built-in text through the same parse(), and the lookups at
 * the end search the finished lists.
 */
#include "engine/input/InputSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Diagnostics.h"
#include "engine/input/Controls.h"

namespace engine::input {

namespace {

using data::Diagnostics;
using data::JsonNode;

// Only reports: the stray entries stay in n, so a caller that loops over n has to skip them
// itself.
void unknownEntries(const JsonNode& n, const std::vector<std::string>& known, Diagnostics& diag) {
    for (const JsonNode& k : n)
        if (std::find(known.begin(), known.end(), k.key()) == known.end())
            diag.errorAtKey(k, "unknown entry '" + k.key() + "'" + data::didYouMean(k.key(), known));
}

// Appends to out entry by entry, so one bad name costs only itself: ["Space", "Spcae"] still binds
// Space.
void readSources(const JsonNode& j, Sources& out, Diagnostics& diag) {
    static const std::vector<std::string> known = {"keys", "mouse", "gamepad"};
    if (!j.isObject()) {
        diag.error(j, "expected an object with \"keys\", \"mouse\" and \"gamepad\" lists");
        return;
    }
    unknownEntries(j, known, diag);
    for (const JsonNode& v : j) {
        const std::string& k = v.key();
        // Already reported by unknownEntries(). Without this skip a stray list would reach the
        // last branch below, which takes whatever is neither "mouse" nor "keys" for gamepad names.
        if (std::find(known.begin(), known.end(), k) == known.end()) continue;
        if (!v.isArray()) {
            diag.error(v, "expected a list, found " + std::string(v.describe()));
            continue;
        }
        for (const JsonNode& e : v) {
            if (k == "mouse") {
                int b = -1;
                // Input keeps its mouse buttons in arrays of kMouseButtons, so no number outside 0
                // to kMouseButtons - 1 may be stored.
                if (!e.isInteger() || !data::readInt(e, b, diag) || b < 0 || b >= kMouseButtons) {
                    if (e.isInteger() || !e.isNumber())
                        diag.error(
                            e, "a mouse button is a number from 0 to " + std::to_string(kMouseButtons - 1));
                } else {
                    out.mouse.push_back(b);
                }
                continue;
            }
            std::string n;
            if (!data::readString(e, n, diag, "a name")) continue;
            if (k == "keys") {
                int idx = keyIndex(n);
                if (idx < 0)
                    diag.error(e,
                               "unknown key '" + data::printable(n) + "'" + data::didYouMean(n, keyNames()));
                else
                    out.keys.push_back(idx);
            } else {
                int idx = padButtonIndex(n);
                if (idx < 0)
                    diag.error(e, "unknown gamepad button '" + data::printable(n) + "'" +
                                      data::didYouMean(n, padButtonNames()));
                else
                    out.pad.push_back(idx);
            }
        }
    }
}

// A missing key counts as success and leaves out as it was, which is how AxisDef's own default
// survives. False means the value was refused, again with out untouched.
bool readRate(const JsonNode& def, const char* key, float& out, Diagnostics& diag) {
    const JsonNode* v = def.find(key);
    if (!v) return true;
    float f = 0;
    if (!data::readFloat(*v, f, diag, key)) return false;
    if (f < 0) {
        diag.error(*v, std::string(key) + " is a number from 0");
        return false;
    }
    out = f;
    return true;
}

void readAxis(const JsonNode& def, AxisDef& d, Diagnostics& diag) {
    static const std::vector<std::string> known = {"negative", "positive", "sticks", "sensitivity",
                                                   "gravity",  "deadZone", "snap"};
    unknownEntries(def, known, diag);
    if (const JsonNode* n = def.find("negative")) readSources(*n, d.negative, diag);
    if (const JsonNode* n = def.find("positive")) readSources(*n, d.positive, diag);
    if (const JsonNode* st = def.find("sticks")) {
        if (!st->isArray())
            diag.error(*st, "expected a list of stick names, found " + std::string(st->describe()));
        else
            for (const JsonNode& e : *st) {
                std::string n;
                if (!data::readString(e, n, diag, "a stick name")) continue;
                StickDef sd;
                // The sign has to come off before the lookup: "-LeftY" sets invert and then looks
                // up "LeftY".
                if (!n.empty() && n[0] == '-') sd.invert = true, n.erase(0, 1);
                sd.axis = padAxisIndex(n);
                if (sd.axis < 0)
                    diag.error(e, "unknown stick '" + data::printable(n) + "'" +
                                      data::didYouMean(n, padAxisNames()));
                else
                    d.sticks.push_back(sd);
            }
    }
    readRate(def, "sensitivity", d.sensitivity, diag);
    readRate(def, "gravity", d.gravity, diag);
    // readRate() has no upper limit and has already stored the value, so 1.5 sits in d.deadZone
    // until it is put back to AxisDef's default here. The find() cannot be null: with the key
    // absent deadZone is still 0.19 and the test fails.
    if (readRate(def, "deadZone", d.deadZone, diag) && d.deadZone >= 1) {
        diag.error(*def.find("deadZone"), "deadZone must be below 1");
        d.deadZone = 0.19f;
    }
    if (const JsonNode* n = def.find("snap")) data::readBool(*n, d.snap, diag, "snap");
}

}  // namespace

// The axis numbers equal AxisDef's defaults, so a project axis that leaves them out moves like
// these two.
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

// The diagnostics are dropped, so a name added to defaultsJson() must be one Controls.h knows, or
// its binding is left out without a message.
InputSettings InputSettings::defaults() {
    auto tree = data::JsonNode::parse(defaultsJson().dump(), "input defaults");
    data::Diagnostics ignored;
    return parse(*tree.root, ignored);
}

// Starts from empty lists, not from the defaults: a section with only "buttons" yields no axes at
// all, and one that is not an object yields nothing.
InputSettings InputSettings::parse(const data::JsonNode& section, data::Diagnostics& diag) {
    InputSettings s;
    if (!section.isObject()) {
        diag.error(section, "expected an object with \"buttons\" and \"axes\", found " +
                                std::string(section.describe()));
        return s;
    }
    unknownEntries(section, {"buttons", "axes"}, diag);
    if (const JsonNode* b = section.find("buttons")) {
        if (!b->isObject())
            diag.error(*b, "expected an object of named buttons, found " + std::string(b->describe()));
        else
            for (const JsonNode& def : *b) {
                ButtonDef d;
                d.name = def.key();
                readSources(def, d.sources, diag);
                // Kept even when readSources() refused the definition: the name then exists with
                // no sources, and button() still finds it.
                s.buttons.push_back(std::move(d));
            }
    }
    if (const JsonNode* a = section.find("axes")) {
        if (!a->isObject())
            diag.error(*a, "expected an object of named axes, found " + std::string(a->describe()));
        else
            for (const JsonNode& def : *a) {
                // Unlike a button, an axis that is not an object is dropped whole, before
                // readAxis() looks up members in it.
                if (!def.isObject()) {
                    diag.error(def, "expected an object, found " + std::string(def.describe()));
                    continue;
                }
                AxisDef d;
                d.name = def.key();
                readAxis(def, d, diag);
                s.axes.push_back(std::move(d));
            }
    }
    return s;
}

// Returns a pointer into the buttons vector, valid only until that vector changes or the settings
// are replaced. The first match wins if a name occurs twice; null means no such button.
const ButtonDef* InputSettings::button(std::string_view name) const {
    for (auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}
// Same lifetime and null rules as button(), for the axes vector.
const AxisDef* InputSettings::axis(std::string_view name) const {
    for (auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}
// Copies the names in list order, so the result outlives these settings.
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
