/*
 * Finds registered types by name, indexes their members by name, and supplies tables that convert
 * a boxed value according to the type it holds. A type lookup tries the cache of earlier hits,
 * then builds "type,module" strings and resolves them against the registry's modules. A member
 * lookup goes through GetTypeInformation to an index, and from there into the type's own list.
 * Both caches last as long as the program and may outlive a registry, so an entry is compared with
 * the registry or type at hand before it is used.
 */
#include "game/framework/utils/ReflectionUtils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/utils/TypeName.h"

namespace OrvexEngine::Utils {

std::unordered_map<std::string, std::pair<std::string, std::string>>& ReflectionUtils::cache() {
    static std::unordered_map<std::string, std::pair<std::string, std::string>> hits;
    return hits;
}

std::unordered_map<const engine::TypeInfo*, ReflectionUtils::TypeInformation>&
ReflectionUtils::cachedTypes() {
    static std::unordered_map<const engine::TypeInfo*, TypeInformation> types;
    return types;
}

namespace {

// Strips spaces only, not tabs. The result is a view into the caller's characters, so it must not
// outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The length test comes first: it keeps the index of the dot in range and makes module, dot and
// name cover the whole string. For "framework.Orvex" that is 9 + 1 + 5 = 15 characters. If this
// form fails, the dotted C++ name is compared.
bool HasFullName(const engine::TypeInfo& t, std::string_view fullName) {
    if (fullName.size() == t.module.size() + 1 + t.name.size() && fullName.starts_with(t.module) &&
        fullName[t.module.size()] == '.' && fullName.ends_with(t.name))
        return true;
    return FullTypeName(t.cppType) == fullName;
}

// "X,M": the type of module M whose full name is X.
const engine::TypeInfo* Resolve(const engine::Registry& r, std::string_view qualified) {
    // The split is at the first comma, so anything after it, further commas included, belongs to
    // the module name.
    std::size_t comma = qualified.find(',');
    if (comma == std::string_view::npos) return nullptr;
    std::string_view typeName = Trim(qualified.substr(0, comma));
    std::string_view module = Trim(qualified.substr(comma + 1));
    for (const auto& t : r.types())
        if (t->module == module && HasFullName(*t, typeName)) return t.get();
    return nullptr;
}

}  // namespace

const engine::TypeInfo* ReflectionUtils::FindType(std::string_view name) {
    engine::World* w = engine::World::current();
    if (!w) {
        engine::log::error("Reflection Utils : Can't find the type ({})\n {}", name, "no world is running");
        return nullptr;
    }
    return FindType(w->registry(), name);
}

// The first pass tries the name as given in every module before the second puts a module name in
// front. A full-name match in a late module therefore wins over a short-name match in an early
// one.
const engine::TypeInfo* ReflectionUtils::FindType(const engine::Registry& registry, std::string_view name) {
    try {
        const std::string key(name);
        if (auto it = cache().find(key); it != cache().end()) {
            // The cache stores names rather than pointers, so a hit is looked up afresh in the
            // registry passed in. The module is compared too, since another registry may hold the
            // same name under a different module.
            const engine::TypeInfo* t = registry.find(it->second.second);
            if (t && t->module == it->second.first) return t;
            cache().erase(it);  // made from another registry
        }
        const std::vector<std::string>& modules = registry.modules();
        const engine::TypeInfo* found = nullptr;
        for (const std::string& m : modules)
            if ((found = Resolve(registry, key + "," + m))) break;
        if (!found)
            for (const std::string& m : modules) {
                // The part of the module name before its first comma; without a comma, find gives
                // npos and substr keeps the whole name.
                const std::string shortName = m.substr(0, m.find(','));
                if ((found = Resolve(registry, shortName + "." + key + "," + m))) break;
            }
        // A miss is not cached, so a type registered later can still be found; the price is a full
        // search for each repeated miss.
        if (!found) return nullptr;
        cache()[key] = {found->module, found->name};
        return found;
    } catch (const std::exception& e) {
        engine::log::error("Reflection Utils : Can't find the type ({})\n {}", name, e.what());
        return nullptr;
    }
}

// The returned pointer leads into the map. It survives the adding of other types, because
// unordered_map does not move its elements, but not the erasing of this type's own entry below.
const ReflectionUtils::TypeInformation* ReflectionUtils::GetTypeInformation(const engine::TypeInfo* type) {
    if (!type) return nullptr;
    auto it = cachedTypes().find(type);
    // An entry made for a type of a registry that is gone, at the same address, is made again.
    if (it != cachedTypes().end() &&
        (it->second.typeName != type->name || it->second.module != type->module ||
         it->second.fields.size() != type->fields.size() || it->second.methods.size() != type->ops.size()))
        cachedTypes().erase(it), it = cachedTypes().end();
    if (it != cachedTypes().end()) return &it->second;
    TypeInformation info;
    info.typeName = type->name;
    info.module = type->module;
    for (std::size_t i = 0; i < type->ops.size(); ++i) {
        // emplace refuses a name already present, so the first operation of a name is the one
        // listed and found.
        if (info.methodsCache.emplace(type->ops[i].name, i).second) info.methods.push_back(i);
    }
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
        // Fields and properties get the same indices; both maps keep the first index when a name
        // repeats.
        info.fields.push_back(i);
        info.properties.push_back(i);
        info.fieldsCache.emplace(type->fields[i].name, i);
        info.propertiesCache.emplace(type->fields[i].name, i);
    }
    return &cachedTypes().emplace(type, std::move(info)).first->second;
}

