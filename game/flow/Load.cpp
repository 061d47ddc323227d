/*
 * Checks a build index, then shows the loading panel and starts an asynchronous scene load as a
 * sequence that is handed the slider.
 */
#include "game/flow/Load.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/FlowSupport.h"

namespace bramko {

void Load::LoadLevel(int sceneIndex) {
    engine::World& w = world();
    const auto& list = w.project().buildList;
    // Tested before the panel is shown, so a bad index changes nothing on screen. With 3 scenes, 0
    // to 2 pass; an empty list refuses every index.
    if (sceneIndex < 0 || sceneIndex >= int(list.size())) {
        engine::log::error("Load: there is no scene with build index {} (the build list has {})", sceneIndex,
                           list.size());
        return;
    }
    if (loadingScreen) loadingScreen->setActive(true);
    startSequence(flow::followLoad(w.loadSceneAsync(list[size_t(sceneIndex)]), slider));
}

void Load::registerType(engine::Registry& r) {
    r.add<Load>("Load", "game")
        .field("loadingScreen", &Load::loadingScreen)
        .field("slider", &Load::slider)
        .op("LoadLevel", &Load::LoadLevel);
}

}  // namespace bramko
