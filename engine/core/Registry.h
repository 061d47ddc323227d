#pragma once
// The type registry: every component type registers its name, its data fields and its named
// operations once, next to its class. Scene loading, copying, messages, scheduling by name, UI and
// animation bindings, the world dump and the framework's type lookup all read it.
//
//   void registerSkarn(Registry& r) {
//       r.add<Skarn>("Skarn", "game")
//           .field("moveSpeed", &Skarn::moveSpeed)
//           .op("_Move", &Skarn::_Move);
//   }

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::json;

/// Argument of an operation called by name (messages, schedules, UI and animation bindings).
using Arg = std::variant<std::monostate, bool, int, float, std::string, Object*>;
enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* argKindName(ArgKind k);
ArgKind argKindOf(const Arg& a);
/// Converts a to kind k when that loses nothing meaningful (int to float, whole float to int).
/// Lenient about count (messages sent by code): a missing argument becomes the kind's zero value and
/// an operation without argument ignores one it is given. Calls written in data use readCallArg.
bool convertArg(const Arg& a, ArgKind k, Arg& out);
std::string describeArg(const Arg& a);

/// The one check for a call written in data (input timelines, UI bindings, animation events): reads
/// the argument `value` (null pointer: the call gives none) for an operation taking `want`. The count
/// must match; an int must be a whole number that fits 32 bits (signed); a float must be finite and
/// within float range; bools and strings must be of their JSON kind. An object argument is written as
/// a reference ({"ref": ...}) and resolved by the caller: out then stays empty. Returns "" and sets
/// out, or says what is wrong.
std::string readCallArg(const Json* value, ArgKind want, Arg& out);
/// The same check for a value a control passes at run time (a slider's float, a toggle's bool):
/// "" when an operation taking `want` accepts a value of kind `have` (None: no value).
std::string checkArgKind(ArgKind have, ArgKind want);

/// Supplied by whoever reads data into components: resolves object references once every object of
/// the file exists, and loads assets by path.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// refValue is the reference as data gives it ({"ref": "path"}); assign runs with the target or null.
    /// assign returns false when the candidate is not of the wanted type; the reader then tries the
    /// object's other components.
    virtual void resolveLater(const Json& refValue, const std::type_info& wanted,
                              std::function<bool(Object*)> assign) = 0;
    virtual std::shared_ptr<Asset> loadAsset(const std::type_info& kind, const std::string& path,
                                             std::string& error) = 0;
    /// Runs check once every reference of the file is resolved (so a call can look at its target);
    /// a non-empty result is an error at the value being read, or at the part of it the check names
    /// in `at` (member names, and list positions written as numbers: {"2", "arg"}). A reader that
    /// collects no errors may skip it: whoever uses the value then checks it again.
    using LaterCheck = std::function<std::string(std::vector<std::string>& at)>;
    virtual void checkLater(LaterCheck check) { (void)check; }
};

/// Maps objects of an original hierarchy to their copies while copying.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    /// The copy of o when o lies inside the copied hierarchy, else o itself.
    virtual Object* map(Object* o) const = 0;
};

// How a field type reads, writes and copies. Specialise for new field types.
template <class T, class Enable = void>
struct FieldTraits;

#define BRAMKO_PLAIN_FIELD(T, NAME)                                                     \
    template <>                                                                         \
    struct FieldTraits<T> {                                                             \
        static constexpr const char* typeName = NAME;                                   \
        static bool read(const Json& j, T& out, FieldContext& ctx, std::string& error); \
        static Json write(const T& v);                                                  \
        static void copy(const T& src, T& dst, const CopyContext&) { dst = src; }       \
    };
BRAMKO_PLAIN_FIELD(bool, "bool")
BRAMKO_PLAIN_FIELD(int, "int")
BRAMKO_PLAIN_FIELD(float, "float")
BRAMKO_PLAIN_FIELD(double, "double")
BRAMKO_PLAIN_FIELD(std::string, "string")
BRAMKO_PLAIN_FIELD(Vec2, "Vec2")
BRAMKO_PLAIN_FIELD(Vec3, "Vec3")
BRAMKO_PLAIN_FIELD(Vec4, "Vec4")
BRAMKO_PLAIN_FIELD(Color, "Color")
BRAMKO_PLAIN_FIELD(Rect, "Rect")
BRAMKO_PLAIN_FIELD(Quat, "Quat")
#undef BRAMKO_PLAIN_FIELD

