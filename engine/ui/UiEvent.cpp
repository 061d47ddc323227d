#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
bool argFromJson(const Json& j, Arg& out) {
    if (j.is_null())
        out = {};
    else if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = int(j.get<long long>());
    else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        return false;
    return true;
}
}  // namespace

bool FieldTraits<ui::UiCall>::read(const Json& j, ui::UiCall& out, FieldContext& ctx, std::string& error) {
    if (!j.is_object()) {
        error = "expected a call like {\"target\": {\"ref\": \"Path\"}, \"op\": \"Name\", \"arg\": 1}";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "op" && it.key() != "arg") {
            error = "a call has no key '" + it.key() + "' (it has target, op and arg)";
            return false;
        }
    if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty()) {
        error = "a call needs \"op\": the name of an operation";
        return false;
    }
    if (!j.contains("target") || !isRefSpec(j["target"])) {
        error = "a call needs \"target\": {\"ref\": \"Path/To/Object\"} (optionally with \"component\")";
        return false;
    }
    out = {};
    out.op = j["op"].get<std::string>();
    ctx.resolveLater(j["target"], typeid(Object), [&out](Object* o) {
        out.target = o;
        return true;
    });
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        if (isRefSpec(a)) {
            out.arg = a;
            ctx.resolveLater(a, typeid(Object), [&out](Object* o) {
                out.argRef = o;
                return true;
            });
        } else {
            Arg tmp;
            if (!argFromJson(a, tmp)) {
                error = "\"arg\" must be a number, a bool, a string or a reference";
                return false;
            }
            out.arg = a;
        }
    }
    return true;
}

Json FieldTraits<ui::UiCall>::write(const ui::UiCall& v) {
    Json j = Json::object();
    j["target"] = writeObjectRef(v.target.get());
    j["op"] = v.op;
    if (v.argRef.assigned())
        j["arg"] = writeObjectRef(v.argRef.get());
    else if (!v.arg.is_null())
        j["arg"] = v.arg;
    return j;
}

void FieldTraits<ui::UiCall>::copy(const ui::UiCall& s, ui::UiCall& d, const CopyContext& c) {
    d = s;
    d.target = s.target.get() ? c.map(s.target.get()) : nullptr;
    d.argRef = s.argRef.get() ? c.map(s.argRef.get()) : nullptr;
    d.checked = false;
    d.valid = false;
}

}  // namespace engine

namespace engine::ui::detail {

namespace {

std::string describeTarget(const Object* o) {
    if (auto* c = dynamic_cast<const Component*>(o))
        return std::string(c->typeName()) + " on '" + c->gameObject().path() + "'";
    if (auto* g = dynamic_cast<const GameObject*>(o)) return "'" + g->path() + "'";
    return "nothing";
}

// The kind of operation `op` on target (the first component that has it, for an object).
const OpInfo* findOp(Object* target, std::string_view op) {
    if (auto* c = dynamic_cast<Component*>(target)) return c->type() ? c->type()->op(op) : nullptr;
    if (auto* g = dynamic_cast<GameObject*>(target))
        for (auto& c : g->components())
            if (c->type())
                if (const OpInfo* info = c->type()->op(op)) return info;
    return nullptr;
}

bool fixedArg(const UiCall& call, Arg& out) {
    if (call.argRef.assigned()) {
        out = call.argRef.get();
        return true;
    }
    return argFromJson(call.arg, out);
}

bool hasFixedArg(const UiCall& call) { return !call.arg.is_null() || call.argRef.assigned(); }

std::string where(const Component& owner, const char* listName, size_t i) {
    return fmt::format("{} on '{}': {}[{}]", owner.typeName(), owner.gameObject().path(), listName, i);
}

}  // namespace

void checkCalls(std::vector<UiCall>& calls, const Component& owner, const char* listName, ArgKind valueKind) {
    for (size_t i = 0; i < calls.size(); ++i) {
        UiCall& call = calls[i];
        if (call.checked) continue;
        call.checked = true;
        call.valid = false;
        Object* target = call.target.get();
        if (!target) {
            log::error("{}: the call to '{}' has no target; it is left out", where(owner, listName, i),
                       call.op);
            continue;
        }
        const OpInfo* info = findOp(target, call.op);
        if (!info) {
            log::error("{}: {} has no operation '{}'; the call is left out", where(owner, listName, i),
                       describeTarget(target), call.op);
            continue;
        }
        Arg a, conv;
        if (hasFixedArg(call)) {
            fixedArg(call, a);
            if (!convertArg(a, info->arg, conv)) {
                log::error("{}: {} takes {}, not {}; the call is left out", where(owner, listName, i),
                           call.op, argKindName(info->arg), describeArg(a));
                continue;
            }
        } else if (valueKind != ArgKind::None && info->arg != ArgKind::None && info->arg != valueKind &&
                   !(valueKind == ArgKind::Int && info->arg == ArgKind::Float) &&
                   !(valueKind == ArgKind::Float && info->arg == ArgKind::Int)) {
            log::error("{}: {} takes {}, but this control passes {}; the call is left out",
                       where(owner, listName, i), call.op, argKindName(info->arg), argKindName(valueKind));
            continue;
        }
        call.valid = true;
    }
}

void runCalls(std::vector<UiCall>& calls, const Component* owner, const char* listName, ArgKind valueKind,
              const Arg& value) {
    if (owner) checkCalls(calls, *owner, listName, valueKind);
    // Copy the targets first: an operation may change the list (a control made or destroyed).
    std::vector<UiCall> run;
    for (auto& c : calls)
        if (c.valid) run.push_back(c);
    for (auto& call : run) {
        Object* target = call.target.get();
        if (!target) continue;  // destroyed since: nothing to call
        Arg a;
        if (hasFixedArg(call))
            fixedArg(call, a);
        else
            a = value;
        if (auto* c = dynamic_cast<Component*>(target)) {
            if (!c->destroyPending()) c->world().callOperation(*c, call.op, a);
        } else if (auto* g = dynamic_cast<GameObject*>(target)) {
            g->world().sendMessage(*g, call.op, a);
        }
    }
}

}  // namespace engine::ui::detail
