#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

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

std::string checkEventCall(const Registry& registry, const std::string& op, const Json& arg, Arg& out) {
    std::string why = registry.checkMessage(op, arg.is_null() ? nullptr : &arg, out);
    if (why.empty()) return why;
    if (registry.opsNamed(op).empty()) why += data::didYouMean(op, registry.opNames());
    return why;
}

namespace {

using data::Diagnostics;
using data::JsonNode;

// Checks that an object holds only the keys it may have.
void knownKeys(const JsonNode& n, const std::vector<std::string>& keys, const char* what, Diagnostics& diag) {
    for (const JsonNode& k : n)
        if (std::find(keys.begin(), keys.end(), k.key()) == keys.end())
            diag.errorAtKey(
                k, fmt::format("{} have no key '{}'{}", what, k.key(), data::didYouMean(k.key(), keys)));
}

// A list member of an object; null (and an error) when it is there but not a list.
const JsonNode* listOf(const JsonNode& o, const char* key, Diagnostics& diag) {
    const JsonNode* n = o.find(key);
    if (n && !n->isArray()) {
        diag.error(*n, fmt::format("\"{}\" must be a list, found {}", key, n->describe()));
        return nullptr;
    }
    return n;
}

// A string member; "" when it is missing (and an error when required) or not a string.
std::string nameOf(const JsonNode& o, const char* key, Diagnostics& diag, bool required) {
    std::string out;
    if (const JsonNode* n = o.find(key))
        data::readString(*n, out, diag, key);
    else if (required)
        diag.error(o, fmt::format("needs a \"{}\"", key));
    return out;
}

void readParameters(const JsonNode& list, AnimatorController& c, Diagnostics& diag) {
    static const std::vector<std::string> keys = {"name", "type", "default"};
    static const std::vector<std::string> types = {"bool", "trigger", "float", "int"};
    for (const JsonNode& p : list) {
        if (!p.isObject()) {
            diag.error(p, fmt::format("a parameter is an object, found {}", p.describe()));
            continue;
        }
        knownKeys(p, keys, "parameters", diag);
        AnimParameter ap;
        ap.name = nameOf(p, "name", diag, true);
        std::string type = nameOf(p, "type", diag, true);
        auto t = std::find(types.begin(), types.end(), type);
        if (t == types.end()) {
            if (const JsonNode* n = p.find("type"); n && n->isString())
                diag.error(*n, "unknown parameter type '" + data::printable(type) +
                                   "' (bool, trigger, float or int)" + data::didYouMean(type, types));
        } else {
            ap.type = ParamType(t - types.begin());
        }
        if (const JsonNode* d = p.find("default")) {
            if (d->isBool())
                ap.defaultValue = d->asBool() ? 1.0f : 0.0f;
            else
                data::readFloat(*d, ap.defaultValue, diag, "default");
        }
        if (ap.type == ParamType::Trigger) ap.defaultValue = 0;
        if (!ap.name.empty() && c.parameterIndex(ap.name) >= 0)
            diag.error(*p.find("name"), "parameter '" + ap.name + "' is named twice");
        c.parameters.push_back(ap);
    }
}

void readEvents(const JsonNode& list, AnimState& st, const Registry* registry, Diagnostics& diag) {
    static const std::vector<std::string> keys = {"time", "op", "arg"};
    for (const JsonNode& e : list) {
        if (!e.isObject()) {
            diag.error(e,
                       fmt::format("an event is an object with \"time\" and \"op\", found {}", e.describe()));
            continue;
        }
        knownKeys(e, keys, "events", diag);
        AnimEvent ev;
        if (const JsonNode* t = e.find("time");
            t && data::readFloat(*t, ev.time, diag, "time") && ev.time < 0)
            diag.error(*t, "an event's time is seconds from 0");
        ev.op = nameOf(e, "op", diag, true);
        const JsonNode* a = e.find("arg");
        if (registry && !ev.op.empty()) {
            // The call must fit every component type that registers the operation.
            Json plain = a ? a->toNlohmann() : Json();
            std::string why = checkEventCall(*registry, ev.op, plain, ev.arg);
            if (!why.empty()) diag.error(a ? *a : *e.find("op"), "event: " + why);
        } else if (a) {
            if (a->isBool()) {
                ev.arg = a->asBool();
            } else if (a->isInteger()) {
                int v = 0;
                if (data::readInt(*a, v, diag, "arg")) ev.arg = v;
            } else if (a->isNumber()) {
                float v = 0;
                if (data::readFloat(*a, v, diag, "arg")) ev.arg = v;
            } else if (a->isString()) {
                ev.arg = a->asString();
            } else if (!a->isNull()) {
                diag.error(*a,
                           fmt::format("an event's \"arg\" is null, a bool, a number or a string, found {}",
                                       a->describe()));
            }
        }
        st.events.push_back(ev);
    }
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

void readState(AssetStore& store, const JsonNode& s, AnimatorController& c, const Registry* registry,
               Diagnostics& diag) {
    static const std::vector<std::string> keys = {"name", "sheet", "frames", "fps", "loop", "events"};
    if (!s.isObject()) {
        diag.error(s, fmt::format("a state is an object, found {}", s.describe()));
        return;
    }
    knownKeys(s, keys, "states", diag);
    AnimState st;
    st.name = nameOf(s, "name", diag, true);
    if (!st.name.empty() && c.stateIndex(st.name) >= 0)
        diag.error(*s.find("name"), "state '" + st.name + "' is named twice");
    if (const JsonNode* n = s.find("fps"); n && data::readFloat(*n, st.fps, diag, "fps") && !(st.fps > 0))
        diag.error(*n, "\"fps\" must be above 0");
    if (const JsonNode* n = s.find("loop")) data::readBool(*n, st.loop, diag, "loop");
    std::string sheet = nameOf(s, "sheet", diag, true);
    const JsonNode* frames = listOf(s, "frames", diag);
    if (!frames || frames->empty()) {
        diag.error(frames ? *frames : s, "a state needs a list of \"frames\"");
    } else if (!sheet.empty()) {
        for (const JsonNode& f : *frames) {
            std::string frame, err;
            if (!data::readString(f, frame, diag, "frame")) continue;
            auto sp = store.load<render::Sprite>(sheet + "#" + frame, err);
            if (sp)
                st.frames.push_back(sp);
            else
                diag.addReport(f, err);
        }
    }
    if (const JsonNode* events = listOf(s, "events", diag)) readEvents(*events, st, registry, diag);
    c.states.push_back(std::move(st));
}

void readTransition(const JsonNode& t, AnimatorController& c, Diagnostics& diag) {
    static const std::vector<std::string> keys = {"from",        "to",       "conditions",
                                                  "hasExitTime", "exitTime", "canTransitionToSelf"};
    static const std::vector<std::string> condKeys = {"param", "mode", "value"};
    if (!t.isObject()) {
        diag.error(t, fmt::format("a transition is an object, found {}", t.describe()));
        return;
    }
    knownKeys(t, keys, "transitions", diag);
    std::vector<std::string> stateNames;
    for (auto& st : c.states) stateNames.push_back(st.name);
    AnimTransition at;
    auto stateOf = [&](const char* key, bool anyAllowed) {
        std::string name = nameOf(t, key, diag, true);
        if (name.empty()) return -2;
        if (anyAllowed && name == "any") return -1;
        int i = c.stateIndex(name);
        if (i < 0)
            diag.error(*t.find(key),
                       "no state '" + data::printable(name) + "'" + data::didYouMean(name, stateNames));
        return i < 0 ? -2 : i;
    };
    at.from = stateOf("from", true);
    at.to = stateOf("to", false);
    if (const JsonNode* n = t.find("hasExitTime")) data::readBool(*n, at.hasExitTime, diag, "hasExitTime");
    if (const JsonNode* n = t.find("exitTime")) data::readFloat(*n, at.exitTime, diag, "exitTime");
    if (const JsonNode* n = t.find("canTransitionToSelf"))
        data::readBool(*n, at.canTransitionToSelf, diag, "canTransitionToSelf");
    std::vector<std::string> paramNames;
    for (auto& p : c.parameters) paramNames.push_back(p.name);
    if (const JsonNode* conds = listOf(t, "conditions", diag))
        for (const JsonNode& cj : *conds) {
            if (!cj.isObject()) {
                diag.error(cj, fmt::format("a condition is an object, found {}", cj.describe()));
                continue;
            }
            knownKeys(cj, condKeys, "conditions", diag);
            AnimCondition cond;
            std::string p = nameOf(cj, "param", diag, true), mode = nameOf(cj, "mode", diag, true);
            cond.param = c.parameterIndex(p);
            if (const JsonNode* v = cj.find("value")) data::readFloat(*v, cond.value, diag, "value");
            if (p.empty() || mode.empty()) continue;
            if (cond.param < 0)
                diag.error(*cj.find("param"),
                           "no parameter '" + data::printable(p) + "'" + data::didYouMean(p, paramNames));
            else if (!parseMode(mode, cond.mode))
                diag.error(*cj.find("mode"), "unknown mode '" + data::printable(mode) + "'");
            else if (!modeFits(cond.mode, c.parameters[size_t(cond.param)].type))
                diag.error(*cj.find("mode"), "mode '" + mode + "' does not fit " +
                                                 paramTypeName(c.parameters[size_t(cond.param)].type) +
                                                 " parameter '" + p + "'");
            at.conditions.push_back(cond);
        }
    if (at.conditions.empty() && !at.hasExitTime)
        diag.error(t, "a transition needs conditions or an exit time (it would fire every frame)");
    c.transitions.push_back(std::move(at));
}

}  // namespace

std::shared_ptr<AnimatorController> parseController(AssetStore& store, const std::string& text,
                                                    const std::string& file, std::string& error,
                                                    const Registry* registry) {
    static const std::vector<std::string> keys = {"parameters", "defaultState", "states", "transitions"};
    Diagnostics diag;
    auto parsed = JsonNode::parse(text, file);
    if (!parsed) {
        error = parsed.error->format();
        return nullptr;
    }
    const JsonNode& j = *parsed.root;
    auto c = std::make_shared<AnimatorController>();
    if (!j.isObject()) {
        diag.error(j, fmt::format("a controller is an object with \"states\", found {}", j.describe()));
    } else {
        knownKeys(j, keys, "controllers", diag);
        if (const JsonNode* params = listOf(j, "parameters", diag)) readParameters(*params, *c, diag);
        const JsonNode* states = listOf(j, "states", diag);
        if (!states || states->empty())
            diag.error(states ? *states : j, "a controller needs a list of at least one state in \"states\"");
        else
            for (const JsonNode& s : *states) readState(store, s, *c, registry, diag);
        if (const JsonNode* def = j.find("defaultState")) {
            std::string name;
            if (data::readString(*def, name, diag, "defaultState")) {
                c->defaultState = c->stateIndex(name);
                if (c->defaultState < 0) {
                    diag.error(*def, "no state '" + data::printable(name) + "'");
                    c->defaultState = 0;
                }
            }
        }
        if (const JsonNode* trans = listOf(j, "transitions", diag))
            for (const JsonNode& t : *trans) readTransition(t, *c, diag);
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    return c;
}

std::shared_ptr<Asset> loadController(AssetStore& store, const std::string& path, std::string& error,
                                      const Registry* registry) {
    std::string name = path.rfind("resources/", 0) == 0 ? path.substr(10) : path;
    auto file = data::resolveContentPath(store.contentRoot() / "resources", name, ".controller.json", &error,
                                         "controller");
    if (!file) return nullptr;
    auto text = data::readTextFile(*file, &error);
    if (!text) return nullptr;
    auto c = parseController(store, *text, file->lexically_normal().string(), error, registry);
    if (c) c->path = name;
    return c;
}

}  // namespace engine::anim