/// Names of an enum's values for data files; specialise with a static `names` array, or let the
/// enum be read as its integer value.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* typeName = "enum";
    static bool read(const Json& j, E& out, FieldContext& ctx, std::string& error) {
        if (j.is_string() && EnumNames<E>::names) {
            for (int i = 0; i < EnumNames<E>::count; ++i)
                if (j.get_ref<const std::string&>() == EnumNames<E>::names[i]) {
                    out = E(i);
                    return true;
                }
            error = "unknown value '" + j.get<std::string>() + "'";
            return false;
        }
        int v = 0;
        if (!FieldTraits<int>::read(j, v, ctx, error)) return false;
        out = E(v);
        return true;
    }
    static Json write(const E& v) {
        int i = int(v);
        if (EnumNames<E>::names && i >= 0 && i < EnumNames<E>::count) return EnumNames<E>::names[i];
        return i;
    }
    static void copy(const E& s, E& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* typeName = "list";
    static bool read(const Json& j, std::vector<T>& out, FieldContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = "expected a list";
            return false;
        }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<T>::read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& x : v) a.push_back(FieldTraits<T>::write(x));
        return a;
    }
    static void copy(const std::vector<T>& s, std::vector<T>& d, const CopyContext& c) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(s[i], d[i], c);
    }
};

Json writeObjectRef(const Object* o);
bool isRefSpec(const Json& j);

/// References to objects and components: {"ref": "Path/To/Object"} or with "component": "Type".
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* typeName = "ref";
    static bool read(const Json& j, Ref<T>& out, FieldContext& ctx, std::string& error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!isRefSpec(j)) {
            error = "expected a reference like {\"ref\": \"Path/To/Object\"}";
            return false;
        }
        ctx.resolveLater(j, typeid(T), [&out](Object* o) {
            T* t = dynamic_cast<T*>(o);
            out = t;
            return t != nullptr || o == nullptr;
        });
        return true;
    }
    static Json write(const Ref<T>& v) { return writeObjectRef(v.get()); }
    static void copy(const Ref<T>& s, Ref<T>& d, const CopyContext& c) {
        T* t = s.get();
        d = t ? dynamic_cast<T*>(c.map(t)) : nullptr;
        if (!t && s.assigned()) d = s;  // keep a dead reference dead
    }
};

/// Assets by path: a string relative to content/, typed by the field.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr const char* typeName = "asset";
    static bool read(const Json& j, std::shared_ptr<T>& out, FieldContext& ctx, std::string& error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            error = "expected an asset path (a string)";
            return false;
        }
        auto a = ctx.loadAsset(typeid(T), j.get<std::string>(), error);
        if (!a) return false;
        out = std::dynamic_pointer_cast<T>(a);
        if (!out) {
            error = "asset '" + j.get<std::string>() + "' is not of the expected kind";
            return false;
        }
        return true;
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Json(v->path) : Json(nullptr); }
    static void copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CopyContext&) { d = s; }
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<bool(Component&, const Json&, FieldContext&, std::string&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(const Component&, Component&, const CopyContext&)> copy;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    std::string module;
    std::type_index cppType = typeid(void);
    /// The frame moments (bits of FrameMoment) the type overrides: the world calls only those on its
    /// behaviours, so that the many that only draw or hold data cost nothing per frame.
    unsigned frameMoments = kEveryFrameMoment;
    /// Overrides one of the contact moments (collision or trigger begin, stay or end); the physics
    /// tracks contacts only for objects that have such a component.
    bool hearsContacts = false;
    std::function<std::unique_ptr<Component>()> create;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;  // own fields and the base's, base first
    std::vector<OpInfo> ops;        // own operations and the base's
    std::unordered_map<std::string, size_t> fieldIndex;
    std::unordered_map<std::string, size_t> opIndex;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    bool isA(const TypeInfo& other) const;
    std::vector<std::string> fieldNames() const;
    std::vector<std::string> opNames() const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<M>::typeName;
        f.read = [member](Component& c, const Json& j, FieldContext& ctx, std::string& err) {
            return FieldTraits<M>::read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.write = [member](const Component& c) {
            return FieldTraits<M>::write(static_cast<const T&>(c).*member);
        };
        f.copy = [member](const Component& s, Component& d, const CopyContext& ctx) {
            FieldTraits<M>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
        };
        addField(std::move(f));
        return *this;
    }

    /// A field read and written through accessors (for state that needs work on change).
    template <class V>
    TypeBuilder& property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<Plain>::typeName;
        f.read = [setter](Component& c, const Json& j, FieldContext& ctx, std::string& err) {
            Plain v{};
            if (!FieldTraits<Plain>::read(j, v, ctx, err)) return false;
            (static_cast<T&>(c).*setter)(v);
            return true;
        };
        f.write = [getter](const Component& c) {
            return FieldTraits<Plain>::write((static_cast<const T&>(c).*getter)());
        };
        f.copy = [getter, setter](const Component& s, Component& d, const CopyContext& ctx) {
            Plain v{};
            FieldTraits<Plain>::copy((static_cast<const T&>(s).*getter)(), v, ctx);
            (static_cast<T&>(d).*setter)(v);
        };
        addField(std::move(f));
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        addOp(
            {std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& op(std::string name, void (T::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        addOp({std::move(name), kindOf<P>(), [fn](Component& c, const Arg& a) {
                   if constexpr (std::is_pointer_v<P>)
                       (static_cast<T&>(c).*fn)(dynamic_cast<P>(std::get<Object*>(a)));
                   else
                       (static_cast<T&>(c).*fn)(std::get<P>(a));
               }});
        return *this;
    }

private:
    template <class P>
    static constexpr ArgKind kindOf() {
        if constexpr (std::is_same_v<P, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<P, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<P, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<P, std::string>)
            return ArgKind::String;
        else {
            static_assert(std::is_pointer_v<P>,
                          "operation argument must be bool, int, float, string or a pointer");
            return ArgKind::Object;
        }
    }
    void addField(FieldInfo f) {
        auto it = info_.fieldIndex.find(f.name);
        if (it != info_.fieldIndex.end()) {
            info_.fields[it->second] = std::move(f);  // a derived type may redefine a base field
            return;
        }
        info_.fieldIndex[f.name] = info_.fields.size();
        info_.fields.push_back(std::move(f));
    }
    void addOp(OpInfo o) {
        auto it = info_.opIndex.find(o.name);
        if (it != info_.opIndex.end()) {
            info_.ops[it->second] = std::move(o);
            return;
        }
        info_.opIndex[o.name] = info_.ops.size();
        info_.ops.push_back(std::move(o));
    }
    TypeInfo& info_;
};

template <class M>
inline constexpr bool kBehaviourMoment = std::is_same_v<M, void (Behaviour::*)(const Contact&)>;

/// True when T overrides a contact moment of Behaviour. &T::moment names Behaviour's own member unless
/// T or a class between them overrides it; an override that is not public also counts.
template <class T>
constexpr bool overridesContactMoment() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return false;
    } else {
        constexpr bool inheritsAll = requires {
            requires kBehaviourMoment<decltype(&T::onTriggerBegin)> &&
                kBehaviourMoment<decltype(&T::onTriggerStay)> &&
                kBehaviourMoment<decltype(&T::onTriggerEnd)> &&
                kBehaviourMoment<decltype(&T::onCollisionBegin)> &&
                kBehaviourMoment<decltype(&T::onCollisionStay)> &&
                kBehaviourMoment<decltype(&T::onCollisionEnd)>;
        };
        return !inheritsAll;
    }
}

template <class M>
inline constexpr bool kPlainMoment = std::is_same_v<M, void (Behaviour::*)()>;

/// The frame moments (bits of FrameMoment) that T overrides, told the same way as the contact moments.
template <class T>
constexpr unsigned frameMomentsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned m = 0;
        if constexpr (!requires { requires kPlainMoment<decltype(&T::onFrame)>; }) m |= 1u << kOnFrame;
        if constexpr (!requires { requires kPlainMoment<decltype(&T::onAfterFrame)>; })
            m |= 1u << kOnAfterFrame;
        if constexpr (!requires { requires kPlainMoment<decltype(&T::onPhysicsStep)>; })
            m |= 1u << kOnPhysicsStep;
        if constexpr (!requires { requires kPlainMoment<decltype(&T::onGui)>; }) m |= 1u << kOnGui;
        return m;
    }
}

