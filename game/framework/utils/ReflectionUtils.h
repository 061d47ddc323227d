#pragma once
// Type lookup by name over the engine's type registry, member caches, and conversions between the
// framework's boxed value types.
//
// Name forms. Registry modules stand for loaded modules, in the order their first type registered. A
// type registered as N in module M has two full names: "M.N" (its name in the namespace named after
// its module) and its C++ name with dots ("OrvexEngine.Orvex"). "X,M" resolves to the type of module
// M whose full name is X. FindType(name) tries "name,M" for every module M in order, then
// "M.name,M" in order; so FindType("Orvex"), FindType("framework.Orvex") and
// FindType("OrvexEngine.Orvex") all find the framework's Orvex, and FindType("core.Orvex") finds none.

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace OrvexEngine::Utils {

class ReflectionUtils {
public:
    /// What is known of one registered type: its members by name (as indices into the type's own
    /// lists, so a cache entry never outlives the registry it was made from).
    struct TypeInformation {
        std::string typeName;
        std::string module;
        bool isBuiltin = false;  ///< registered types are components, never built-in values
        std::any defaultValue;   ///< a component type's default is no object: empty
        std::unordered_map<std::string, std::size_t> methodsCache;     ///< operation name -> index in ops
        std::unordered_map<std::string, std::size_t> fieldsCache;      ///< field name -> index in fields
        std::unordered_map<std::string, std::size_t> propertiesCache;  ///< same list: every field is settable
        std::map<std::type_index, bool> decorators;
        std::vector<std::size_t> methods, extensionMethods, fields, properties;
    };

    /// The type with that name in the running world's registry, or null.
    static const engine::TypeInfo* FindType(std::string_view name);
    static const engine::TypeInfo* FindType(const engine::Registry& registry, std::string_view name);

    /// The registered field (data member or accessor pair) `name` of `type`, or null.
    static const engine::FieldInfo* GetCachedProperty(const engine::TypeInfo* type, std::string_view name);
    /// Made on first need for a type.
    static const TypeInformation* GetTypeInformation(const engine::TypeInfo* type);

    /// Conversions from a boxed value of the key's type; std::bad_any_cast for any other value. Each
    /// table is made on first use, so other files' statics may use them.
    template <typename To>
    using Converter = std::unordered_map<std::type_index, std::function<To(const std::any&)>>;

    static const Converter<bool>& BoolConverter();
    static const Converter<float>& FloatConverter();
    static const Converter<int>& IntConverter();
    static const Converter<engine::Vec2>& Vector2Converter();
    static const Converter<engine::Vec3>& Vector3Converter();
    static const Converter<engine::Vec4>& Vector4Converter();
    static const Converter<engine::Color>& ColorConverter();
    static const Converter<engine::Quat>& QuaternionConverter();
    static const Converter<engine::Rect>& RectConverter();

private:
    // name -> (module, registered name) of earlier hits; re-checked against the registry at each use.
    static std::unordered_map<std::string, std::pair<std::string, std::string>>& cache();
    static std::unordered_map<const engine::TypeInfo*, TypeInformation>& cachedTypes();
};

}  // namespace OrvexEngine::Utils
