/*
 * Reads, writes, copies, checks and runs the calls that a control's event makes on other objects.
 * A call read from data names a target, an operation and perhaps an argument, with its references
 * resolved later. checkCalls then tests each call once through callProblem, which also prepares
 * the fixed argument, and stores the verdict in the call. runCalls executes the valid ones,
 * passing the fixed argument if there is one and the control's value otherwise.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Diagnostics.h"

namespace engine {

bool FieldTraits<ui::UiCall>::read(const Json& j, ui::UiCall& out, FieldContext& ctx, std::string& error) {
    if (!j.is_object()) {
        error = "expected a call like {\"target\": {\"ref\": \"Path\"}, \"op\": \"Name\", \"arg\": 1}";
        return false;
    }
    // Unknown keys are refused, so a misspelt "arg" is an error rather than a call that silently
    // uses the control's value.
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
    // The callback holds a reference to out, so out must stay at the same address until the
    // reference is resolved.
    ctx.resolveLater(j["target"], typeid(Object), [&out](Object* o) {
        out.target = o;
        return true;
    });
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        if (isRefSpec(a)) {
            // The reference spec is kept in arg as well, so hasFixedArg counts the call as having
            // its own argument even while argRef is not set.
            out.arg = a;
            ctx.resolveLater(a, typeid(Object), [&out](Object* o) {
                out.argRef = o;
                return true;
            });
        } else {
            // A null is accepted and means the same as leaving arg out, because hasFixedArg tests
            // for null.
            if (!a.is_null() && !a.is_boolean() && !a.is_number() && !a.is_string()) {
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
    // An object argument is written from argRef, not from the spec in arg, so the output follows
    // the object it refers to now.
    if (v.argRef.assigned())
        j["arg"] = writeObjectRef(v.argRef.get());
    else if (!v.arg.is_null())
        j["arg"] = v.arg;
    return j;
}

void FieldTraits<ui::UiCall>::copy(const ui::UiCall& s, ui::UiCall& d, const CopyContext& c) {
    // The plain assignment leaves both references on the source's objects, so they are then passed
    // through the copy's mapping.
    d = s;
    d.target = s.target.get() ? c.map(s.target.get()) : nullptr;
    d.argRef = s.argRef.get() ? c.map(s.argRef.get()) : nullptr;
    d.fixed = {};  // checked again for the copy (its argument may be re-pointed)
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

// The operations `op` on target: the component's, or those of every component of the object.
std::vector<std::pair<const Component*, const OpInfo*>> findOps(Object* target, std::string_view op) {
    std::vector<std::pair<const Component*, const OpInfo*>> out;
    auto add = [&](const Component& c) {
        if (c.type())
            if (const OpInfo* info = c.type()->op(op)) out.emplace_back(&c, info);
    };
    if (auto* c = dynamic_cast<Component*>(target))
        add(*c);
    else if (auto* g = dynamic_cast<GameObject*>(target))
        for (auto& each : g->components()) add(*each);
    return out;
}

// Feeds the spelling suggestion in callProblem. A name may appear twice when two components share
// an operation.
std::vector<std::string> opNamesOf(Object* target) {
    std::vector<std::string> names;
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->type()) names = c->type()->opNames();
    } else if (auto* g = dynamic_cast<GameObject*>(target)) {
        for (auto& each : g->components())
            if (each->type())
                for (auto& n : each->type()->opNames()) names.push_back(n);
    }
    return names;
}

bool hasFixedArg(const UiCall& call) { return !call.arg.is_null() || call.argRef.assigned(); }

// Gives the place in the form "Toggle on 'Menu/Sound': onValueChanged[0]", with the index counted
// from 0.
std::string where(const Component& owner, const char* listName, size_t i) {
    return fmt::format("{} on '{}': {}[{}]", owner.typeName(), owner.gameObject().path(), listName, i);
}

}  // namespace

// Returns an empty string when the call can run, otherwise the reason, with part naming the key at
// fault. As a side effect it resets call.fixed and fills it from the call's own argument. Part can
// be set on success too, so test the returned text instead.
std::string callProblem(UiCall& call, ArgKind valueKind, std::string& part) {
    Object* target = call.target.get();
    call.fixed = {};
    if (!target) {
        part = "target";
        return fmt::format("the call to '{}' has no target", call.op);
    }
    auto ops = findOps(target, call.op);
    if (ops.empty()) {
        part = "op";
        return fmt::format("{} has no operation '{}'{}", describeTarget(target), call.op,
                           data::didYouMean(call.op, opNamesOf(target)));
    }
    // Every receiver must accept the argument: one refusal among an object's components rejects
    // the whole call.
    for (auto [receiver, info] : ops) {
        std::string why;
        if (call.argRef.assigned()) {
            part = "arg";
            if (info->arg != ArgKind::Object) why = checkArgKind(ArgKind::Object, info->arg);
            // An object given explicitly may not be dropped, so an operation without an argument
            // is refused here even if checkArgKind did not object.
            if (why.empty() && info->arg == ArgKind::None)
                why = "takes no argument, but the call gives an object";
            call.fixed = call.argRef.get();
        } else if (hasFixedArg(call)) {
            part = "arg";
            why = readCallArg(&call.arg, info->arg, call.fixed);
        } else {
            part = "op";
            why = checkArgKind(valueKind, info->arg);
            if (!why.empty() && valueKind == ArgKind::None)
                why += " (this control passes no value: give \"arg\")";
        }
        if (!why.empty()) return std::string(receiver->typeName()) + "." + call.op + " " + why;
    }
    return {};
}

void checkCalls(std::vector<UiCall>& calls, const Component& owner, const char* listName, ArgKind valueKind) {
    for (size_t i = 0; i < calls.size(); ++i) {
        UiCall& call = calls[i];
        if (call.checked) continue;
        // Set before the check, so a bad call is logged once and not at every event. It stays in
        // the list with valid false, and runCalls passes over it.
        call.checked = true;
        std::string part;
        std::string why = callProblem(call, valueKind, part);
        call.valid = why.empty();
        if (!call.valid) log::error("{}: {}; the call is left out", where(owner, listName, i), why);
    }
}

void runCalls(std::vector<UiCall>& calls, const Component* owner, const char* listName, ArgKind valueKind,
              const Arg& value) {
    // Calls not checked yet are checked now. Without an owner this is skipped, and only calls
    // already found valid run.
    if (owner) checkCalls(calls, *owner, listName, valueKind);
    // Copy the targets first: an operation may change the list (a control made or destroyed).
    std::vector<UiCall> run;
    for (auto& c : calls)
        if (c.valid) run.push_back(c);
    for (auto& call : run) {
        // Looked up for each call in turn, since an earlier operation in this loop may have
        // destroyed the target.
        Object* target = call.target.get();
        if (!target) continue;                                       // destroyed since: nothing to call
        if (call.argRef.assigned() && !call.argRef.get()) continue;  // its argument is gone
        const Arg& a = hasFixedArg(call) ? call.fixed : value;
        // A component target gets the operation itself, unless it is about to be destroyed. An
        // object target gets it as a message.
        if (auto* c = dynamic_cast<Component*>(target)) {
            if (!c->destroyPending()) c->world().callOperation(*c, call.op, a);
        } else if (auto* g = dynamic_cast<GameObject*>(target)) {
            g->world().sendMessage(*g, call.op, a);
        }
    }
}

}  // namespace engine::ui::detail