class Registry {
public:
    Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Registers T under name in module. Name it as the code does; base names an already registered
    /// type whose fields and operations T inherits.
    template <class T>
    TypeBuilder<T> add(std::string name, std::string module, std::string_view base = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = addType(std::move(name), std::move(module), typeid(T), base);
        info.hearsContacts = overridesContactMoment<T>();
        info.frameMoments = frameMomentsOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return TypeBuilder<T>(info);
    }
    /// Registers a type that scene data can name but never create (an abstract base).
    template <class T>
    TypeBuilder<T> addAbstract(std::string name, std::string module, std::string_view base = {}) {
        TypeInfo& info = addType(std::move(name), std::move(module), typeid(T), base);
        info.hearsContacts = overridesContactMoment<T>();
        info.frameMoments = frameMomentsOf<T>();
        return TypeBuilder<T>(info);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& t) const;
    /// Every registered operation called `op`, one per type that has it (base types' included).
    std::vector<const OpInfo*> opsNamed(std::string_view op) const;
    /// Every operation name some type registers, sorted (for suggestions).
    std::vector<std::string> opNames() const;
    /// Checks a message sent by name from data to whatever components an object has (animation
    /// events): some type must register op, and the argument must fit every registration of it.
    /// Returns "" and sets out, or says what is wrong.
    std::string checkMessage(std::string_view op, const Json* value, Arg& out) const;
    template <class T>
    const TypeInfo* find() const {
        return find(typeid(T));
    }
    /// Registered type names, in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
    /// Module names in the order their first type was registered.
    const std::vector<std::string>& modules() const { return modules_; }
    std::vector<std::string> typeNames() const;

private:
    TypeInfo& addType(std::string name, std::string module, const std::type_info& t, std::string_view base);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::string> modules_;
};

/// Registers the core module's own types (Transform). Called from the program's list of modules.
void registerCoreTypes(Registry& r);

}  // namespace engine
