/*
 * Reads an input timeline from JSON, checks it whole, and plays its events into the world frame by
 * frame. loadText fills the event list, frame times, hashes and starting store, gathers errors in
 * one Diagnostics and sorts the events by frame. runFrame then walks them with next_, which only
 * moves forward, so loading comes first and frames are run in rising order. Calls and focus act on
 * the world directly; the other kinds go to sink_.
 */
#include "app/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/Json.h"

namespace bramko {

using engine::data::Diagnostics;
using engine::data::didYouMean;
using engine::data::JsonNode;

namespace {

// The keys that say what an event does. loadText wants exactly one of them in an event and takes
// suggestions for misspelt ones from this list. A new kind must be added here or it is refused as
// unknown.
const std::vector<std::string> kKinds = {"call",  "key",   "button", "axis",  "mouse",
                                         "touch", "click", "focus",  "screen"};
const std::vector<std::string> kTopKeys = {"events", "frameTimes", "hashes", "store"};
const std::vector<std::string> kCallKeys = {"object", "component", "op", "args"};
const std::vector<std::string> kMouseKeys = {"x", "y", "button", "down", "scroll"};
const std::vector<std::string> kTouchKeys = {"id", "phase", "x", "y"};

// The largest screen side a recording may give, in pixels.
constexpr std::int64_t kMaxScreenPixels = 16384;

// The longest frame a recording may give, as --dt allows.
constexpr double kMaxFrameTimeSeconds = 1.0;

// Gives file:line:column, such as run.json:12:5. loadText keeps it as text in the event, since the
// parsed nodes are gone by the time runFrame reports an error.
std::string place(const JsonNode& n) {
    return n.file() + ":" + std::to_string(n.line()) + ":" + std::to_string(n.column());
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Members of an event (besides the time and the kind itself) that each kind may have.
std::vector<std::string> extraKeys(const std::string& kind) {
    if (kind == "key" || kind == "button") return {"down"};
    if (kind == "axis") return {"value"};
    return {};
}

void checkKeys(const JsonNode& obj, const std::vector<std::string>& allowed, const std::string& what,
               Diagnostics& diag) {
    for (const JsonNode& k : obj)
        if (!contains(allowed, k.key()))
            diag.errorAtKey(k, what + " has no key '" + k.key() + "'" + didYouMean(k.key(), allowed));
}

// A call: its keys, the component type and operation (from the registry) and its argument.
void checkCall(const JsonNode& c, const engine::Registry& registry, TimelineEvent& ev, Diagnostics& diag) {
    if (!c.isObject()) {
        diag.error(c, "a call is an object with \"object\", \"component\", \"op\" and \"args\"");
        return;
    }
    checkKeys(c, kCallKeys, "a call", diag);
    const JsonNode* obj = c.find("object");
    const JsonNode* comp = c.find("component");
    const JsonNode* op = c.find("op");
    const JsonNode* args = c.find("args");
    bool ok = true;
    for (auto [node, name] : {std::pair{obj, "object"}, {comp, "component"}, {op, "op"}}) {
        if (!node) {
            diag.error(c, std::string("a call needs \"") + name + "\" (a string)");
            ok = false;
        } else if (!node->isString() || node->asString().empty()) {
            diag.error(*node, std::string("\"") + name + "\" is a name (a string)");
            ok = false;
        }
    }
    if (args && (!args->isArray() || args->size() > 1)) {
        diag.error(*args, "\"args\" is a list of at most one argument");
        ok = false;
    }
    // Past here the three nodes exist and hold non-empty strings, which the lookups below rely on.
    if (!ok) return;
    const engine::TypeInfo* type = registry.find(comp->asString());
    if (!type) {
        diag.error(*comp, "there is no component type '" + comp->asString() + "'" +
                              didYouMean(comp->asString(), registry.typeNames()));
        return;
    }
    const engine::OpInfo* info = type->op(op->asString());
    if (!info) {
        diag.error(*op, type->name + " has no operation '" + op->asString() + "'" +
                            didYouMean(op->asString(), type->opNames()));
        return;
    }
    std::optional<engine::Json> value;
    if (args && args->size() == 1) value = (*args)[0].toNlohmann();
    // A missing "args" and an empty list both leave `value` unset, so readCallArg gets null for no
    // argument.
    std::string why = engine::readCallArg(value ? &*value : nullptr, info->arg, ev.arg);
    if (why.empty() && info->arg == engine::ArgKind::Object)
        why = "takes an object, which a timeline cannot name";
    if (!why.empty())
        diag.error(args && args->size() == 1 ? (*args)[0] : c, type->name + "." + info->name + " " + why);
}

// {"width": w, "height": h}: the screen's size in pixels from then on.
void checkScreen(const JsonNode& n, Diagnostics& diag) {
    if (!n.isObject()) {
        diag.error(n, "\"screen\" is {\"width\": w, \"height\": h} in pixels");
        return;
    }
    checkKeys(n, {"width", "height"}, "a screen event", diag);
    for (const char* side : {"width", "height"}) {
        const JsonNode* v = n.find(side);
        std::int64_t px = 0;
        if (!v)
            diag.error(n, std::string("a screen event needs \"") + side + "\"");
        else if (engine::data::readInt64(*v, px, diag, side) && (px < 1 || px > kMaxScreenPixels))
            diag.error(*v,
                       std::string(side) + " is from 1 to " + std::to_string(kMaxScreenPixels) + " pixels");
    }
}

void readFrameTimes(const JsonNode& n, std::vector<float>& out, Diagnostics& diag) {
    if (!n.isArray()) {
        diag.error(n, "\"frameTimes\" is a list of frame times in seconds");
        return;
    }
    for (const JsonNode& t : n) {
        float v = 0;
        if (!engine::data::readFloat(t, v, diag, "a frame time")) continue;
        // Written as !(v > 0) rather than v <= 0 so that NaN, for which both comparisons are
        // false, is refused too.
        if (!(v > 0) || v > kMaxFrameTimeSeconds) {
            diag.error(t, "a frame time is above 0 and at most 1 second");
            continue;
        }
        out.push_back(v);
    }
}

// Takes exactly what hashText writes: 16 digits, lowercase only. A digit shifts the number up by
// four bits, so "2" then "f" gives 2, then 0x2f, and 16 digits fill the 64 bits with none pushed
// out. On failure `out` may hold part of the number.
bool parseHash(const std::string& s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    out = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        out = out << 4 | std::uint64_t(d);
    }
    return true;
}

void readHashes(const JsonNode& n, std::int64_t& every, std::vector<std::uint64_t>& out, Diagnostics& diag) {
    if (!n.isObject()) {
        diag.error(n, "\"hashes\" is an object with \"every\" (frames) and \"values\"");
        return;
    }
    checkKeys(n, {"every", "values"}, "\"hashes\"", diag);
    // Without "every" the caller's value stays. One below 1 is set back to 1, as
    // HashWatch::afterFrame takes a remainder by it.
    if (const JsonNode* e = n.find("every")) {
        if (engine::data::readInt64(*e, every, diag, "\"every\"") && every < 1) {
            diag.error(*e, "\"every\" is a number of frames from 1");
            every = 1;
        }
    }
    const JsonNode* values = n.find("values");
    if (!values || !values->isArray()) {
        diag.error(values ? *values : n, "\"values\" is a list of hashes (16 hexadecimal digits each)");
        return;
    }
    for (const JsonNode& v : *values) {
        std::uint64_t h = 0;
        if (!v.isString() || !parseHash(v.asString(), h))
            diag.error(v, "a hash is 16 hexadecimal digits (0-9, a-f)");
        else
            out.push_back(h);
    }
}

// The store as the dump writes it: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": ""}}.
void readStore(const JsonNode& n, engine::Store::Map& out, Diagnostics& diag) {
    if (!n.isObject()) {
        diag.error(n, "\"store\" is an object of keys, each {\"int\": n}, {\"float\": x} or {\"string\": s}");
        return;
    }
    for (const JsonNode& entry : n) {
        // The one member's key names the type, and the entry's own key is the store key: {"coins":
        // {"int": 3}} stores an int 3 under coins.
        const JsonNode* v = entry.isObject() && entry.size() == 1 ? &entry[0] : nullptr;
        if (!v || (v->key() != "int" && v->key() != "float" && v->key() != "string")) {
            diag.error(entry, "a stored value is {\"int\": n}, {\"float\": x} or {\"string\": s}");
            continue;
        }
        if (v->key() == "int") {
            std::int32_t i = 0;
            if (engine::data::readInt(*v, i, diag, "an int")) out[entry.key()] = i;
        } else if (v->key() == "float") {
            float f = 0;
            if (engine::data::readFloat(*v, f, diag, "a float")) out[entry.key()] = f;
        } else {
            std::string str;
            if (engine::data::readString(*v, str, diag, "a string")) out[entry.key()] = str;
        }
    }
}

}  // namespace

bool Timeline::load(const std::string& file, double dt, const engine::Registry& registry,
                    std::string& error) {
    auto text = engine::data::readTextFile(file, &error);
    return text && loadText(*text, file, dt, registry, error);
}

// Goes on after most errors so that one load can show several; text that does not parse ends it at
// once. The members are filled along the way, so after a false they may hold part of the input.
// The event, frame time and hash lists are added to, not cleared, so a Timeline takes one load. dt
// must be above 0, since times in seconds are divided by it.
bool Timeline::loadText(std::string_view text, const std::string& file, double dt,
                        const engine::Registry& registry, std::string& error) {
    auto parsed = JsonNode::parse(text, file);
    if (!parsed) {
        error = parsed.error->format();
        return false;
    }
    Diagnostics diag;
    const JsonNode& root = *parsed.root;
    const JsonNode* list = root.isObject() ? root.find("events") : nullptr;
    if (root.isObject()) checkKeys(root, kTopKeys, "an input timeline", diag);
    if (const JsonNode* t = root.isObject() ? root.find("frameTimes") : nullptr)
        readFrameTimes(*t, frameTimes_, diag);
    // emplace sets startStore_ even for an empty {}, so a recording that began with an empty store
    // differs from one without a store.
    if (const JsonNode* st = root.isObject() ? root.find("store") : nullptr)
        readStore(*st, startStore_.emplace(), diag);
    if (const JsonNode* h = root.isObject() ? root.find("hashes") : nullptr)
        readHashes(*h, hashEvery_, hashes_, diag);
    if (!list || !list->isArray()) {
        diag.error(list ? *list : root, "an input timeline is an object with a list \"events\"");
    } else {
        for (const JsonNode& e : *list) {
            if (!e.isObject()) {
                diag.error(e, "an event is an object");
                continue;
            }
            TimelineEvent ev;
            ev.where = place(e);
            const JsonNode* frame = e.find("frame");
            const JsonNode* secs = e.find("seconds");
            if (frame && secs) {
                diag.error(*secs, "an event gives \"frame\" or \"seconds\", not both");
                continue;
            }
            // A time in seconds goes to the nearest frame: with dt 0.1, 1.04 gives frame 10 and
            // 1.06 gives 11. The 9.0e18 limit keeps the quotient within what llround can return in
            // 64 bits.
            if (frame && frame->isInteger() && frame->asInt64() >= 0)
                ev.frame = frame->asInt64();
            else if (secs && secs->isNumber() && secs->asDouble() >= 0 && std::isfinite(secs->asDouble()) &&
                     secs->asDouble() / dt < 9.0e18)
                ev.frame = std::int64_t(std::llround(secs->asDouble() / dt));
            else {
                diag.error(frame  ? *frame
                           : secs ? *secs
                                  : e,
                           "an event needs \"frame\" (a whole number from 0) or \"seconds\" (from 0)");
                continue;
            }
            // The first kind found is kept and a further one is an error, so the checks below
            // still have one kind to work with.
            for (const JsonNode& k : e) {
                if (!contains(kKinds, k.key())) continue;
                if (!ev.kind.empty())
                    diag.errorAtKey(k, "an event does one thing; this one also has \"" + ev.kind + "\"");
                else
                    ev.kind = k.key();
            }
            if (ev.kind.empty()) {
                // Picks the first key that is neither a time nor a modifier as the likely
                // misspelling. {"frame": 3, "kye": "a"} is reported as unknown event 'kye', while
                // {"frame": 3, "down": true} says nothing to do.
                std::string first;
                for (const JsonNode& k : e)
                    if (k.key() != "frame" && k.key() != "seconds" && k.key() != "down" &&
                        k.key() != "value") {
                        first = k.key();
                        break;
                    }
                diag.error(e, first.empty() ? std::string("the event says nothing to do")
                                            : "unknown event '" + first + "'" + didYouMean(first, kKinds));
                continue;
            }
            std::vector<std::string> allowed = extraKeys(ev.kind);
            allowed.insert(allowed.end(), {"frame", "seconds", ev.kind});
            // Keys naming a second kind are skipped here, as the loop above has reported them.
            for (const JsonNode& k : e)
                if (!contains(allowed, k.key()) && !contains(kKinds, k.key()))
                    diag.errorAtKey(k, "a " + ev.kind + " event has no key '" + k.key() + "'" +
                                           didYouMean(k.key(), allowed));
            // find cannot give null: ev.kind was taken from a key of this event.
            const JsonNode& body = *e.find(ev.kind);
            ev.data = e.toNlohmann();
            if (ev.kind == "call") {
                checkCall(body, registry, ev, diag);
            } else if (ev.kind == "click") {
                if (!body.isString() || body.asString().empty())
                    diag.error(body, "\"click\" names a UI object by its path");
            } else if (ev.kind == "focus") {
                if (!body.isBool()) diag.error(body, "\"focus\" is true (the window has the focus) or false");
            } else if (ev.kind == "screen") {
                checkScreen(body, diag);
            } else {
                // The kinds left are key, button, axis, mouse and touch. Inner keys are checked
                // here for mouse and touch, and the rest is left to check_, if one is set.
                if (ev.kind == "mouse" && body.isObject()) checkKeys(body, kMouseKeys, "a mouse event", diag);
                if (ev.kind == "touch" && body.isObject()) checkKeys(body, kTouchKeys, "a touch", diag);
                std::string why;
                if (check_ && !check_(ev, why)) diag.error(body, why);
            }
            // Added even when it has errors; the load then fails before the events are sorted.
            events_.push_back(std::move(ev));
        }
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    // Stable, so events of one frame keep their order in the file: a press and then a release at
    // frame 5 are not swapped. runFrame stops at the first later event and so needs the list
    // sorted.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

// Looks up the object and component only now, since the load could check the named type but not
// the objects of a running world. The members of "call" are read without checks, relying on
// checkCall having passed them.
bool Timeline::runCall(engine::World& world, const TimelineEvent& e, std::string& error) {
    const engine::Json& c = e.data["call"];
    std::string path = c["object"], type = c["component"], op = c["op"];
    engine::GameObject* obj = world.findPath(path);
    if (!obj) obj = world.find(path);
    if (!obj) {
        error = e.where + ": no object '" + path + "' to call " + op + " on";
        return false;
    }
    engine::Component* comp = obj->getComponent(type);
    if (!comp) {
        error = e.where + ": '" + path + "' has no component " + type;
        return false;
    }
    // The load checked the named type; the component found may be of a type derived from it.
    const engine::OpInfo* info = comp->type() ? comp->type()->op(op) : nullptr;
    // The argument was read for the operation of the type named at load, so its kind is checked
    // again against the operation found here. An empty `why` means it fits.
    std::string why = info ? engine::checkArgKind(engine::argKindOf(e.arg), info->arg) : "is not there";
    if (!why.empty()) {
        error = e.where + ": " + std::string(comp->typeName()) + "." + op + " " + why;
        return false;
    }
    return world.callOperation(*comp, op, e.arg);
}

// Runs what is due up to and including `frame`. With events at 0, 2, 2 and 5, a first call with
// frame 2 runs three and leaves 5 waiting. It stops at the first failure; next_ has already moved
// on, so the failed event is not tried again.
bool Timeline::runFrame(engine::World& world, std::int64_t frame, std::string& error) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const TimelineEvent& e = events_[next_++];
        // The observer is told before the event acts, so a failing event is reported to it too. It
        // gets the frame being run, which may be later than the event's own.
        if (observer_) observer_(e, frame);
        if (e.kind == "call") {
            if (!runCall(world, e, error)) return false;
            continue;
        }
        // Focus needs no sink, so it works without device input; false pauses the world.
        if (e.kind == "focus") {
            world.setApplicationPaused(!e.data["focus"].get<bool>());
            continue;
        }
        // Without a sink the event is passed over rather than failing the run, and the message is
        // given once.
        if (!sink_) {
            if (!warnedNoSink_)
                engine::log::info("input events are ignored: this build reads no device input");
            warnedNoSink_ = true;
            continue;
        }
        if (!sink_(e, error)) {
            error = e.where + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace bramko
