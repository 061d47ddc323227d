/*
 * Hands the chosen scene and delay to Orvex, on the first frame if loadOnStart is set, or whenever
 * Load is called.
 */
#include "game/framework/utils/SceneLoader.h"

#include <algorithm>

#include "game/framework/core/Orvex.h"

namespace OrvexEngine {

// A negative delay counts as none: -2 is passed on as 0.
void SceneLoader::Load() { Orvex::LoadLevelAfterDelay(scene, std::max(delay, 0.0f)); }

void SceneLoader::onFirstFrame() {
    if (loadOnStart) Load();
}

void SceneLoader::registerType(engine::Registry& r) {
    r.add<SceneLoader>("SceneLoader", "framework")
        .field("scene", &SceneLoader::scene)
        .field("delay", &SceneLoader::delay)
        .field("loadOnStart", &SceneLoader::loadOnStart)
        .op("Load", &SceneLoader::Load);
}

}  // namespace OrvexEngine
