/*
 * Reads a scene reference from scene data, either as a plain name or as an object with named
 * strings, and reports other shapes through the error text.
 */
#include "game/framework/core/Scene.h"

namespace engine {

bool FieldTraits<OrvexEngine::Scene>::read(const Json& j, OrvexEngine::Scene& out, FieldContext&,
                                           std::string& error) {
    if (j.is_string()) {
        out.sceneName = j.get<std::string>();
        return true;
    }
    if (j.is_object()) {
        // Keys are stored as they are met, so a bad key can leave earlier ones already written. An
        // empty object is accepted and changes nothing.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() != "sceneName" && it.key() != "sceneAsset") || !it.value().is_string()) {
                error =
                    "a scene reference takes a string 'sceneName' (and 'sceneAsset'), not '" + it.key() + "'";
                return false;
            }
            (it.key() == "sceneName" ? out.sceneName : out.sceneAsset) = it.value().get<std::string>();
        }
        return true;
    }
    error = "expected a scene name (a string) or {\"sceneName\": ...}";
    return false;
}

}  // namespace engine