const engine::FieldInfo* ReflectionUtils::GetCachedProperty(const engine::TypeInfo* type,
                                                            std::string_view name) {
    const TypeInformation* info = GetTypeInformation(type);
    // Info is null only for a null type, so this test also guards the uses of type below.
    if (!info) return nullptr;
    auto it = info->propertiesCache.find(std::string(name));
    // The index was stored earlier, so it is checked against the type's present list before use.
    if (it == info->propertiesCache.end() || it->second >= type->fields.size()) return nullptr;
    return &type->fields[it->second];
}

// ---- conversions

namespace {

using Parts = std::array<float, 4>;

// Components in order, missing ones 0: x, y, z, w; r, g, b, a; x, y, width, height.
Parts PartsOf(engine::Vec2 v) { return {v.x, v.y, 0, 0}; }
Parts PartsOf(engine::Vec3 v) { return {v.x, v.y, v.z, 0}; }
Parts PartsOf(engine::Vec4 v) { return {v.x, v.y, v.z, v.w}; }
Parts PartsOf(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
Parts PartsOf(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
Parts PartsOf(engine::Rect r) { return {r.x, r.y, r.width, r.height}; }

// Copies components by position, with no scaling or normalising. Vec2{3, 4} becomes Quat{3, 4, 0,
// 0}, a Vec3 turned into a Color gets alpha 0, and a Color turned into a Vec2 keeps only r and g.
// The last branch takes every type not named before it, so a new target type needs its own branch.
template <typename To>
To FromParts(const Parts& p) {
    if constexpr (std::is_same_v<To, engine::Vec2>)
        return {p[0], p[1]};
    else if constexpr (std::is_same_v<To, engine::Vec3>)
        return {p[0], p[1], p[2]};
    else if constexpr (std::is_same_v<To, engine::Vec4>)
        return {p[0], p[1], p[2], p[3]};
    else if constexpr (std::is_same_v<To, engine::Color>)
        return {p[0], p[1], p[2], p[3]};
    else if constexpr (std::is_same_v<To, engine::Quat>)
        return {p[0], p[1], p[2], p[3]};
    else
        return engine::Rect{p[0], p[1], p[2], p[3]};
}

// One table entry, keyed by the source type. The cast to a reference avoids a copy and throws if
// the box holds anything but From.
template <typename To, typename From>
std::pair<const std::type_index, std::function<To(const std::any&)>> Composite() {
    return {std::type_index(typeid(From)),
            [](const std::any& v) { return FromParts<To>(PartsOf(std::any_cast<const From&>(v))); }};
}

template <typename T>
std::pair<const std::type_index, std::function<T(const std::any&)>> Same() {
    return {std::type_index(typeid(T)), [](const std::any& v) { return std::any_cast<T>(v); }};
}

// The fold runs the lambda once per source type and passes over To itself, whose key Same has
// already filled. With the six types listed below, each table has 1 + 5 = 6 entries.
template <typename To, typename... From>
ReflectionUtils::Converter<To> CompositeTableOf() {
    ReflectionUtils::Converter<To> table{Same<To>()};
    (
        [&] {
            if constexpr (!std::is_same_v<To, From>) table.insert(Composite<To, From>());
        }(),
        ...);
    return table;
}

// A new composite type must be added to this list and also needs a PartsOf overload.
template <typename To>
ReflectionUtils::Converter<To> CompositeTable() {
    return CompositeTableOf<To, engine::Vec2, engine::Vec3, engine::Vec4, engine::Quat, engine::Color,
                            engine::Rect>();
}

// Cut toward zero; out-of-range values stop at the ends of int, NaN gives 0.
int Truncate(float f) {
    // Converting NaN or an out-of-range float to int is undefined, so these tests must come before
    // the cast. As a float, 2147483647 rounds up to 2147483648; the next float below it is
    // 2147483520, which fits. In range, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

const ReflectionUtils::Converter<bool>& ReflectionUtils::BoolConverter() {
    // Keys are exact types: a boxed double has no entry, even though a float does. Any nonzero
    // number is true, so 0.25 gives true.
    static const Converter<bool> table = {
        Same<bool>(),
        {typeid(int), [](const std::any& v) { return std::any_cast<int>(v) != 0; }},
        {typeid(float), [](const std::any& v) { return std::any_cast<float>(v) != 0; }},
        {typeid(std::uint8_t), [](const std::any& v) { return std::any_cast<std::uint8_t>(v) != 0; }},
    };
    return table;
}

const ReflectionUtils::Converter<float>& ReflectionUtils::FloatConverter() {
    // An int beyond 2^24 may be rounded, as a float has 24 bits of precision: 16777217 becomes
    // 16777216.
    static const Converter<float> table = {
        Same<float>(),
        {typeid(int), [](const std::any& v) { return float(std::any_cast<int>(v)); }},
        {typeid(bool), [](const std::any& v) { return std::any_cast<bool>(v) ? 1.0f : 0.0f; }},
        {typeid(std::uint8_t), [](const std::any& v) { return float(std::any_cast<std::uint8_t>(v)); }},
    };
    return table;
}

const ReflectionUtils::Converter<int>& ReflectionUtils::IntConverter() {
    // A float of 0.9 gives 0 here but true in BoolConverter.
    static const Converter<int> table = {
        Same<int>(),
        {typeid(float), [](const std::any& v) { return Truncate(std::any_cast<float>(v)); }},
        {typeid(bool), [](const std::any& v) { return std::any_cast<bool>(v) ? 1 : 0; }},
        {typeid(std::uint8_t), [](const std::any& v) { return int(std::any_cast<std::uint8_t>(v)); }},
    };
    return table;
}

const ReflectionUtils::Converter<engine::Vec2>& ReflectionUtils::Vector2Converter() {
    // Built by the first call and kept until the program ends, so the returned reference may be
    // held.
    static const Converter<engine::Vec2> table = CompositeTable<engine::Vec2>();
    return table;
}
const ReflectionUtils::Converter<engine::Vec3>& ReflectionUtils::Vector3Converter() {
    static const Converter<engine::Vec3> table = CompositeTable<engine::Vec3>();
    return table;
}
const ReflectionUtils::Converter<engine::Vec4>& ReflectionUtils::Vector4Converter() {
    static const Converter<engine::Vec4> table = CompositeTable<engine::Vec4>();
    return table;
}
const ReflectionUtils::Converter<engine::Color>& ReflectionUtils::ColorConverter() {
    static const Converter<engine::Color> table = CompositeTable<engine::Color>();
    return table;
}
const ReflectionUtils::Converter<engine::Quat>& ReflectionUtils::QuaternionConverter() {
    static const Converter<engine::Quat> table = CompositeTable<engine::Quat>();
    return table;
}
const ReflectionUtils::Converter<engine::Rect>& ReflectionUtils::RectConverter() {
    static const Converter<engine::Rect> table = CompositeTable<engine::Rect>();
    return table;
}

}  // namespace OrvexEngine::Utils
