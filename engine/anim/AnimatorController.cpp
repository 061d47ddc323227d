/*
 * Turns a controller's JSON text into an AnimatorController, or into a list of the problems found
 * in it. loadController finds and reads the file, and parseController builds parameters, then
 * states, then transitions; that order matters, because transitions store indices into the two
 * earlier lists. Problems are collected so that one load can report many, and a single one is
 * enough to return null. Animator relies on this: it uses the stored indices without checking
 * their range.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/data/ContentPath.h"
#include "engine/data/Diagnostics.h"

namespace engine::anim {

const char* paramTypeName(ParamType t) {
    switch (t) {
        case ParamType::Bool: return "bool";
        case ParamType::Trigger: return "trigger";
        case ParamType::Float: return "float";
        case ParamType::Int: return "int";
    }
    return "?";
}

// A linear search for the exact name, giving -1 when there is none. Animator uses the same index
// for its own values, so the order of parameters must not change while a controller plays.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// The lists are copied, but the sprites in the states' frames stay shared with the source.
// Anything a controller holds beyond these fields starts fresh in the copy.
std::shared_ptr<AnimatorController> AnimatorController::copy() const {
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    c->parameters = parameters;
    c->states = states;
    c->transitions = transitions;
    c->defaultState = defaultState;
    return c;
}

namespace {

// Says which tests make sense for a parameter type. Floats get no equality, because Animator
// compares those modes as whole numbers: 2.7 would count as equal to 2.
bool modeFits(CondMode m, ParamType t) {
    switch (t) {
        case ParamType::Bool: return m == CondMode::True || m == CondMode::False;
        case ParamType::Trigger: return m == CondMode::Trigger;
        case ParamType::Float: return m == CondMode::Greater || m == CondMode::Less;
        case ParamType::Int:
            return m == CondMode::Greater || m == CondMode::Less || m == CondMode::Equals ||
                   m == CondMode::NotEqual;
    }
    return false;
}

// Matches the spelling exactly, case included, and leaves out untouched when it returns false.
bool parseMode(const std::string& s, CondMode& out) {
    static const std::pair<const char*, CondMode> modes[] = {
        {"true", CondMode::True},        {"false", CondMode::False}, {"trigger", CondMode::Trigger},
        {"greater", CondMode::Greater},  {"less", CondMode::Less},   {"equals", CondMode::Equals},
        {"notEqual", CondMode::NotEqual}};
    for (auto& [n, m] : modes)
        if (s == n) {
            out = m;
            return true;
        }
    return false;
}

}  // namespace

// Returns an empty string when the call is fine, with the converted argument in out; otherwise the
// reason. A JSON null is passed on as no argument at all.
std::string checkEventCall(const Registry& registry, const std::string& op, const Json& arg, Arg& out) {
    std::string why = registry.checkMessage(op, arg.is_null() ? nullptr : &arg, out);
    if (why.empty()) return why;
    // A spelling hint helps only when no op has this name; for a known op the trouble is the
    // argument.
    if (registry.opsNamed(op).empty()) why += data::didYouMean(op, registry.opNames());
    return why;
}

// Returns null with error filled when anything is wrong. The registry may be null, in which case
// event ops are not checked against it.
std::shared_ptr<AnimatorController> parseController(AssetStore& store, const std::string& text,
                                                    const std::string& file, std::string& error,
                                                    const Registry* registry) {
    // With exceptions turned off, bad text comes back as a discarded value, tested below.
    Json j = Json::parse(text, nullptr, false);
    std::vector<std::string> errs;
    auto fail = [&](const std::string& e) { errs.push_back(e); };
    // Without an object there is nothing more to look at, so this is the one problem that ends
    // parsing at once.
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    // These three readers do not throw on a missing key or a value of the wrong type; they give
    // the default. So "loop": 1 is not a boolean and reads as true, the default, without an error.
    auto str = [](const Json& o, const char* k) -> std::string {
        return o.is_object() && o.contains(k) && o[k].is_string() ? o[k].get<std::string>() : std::string();
    };
    auto num = [](const Json& o, const char* k, float dflt) -> float {
        return o.is_object() && o.contains(k) && o[k].is_number() ? o[k].get<float>() : dflt;
    };
    auto flag = [](const Json& o, const char* k, bool dflt) -> bool {
        return o.is_object() && o.contains(k) && o[k].is_boolean() ? o[k].get<bool>() : dflt;
    };

    // value returns a new Json, and binding it to a const reference keeps it alive while the loop
    // refers to its elements.
    const Json& params = j.value("parameters", Json::array());
    if (!params.is_array())
        fail("\"parameters\" must be a list");
    else
        for (size_t i = 0; i < params.size(); ++i) {
            const Json& p = params[i];
            AnimParameter ap;
            ap.name = str(p, "name");
            std::string type = str(p, "type");
            // Positions count from 0, so the third entry reads like "parameter 2 'speed'".
            std::string where =
                "parameter " + std::to_string(i) + (ap.name.empty() ? "" : " '" + ap.name + "'");
            if (ap.name.empty()) fail(where + ": needs a \"name\"");
            if (type == "bool")
                ap.type = ParamType::Bool;
            else if (type == "trigger")
                ap.type = ParamType::Trigger;
            else if (type == "float")
                ap.type = ParamType::Float;
            else if (type == "int")
                ap.type = ParamType::Int;
            else
                fail(where + ": unknown type '" + type + "' (bool, trigger, float or int)");
            if (p.contains("default")) {
                const Json& d = p["default"];
                if (d.is_boolean())
                    ap.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                else if (d.is_number())
                    ap.defaultValue = d.get<float>();
            }
            // A trigger starts lowered whatever the file says; a raised one could set off a
            // transition in the first step.
            if (ap.type == ParamType::Trigger) ap.defaultValue = 0;
            // Must come before the push_back, or the parameter would find itself.
            if (c->parameterIndex(ap.name) >= 0) fail(where + ": the name is used twice");
            // Added even when faulty, so that a transition naming it does not raise a second,
            // misleading error.
            c->parameters.push_back(ap);
        }

    const Json& states = j.value("states", Json::array());
    if (!states.is_array() || states.empty())
        fail("\"states\" must be a list of at least one state");
    else
        for (size_t i = 0; i < states.size(); ++i) {
            const Json& s = states[i];
            AnimState st;
            st.name = str(s, "name");
            std::string where = "state " + std::to_string(i) + (st.name.empty() ? "" : " '" + st.name + "'");
            if (st.name.empty()) fail(where + ": needs a \"name\"");
            if (c->stateIndex(st.name) >= 0) fail(where + ": the name is used twice");
            st.fps = num(s, "fps", 12);
            st.loop = flag(s, "loop", true);
            // Animator multiplies time by fps to pick a frame, so 0 would freeze the clip on its
            // first one.
            if (!(st.fps > 0)) fail(where + ": \"fps\" must be above 0");
            std::string sheet = str(s, "sheet");
            // value throws on anything but an object, hence the test first.
            const Json& frames = s.is_object() ? s.value("frames", Json::array()) : Json::array();
            if (!frames.is_array() || frames.empty())
                fail(where + ": needs a list of \"frames\"");
            else if (sheet.empty())
                fail(where + ": needs a \"sheet\" like \"sprites/hero\"");
            else
                for (const Json& f : frames) {
                    std::string err;
                    // Sheet and frame name form one asset path: "sprites/hero" and "run1" load
                    // "sprites/hero#run1". Each frame that fails gets its own error.
                    auto sp = f.is_string()
                                  ? store.load<render::Sprite>(sheet + "#" + f.get<std::string>(), err)
                                  : nullptr;
                    if (!sp)
                        fail(where + ": " + (f.is_string() ? err : "frames are names of sheet frames"));
                    else
                        st.frames.push_back(sp);
                }
            const Json& events = s.is_object() ? s.value("events", Json::array()) : Json::array();
            if (!events.is_array())
                fail(where + ": \"events\" must be a list");
            else
                for (size_t k = 0; k < events.size(); ++k) {
                    const Json& e = events[k];
                    AnimEvent ev;
                    // Seconds from the start of the clip; an event without a time fires as the
                    // state is entered.
                    ev.time = num(e, "time", 0);
                    ev.op = str(e, "op");
                    if (ev.op.empty()) fail(where + ": an event needs an \"op\" to call");
                    const Json& a = e.is_object() && e.contains("arg") ? e["arg"] : Json();
                    if (!a.is_null() && !a.is_boolean() && !a.is_number() && !a.is_string())
                        fail(where + ": an event's \"arg\" is null, a bool, a number or a string");
                    else if (registry && !ev.op.empty()) {
                        std::string why = checkEventCall(*registry, ev.op, a, ev.arg);
                        if (!why.empty()) fail(where + ": event " + std::to_string(k) + ": " + why);
                    } else if (!a.is_null()) {
                        // No registry to say the kind: the value's own, still range-checked.
                        ArgKind kind = a.is_boolean()          ? ArgKind::Bool
                                       : a.is_string()         ? ArgKind::String
                                       : a.is_number_integer() ? ArgKind::Int
                                                               : ArgKind::Float;
                        std::string why = readCallArg(&a, kind, ev.arg);
                        if (!why.empty())
                            fail(where + ": event " + std::to_string(k) + ": " + ev.op + " " + why);
                    }
                    st.events.push_back(ev);
                }
            // Animator fires events in list order, so they must be sorted by time; a stable sort
            // keeps the file's order for equal times. It runs after the checks, so the event
            // numbers in errors match the file.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
            c->states.push_back(std::move(st));
        }

    std::string def = str(j, "defaultState");
    // Without a name, the first state in the file is the default.
    if (def.empty() && !c->states.empty())
        c->defaultState = 0;
    else if ((c->defaultState = c->stateIndex(def)) < 0) {
        fail("\"defaultState\": no state '" + def + "'");
        c->defaultState = 0;
    }

    const Json& trans = j.value("transitions", Json::array());
    if (!trans.is_array())
        fail("\"transitions\" must be a list");
    else
        for (size_t i = 0; i < trans.size(); ++i) {
            const Json& t = trans[i];
            AnimTransition at;
            std::string from = str(t, "from"), to = str(t, "to");
            std::string where = "transition " + std::to_string(i) + " (" + from + " -> " + to + ")";
            // "any" is reserved as a source and stored as -1. A failed lookup also gives -1, so
            // the next line tests the text to tell them apart.
            at.from = from == "any" ? -1 : c->stateIndex(from);
            if (from != "any" && at.from < 0) fail(where + ": no state '" + from + "'");
            at.to = c->stateIndex(to);
            if (at.to < 0) fail(where + ": no state '" + to + "'");
            at.hasExitTime = flag(t, "hasExitTime", false);
            // Measured in clip lengths, not seconds: 1 is the end of the first pass, and 1.5 on a
            // 0.5 s clip means 0.75 s.
            at.exitTime = num(t, "exitTime", 1);
            // Animator looks at this only for transitions from "any"; a state's own transition may
            // lead back to itself regardless.
            at.canTransitionToSelf = flag(t, "canTransitionToSelf", false);
            const Json& conds = t.is_object() ? t.value("conditions", Json::array()) : Json::array();
            if (!conds.is_array())
                fail(where + ": \"conditions\" must be a list");
            else
                for (const Json& cj : conds) {
                    AnimCondition cond;
                    std::string p = str(cj, "param"), mode = str(cj, "mode");
                    cond.param = c->parameterIndex(p);
                    cond.value = num(cj, "value", 0);
                    // Each test relies on the one before: the index must be valid before the
                    // parameter's type is read, and the mode known before it is matched. A
                    // condition therefore reports one problem at most.
                    if (cond.param < 0)
                        fail(where + ": no parameter '" + p + "'");
                    else if (!parseMode(mode, cond.mode))
                        fail(where + ": unknown mode '" + mode + "'");
                    else if (!modeFits(cond.mode, c->parameters[size_t(cond.param)].type))
                        fail(where + ": mode '" + mode + "' does not fit " +
                             paramTypeName(c->parameters[size_t(cond.param)].type) + " parameter '" + p +
                             "'");
                    at.conditions.push_back(cond);
                }
            // Faulty conditions were still added above, so they do not cause this error as well.
            if (at.conditions.empty() && !at.hasExitTime)
                fail(where + ": needs conditions or an exit time (it would fire every frame)");
            c->transitions.push_back(std::move(at));
        }

    if (!errs.empty()) {
        // Cleared first because the loop uses its emptiness to decide on a line break. Each line
        // carries the file name, and the last has no break after it.
        error.clear();
        for (auto& e : errs) error += (error.empty() ? "" : "\n") + file + ": " + e;
        return nullptr;
    }
    return c;
}

std::shared_ptr<Asset> loadController(AssetStore& store, const std::string& path, std::string& error,
                                      const Registry* registry) {
    // The root below already ends in "resources", so the 10 characters of that prefix are dropped;
    // "resources/hero" and "hero" reach the same file.
    std::string name = path.rfind("resources/", 0) == 0 ? path.substr(10) : path;
    auto file = data::resolveContentPath(store.contentRoot() / "resources", name, ".controller.json", &error,
                                         "controller");
    if (!file) return nullptr;
    auto text = data::readTextFile(*file, &error);
    if (!text) return nullptr;
    auto c = parseController(store, *text, file->string(), error, registry);
    // The shortened name is kept, so Animator's warnings show the same path for both spellings.
    if (c) c->path = name;
    return c;
}

}  // namespace engine::anim
