#pragma once
// Loads a scene after a delay of real seconds, on its first frame or when asked.

#include "engine/core/Registry.h"
#include "game/framework/core/Scene.h"

namespace OrvexEngine {

class SceneLoader : public engine::Behaviour {
public:
    Scene scene;
    /// Real seconds, 0 or more.
    float delay = 0;
    bool loadOnStart = false;

    void Load();
    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace OrvexEngine
