#pragma once
// Listeners of a UI control: functions added by code, and calls written in scene data that name an
// operation of a component:
//   "onClick": [{"target": {"ref": "Hero", "component": "Skarn"}, "op": "_Move", "arg": 1}]
// Without "component" the call goes to every component of the object that has the operation.
// Without "arg" the control's own value (a slider's number, a toggle's state...) is passed when the
// operation takes one. Calls from data are checked against the registered operations when their scene
// or prefab loads (the operation must exist; the argument, given or passed by the control, must fit
// it exactly as every call written in data must: readCallArg), so a bad call fails the load at its
// place. Calls are checked again when their control is created: one that does not fit is reported
// with the control, the list and the call, and left out.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"

namespace engine::ui {

/// One call from scene data.
struct UiCall {
    Ref<Object> target;  ///< a component, or an object (every component on it with the operation)
    std::string op;
    Json arg;            ///< as written; null when none was given
    Ref<Object> argRef;  ///< when arg is a reference
    Arg fixed;           ///< arg as checked against the operation
    bool checked = false;
    bool valid = false;
};

namespace detail {
/// What is wrong with one call ("" when nothing), for a control that passes valueKind when the call
/// gives no argument; part is set to where: "target", "op" or "arg". Sets call.fixed.
std::string callProblem(UiCall& call, ArgKind valueKind, std::string& part);
/// Checks every call of a list once; valueKind is what the control passes when a call has no argument.
void checkCalls(std::vector<UiCall>& calls, const Component& owner, const char* listName, ArgKind valueKind);
void runCalls(std::vector<UiCall>& calls, const Component* owner, const char* listName, ArgKind valueKind,
              const Arg& value);
template <class V>
constexpr ArgKind kindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<V, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<V, std::string>)
        return ArgKind::String;
    else
        return ArgKind::None;
}
}  // namespace detail

/// A list of listeners taking no value (A empty) or one value of type A (bool, int, float, string).
template <class... A>
class UiEvent {
    static_assert(sizeof...(A) <= 1);

public:
    using Fn = std::function<void(A...)>;
    static constexpr ArgKind valueKind() {
        if constexpr (sizeof...(A) == 0)
            return ArgKind::None;
        else
            return detail::kindOf<std::remove_cvref_t<A>...>();
    }

    UiEvent() = default;
    UiEvent(const UiEvent& o) : calls(o.calls) {}
    UiEvent& operator=(const UiEvent& o) {
        calls = o.calls;
        return *this;
    }
    ~UiEvent() { *alive_ = false; }

    std::vector<UiCall> calls;

    /// Adds a listener from code; returns an id for remove.
    int add(Fn f) {
        listeners_.emplace_back(nextId_, std::move(f));
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
    }
    /// Removes the listeners added by code (the calls from scene data stay).
    void removeAll() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()) + int(calls.size()); }

    /// owner and listName name the control in messages.
    void check(const Component& owner, const char* listName) {
        detail::checkCalls(calls, owner, listName, valueKind());
    }
    /// Runs the calls from data, then the listeners from code, in the order they were added.
    void invoke(const Component* owner, const char* listName, A... a) {
        auto alive = alive_;
        Arg value;
        if constexpr (sizeof...(A) == 1) value = Arg(a...);
        detail::runCalls(calls, owner, listName, valueKind(), value);
        if (!*alive) return;
        auto copy = listeners_;  // a listener may add or remove listeners, or destroy the control
        for (auto& [id, f] : copy) {
            if (!*alive) return;
            if (f) f(a...);
        }
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::ui

namespace engine {

template <>
struct FieldTraits<ui::UiCall> {
    static constexpr const char* typeName = "call";
    static bool read(const Json& j, ui::UiCall& out, FieldContext& ctx, std::string& error);
    static Json write(const ui::UiCall& v);
    static void copy(const ui::UiCall& s, ui::UiCall& d, const CopyContext& c);
};

template <class... A>
struct FieldTraits<ui::UiEvent<A...>> {
    static constexpr const char* typeName = "listeners";
    static bool read(const Json& j, ui::UiEvent<A...>& out, FieldContext& ctx, std::string& error) {
        if (j.is_null()) {
            out.calls.clear();
            return true;
        }
        if (!FieldTraits<std::vector<ui::UiCall>>::read(j, out.calls, ctx, error)) return false;
        // Each call once its target is known; the list outlives the check (it is the component's).
        for (std::size_t i = 0; i < out.calls.size(); ++i) {
            auto* calls = &out.calls;
            ctx.checkLater([calls, i](std::vector<std::string>& at) {
                // An unresolved target was reported by the reader already.
                if (i >= calls->size() || !(*calls)[i].target.get()) return std::string();
                std::string part;
                std::string why = ui::detail::callProblem((*calls)[i], ui::UiEvent<A...>::valueKind(), part);
                at = {std::to_string(i), part};
                return why;
            });
        }
        return true;
    }
    static Json write(const ui::UiEvent<A...>& v) {
        return FieldTraits<std::vector<ui::UiCall>>::write(v.calls);
    }
    static void copy(const ui::UiEvent<A...>& s, ui::UiEvent<A...>& d, const CopyContext& c) {
        FieldTraits<std::vector<ui::UiCall>>::copy(s.calls, d.calls, c);
    }
};

}  // namespace engine
