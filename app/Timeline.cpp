#include "app/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/Json.h"

namespace bramko {

using engine::data::Diagnostics;
using engine::data::JsonNode;

namespace {

const std::vector<std::string> kKinds = {"call", "key", "button", "axis", "mouse", "touch", "click"};

std::string place(const JsonNode& n) {
    return n.file() + ":" + std::to_string(n.line()) + ":" + std::to_string(n.column());
}

}  // namespace

bool Timeline::load(const std::string& file, double dt, std::string& error) {
    auto text = engine::data::readTextFile(file, &error);
    if (!text) return false;
    auto parsed = JsonNode::parse(*text, file);
    if (!parsed) {
        error = parsed.error->format();
        return false;
    }
    Diagnostics diag;
    const JsonNode& root = *parsed.root;
    const JsonNode* list = root.isObject() ? root.find("events") : nullptr;
    if (!list || !list->isArray()) {
        diag.error(root, "an input timeline is an object with a list \"events\"");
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
            if (frame && frame->isInteger() && frame->asInt64() >= 0)
                ev.frame = frame->asInt64();
            else if (secs && secs->isNumber() && secs->asDouble() >= 0 && std::isfinite(secs->asDouble()))
                ev.frame = std::int64_t(std::llround(secs->asDouble() / dt));
            else {
                diag.error(e, "an event needs \"frame\" (a whole number from 0) or \"seconds\" (from 0)");
                continue;
            }
            for (const JsonNode& k : e) {
                if (k.key() == "frame" || k.key() == "seconds") continue;
                if (std::find(kKinds.begin(), kKinds.end(), k.key()) != kKinds.end()) {
                    if (!ev.kind.empty())
                        diag.error(k, "an event does one thing; this one also has \"" + ev.kind + "\"");
                    ev.kind = k.key();
                }
            }
            if (ev.kind.empty()) {
                std::string first;
                for (const JsonNode& k : e)
                    if (k.key() != "frame" && k.key() != "seconds" && k.key() != "down" &&
                        k.key() != "value") {
                        first = k.key();
                        break;
                    }
                diag.error(e, first.empty() ? std::string("the event says nothing to do")
                                            : "unknown event '" + first + "'" +
                                                  engine::data::didYouMean(first, kKinds));
                continue;
            }
            if (ev.kind == "call") {
                const JsonNode& c = *e.find("call");
                const JsonNode* obj = c.find("object");
                const JsonNode* comp = c.find("component");
                const JsonNode* op = c.find("op");
                const JsonNode* args = c.find("args");
                if (!c.isObject() || !obj || !obj->isString() || !comp || !comp->isString() || !op ||
                    !op->isString())
                    diag.error(
                        c,
                        "a call needs \"object\", \"component\" and \"op\" (strings) and may have \"args\"");
                else if (args && (!args->isArray() || args->size() > 1))
                    diag.error(*args, "\"args\" is a list of at most one argument");
                else if (args && args->size() == 1 && !(*args)[0].isBool() && !(*args)[0].isNumber() &&
                         !(*args)[0].isString())
                    diag.error((*args)[0], "an argument is a bool, a number or a string");
            }
            ev.data = e.toNlohmann();
            events_.push_back(std::move(ev));
        }
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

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
    engine::Arg arg;
    if (c.contains("args") && !c["args"].empty()) {
        const engine::Json& a = c["args"][0];
        if (a.is_boolean())
            arg = a.get<bool>();
        else if (a.is_number_integer())
            arg = int(a.get<std::int64_t>());
        else if (a.is_number())
            arg = a.get<float>();
        else if (a.is_string())
            arg = a.get<std::string>();
    }
    const engine::OpInfo* info = comp->type() ? comp->type()->op(op) : nullptr;
    if (!info) {
        error =
            e.where + ": " + type + " has no operation '" + op + "'" +
            engine::data::didYouMean(op, comp->type() ? comp->type()->opNames() : std::vector<std::string>{});
        return false;
    }
    engine::Arg converted;
    if (!engine::convertArg(arg, info->arg, converted)) {
        error = e.where + ": " + type + "." + op + " takes " + engine::argKindName(info->arg) + ", not " +
                engine::describeArg(arg);
        return false;
    }
    return world.callOperation(*comp, op, converted);
}

bool Timeline::runFrame(engine::World& world, std::int64_t frame, std::string& error) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const TimelineEvent& e = events_[next_++];
        if (e.kind == "call") {
            if (!runCall(world, e, error)) return false;
            continue;
        }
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
