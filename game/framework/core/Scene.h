#pragma once
// A reference to a scene by name, as framework components name the scenes they load.

#include <string>

#include "engine/core/Registry.h"

namespace OrvexEngine {

class Scene {
public:
    Scene() = default;
    Scene(std::string name) : sceneName(std::move(name)) {}  // NOLINT: a name is a scene reference

    /// The scene file as the authoring tool saw it; nothing reads it at run time.
    std::string sceneAsset;
    std::string sceneName;

    const std::string& SceneName() const { return sceneName; }
    operator const std::string&() const { return sceneName; }  // NOLINT: used wherever a name is wanted
    bool operator==(const Scene& o) const { return sceneName == o.sceneName; }
};

}  // namespace OrvexEngine

namespace engine {

/// In scene data a Scene is its name ("Scene1") or {"sceneName": "Scene1"}.
template <>
struct FieldTraits<OrvexEngine::Scene> {
    static constexpr const char* typeName = "Scene";
    static bool read(const Json& j, OrvexEngine::Scene& out, FieldContext& ctx, std::string& error);
    static Json write(const OrvexEngine::Scene& v) { return v.sceneName; }
    static void copy(const OrvexEngine::Scene& s, OrvexEngine::Scene& d, const CopyContext&) { d = s; }
};

}  // namespace engine
