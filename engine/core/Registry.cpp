#include "engine/core/Registry.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Values.h"

namespace engine {

// ---- arguments

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

ArgKind argKindOf(const Arg& a) { return ArgKind(a.index()); }

bool convertArg(const Arg& a, ArgKind k, Arg& out) {
    ArgKind have = argKindOf(a);
    if (have == k) {
        out = a;
        return true;
    }
    if (k == ArgKind::None) {
        out = {};
        return true;  // an operation without argument ignores one it is given
    }
    if (have == ArgKind::Int && k == ArgKind::Float) {
        out = float(std::get<int>(a));
        return true;
    }
    if (have == ArgKind::Float && k == ArgKind::Int) {
        float f = std::get<float>(a);
        if (std::isfinite(f) && f == std::floor(f) && f >= float(INT_MIN) && f <= float(INT_MAX)) {
            out = int(f);
            return true;
        }
        return false;
    }
    if (have == ArgKind::None) {
        // Missing argument: the type's zero value, as a binding with no argument set would pass.
        switch (k) {
            case ArgKind::Bool: out = false; return true;
            case ArgKind::Int: out = 0; return true;
            case ArgKind::Float: out = 0.0f; return true;
            case ArgKind::String: out = std::string(); return true;
            case ArgKind::Object: out = static_cast<Object*>(nullptr); return true;
            default: break;
        }
    }
    return false;
}

std::string describeArg(const Arg& a) {
    switch (argKindOf(a)) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return std::get<bool>(a) ? "true" : "false";
        case ArgKind::Int: return std::to_string(std::get<int>(a));
        case ArgKind::Float: return fmt::format("{}", std::get<float>(a));
        case ArgKind::String: return "\"" + std::get<std::string>(a) + "\"";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

namespace {

const char* jsonKindName(const Json& j);

const char* aKind(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

}  // namespace

std::string readCallArg(const Json* value, ArgKind want, Arg& out) {
    out = {};
    if (!value) {
        if (want == ArgKind::None) return {};
        return fmt::format("takes {}, but the call gives no argument", aKind(want));
    }
    const Json& j = *value;
    switch (want) {
        case ArgKind::None: return fmt::format("takes no argument, but the call gives {}", jsonKindName(j));
        case ArgKind::Bool:
            if (!j.is_boolean()) return fmt::format("takes a bool, not {}", jsonKindName(j));
            out = j.get<bool>();
            return {};
        case ArgKind::Int: {
            if (j.is_number_unsigned()) {
                if (j.get<std::uint64_t>() > std::uint64_t(INT_MAX))
                    return fmt::format("takes an int, and {} does not fit one", j.get<std::uint64_t>());
                out = int(j.get<std::uint64_t>());
                return {};
            }
            if (j.is_number_integer()) {
                auto v = j.get<std::int64_t>();
                if (v < INT_MIN || v > INT_MAX)
                    return fmt::format("takes an int, and {} does not fit one", v);
                out = int(v);
                return {};
            }
            if (j.is_number_float()) {
                double d = j.get<double>();
                if (d != std::floor(d)) return fmt::format("takes an int, not {}", d);
                if (d < double(INT_MIN) || d > double(INT_MAX))
                    return fmt::format("takes an int, and {} does not fit one", d);
                out = int(d);
                return {};
            }
            return fmt::format("takes an int, not {}", jsonKindName(j));
        }
        case ArgKind::Float: {
            if (!j.is_number()) return fmt::format("takes a float, not {}", jsonKindName(j));
            double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
                return fmt::format("takes a float, and {} is beyond a float's range", d);
            out = float(d);
            return {};
        }
        case ArgKind::String:
            if (!j.is_string()) return fmt::format("takes a string, not {}", jsonKindName(j));
            out = j.get<std::string>();
            return {};
        case ArgKind::Object:
            if (!isRefSpec(j))
                return fmt::format("takes an object, written {{\"ref\": \"Path/To/Object\"}}, not {}",
                                   jsonKindName(j));
            return {};
    }
    return "takes an argument of an unknown kind";
}

std::string checkArgKind(ArgKind have, ArgKind want) {
    if (have == want || want == ArgKind::None) return {};
    if (have == ArgKind::Int && want == ArgKind::Float) return {};
    if (have == ArgKind::None) return fmt::format("takes {}, but nothing is passed to it", aKind(want));
    return fmt::format("takes {}, but {} is passed to it", aKind(want), aKind(have));
}

namespace {

const char* jsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

}  // namespace

// ---- plain field types: read by the one set of value readers (Values.h)

namespace {

template <class T>
bool readPlain(const Json& j, T& out, std::string& error) {
    ValueProblems problems;
    if (readValue(j, out, problems)) return true;
    error = joinProblems(problems);
    return false;
}

}  // namespace

bool FieldTraits<bool>::read(const Json& j, bool& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<bool>::write(const bool& v) { return v; }

bool FieldTraits<int>::read(const Json& j, int& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<int>::write(const int& v) { return v; }

bool FieldTraits<float>::read(const Json& j, float& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<float>::write(const float& v) {
    if (!std::isfinite(v)) return fmt::format("{}", v);  // the dump stays valid JSON
    return v;
}

bool FieldTraits<double>::read(const Json& j, double& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<double>::write(const double& v) {
    if (!std::isfinite(v)) return fmt::format("{}", v);
    return v;
}

bool FieldTraits<std::string>::read(const Json& j, std::string& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<std::string>::write(const std::string& v) { return v; }

bool FieldTraits<Vec2>::read(const Json& j, Vec2& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<Vec2>::write(const Vec2& v) {
    return Json::array({FieldTraits<float>::write(v.x), FieldTraits<float>::write(v.y)});
}

bool FieldTraits<Vec3>::read(const Json& j, Vec3& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<Vec3>::write(const Vec3& v) {
    return Json::array(
        {FieldTraits<float>::write(v.x), FieldTraits<float>::write(v.y), FieldTraits<float>::write(v.z)});
}

bool FieldTraits<Vec4>::read(const Json& j, Vec4& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<Vec4>::write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }

bool FieldTraits<Color>::read(const Json& j, Color& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<Color>::write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

bool FieldTraits<Rect>::read(const Json& j, Rect& out, FieldContext&, std::string& error) {
    return readPlain(j, out, error);
}
Json FieldTraits<Rect>::write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

bool FieldTraits<Quat>::read(const Json& j, Quat& out, FieldContext&, std::string& error) {
    // Data gives rotations as Euler degrees: a single number (about z) or [x, y, z].
    if (j.is_number()) {
        float z = 0;
        if (!readPlain(j, z, error)) return false;
        out = Quat::euler({0, 0, z});
        return true;
    }
    Vec3 e;
    if (!readPlain(j, e, error)) return false;
    out = Quat::euler(e);
    return true;
}
Json FieldTraits<Quat>::write(const Quat& q) { return FieldTraits<Vec3>::write(q.eulerAngles()); }

Json writeObjectRef(const Object* o) {
    if (!o) return nullptr;
    if (auto* g = dynamic_cast<const GameObject*>(o)) return Json{{"ref", g->path()}};
    if (auto* c = dynamic_cast<const Component*>(o))
        return Json{{"ref", c->gameObject().path()}, {"component", std::string(c->typeName())}};
    return nullptr;
}

bool isRefSpec(const Json& j) {
    if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string()) return true;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ref" && it.key() != "component") return false;
    return !j.contains("component") || j["component"].is_string();
}

// ---- types

const FieldInfo* TypeInfo::field(std::string_view n) const {
    auto it = fieldIndex.find(std::string(n));
    return it == fieldIndex.end() ? nullptr : &fields[it->second];
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    auto it = opIndex.find(std::string(n));
    return it == opIndex.end() ? nullptr : &ops[it->second];
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<std::string> TypeInfo::fieldNames() const {
    std::vector<std::string> out;
    for (auto& f : fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> TypeInfo::opNames() const {
    std::vector<std::string> out;
    for (auto& o : ops) out.push_back(o.name);
    return out;
}

Registry::Registry() { registerCoreTypes(*this); }

TypeInfo& Registry::addType(std::string name, std::string module, const std::type_info& t,
                            std::string_view base) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        log::error("type '{}' is registered twice; the second registration replaces the first", name);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->module = std::move(module);
    info->cppType = std::type_index(t);
    if (!base.empty()) {
        auto b = byName_.find(std::string(base));
        if (b == byName_.end()) {
            log::error("type '{}' names base '{}', which is not registered (yet)", info->name, base);
        } else {
            info->base = b->second;
            info->fields = b->second->fields;
            info->ops = b->second->ops;
            info->fieldIndex = b->second->fieldIndex;
            info->opIndex = b->second->opIndex;
        }
    }
    if (std::find(modules_.begin(), modules_.end(), info->module) == modules_.end())
        modules_.push_back(info->module);
    TypeInfo* raw = info.get();
    byName_[raw->name] = raw;
    byType_[raw->cppType] = raw;
    types_.push_back(std::move(info));
    return *raw;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const OpInfo*> Registry::opsNamed(std::string_view op) const {
    std::vector<const OpInfo*> out;
    for (auto& t : types_)
        if (const OpInfo* o = t->op(op)) out.push_back(o);
    return out;
}

std::vector<std::string> Registry::opNames() const {
    std::set<std::string> names;
    for (auto& t : types_)
        for (auto& o : t->ops) names.insert(o.name);
    return {names.begin(), names.end()};
}

std::string Registry::checkMessage(std::string_view op, const Json* value, Arg& out) const {
    out = {};
    std::vector<const OpInfo*> ops = opsNamed(op);
    if (ops.empty()) return fmt::format("no component type has an operation '{}'", op);
    for (const OpInfo* o : ops) {
        std::string why = readCallArg(value, o->arg, out);
        if (!why.empty()) {
            std::string owner;
            for (auto& t : types_)
                if (t->op(op) == o) owner = t->name;
            return fmt::format("{}.{} {}", owner, op, why);
        }
    }
    return {};
}

std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

void registerCoreTypes(Registry& r) {
    r.addAbstract<Transform>("Transform", "engine")
        .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace engine
