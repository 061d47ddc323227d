#pragma once
// Full type names as the framework shows them: namespaces and class joined by dots
// ("OrvexEngine.Orvex"), the form objects created for singletons are named with.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace OrvexEngine::Utils {

/// The full name of a type from its mangled name ("OrvexEngine::Orvex" becomes "OrvexEngine.Orvex").
std::string FullTypeName(const char* mangledName);
inline std::string FullTypeName(const std::type_info& type) { return FullTypeName(type.name()); }
inline std::string FullTypeName(std::type_index type) { return FullTypeName(type.name()); }

template <typename T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace OrvexEngine::Utils
