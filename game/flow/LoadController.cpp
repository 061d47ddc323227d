#include "game/flow/LoadController.h"

#include "engine/core/World.h"
#include "game/flow/FlowSupport.h"

namespace bramko {

void LoadController::onFirstFrame() {
    engine::World& w = world();
    flow::setCursorVisible(w, false);
    flow::recordEntry(w, true);
    // The switch happens at the end of this frame, so the loader shows for one frame.
    w.loadScene(scene_name);
}

void LoadController::LoadScene() {
    startSequence(flow::followLoad(world().loadSceneAsync(scene_name), slider));
}

void LoadController::registerType(engine::Registry& r) {
    r.add<LoadController>("LoadController", "game")
        .field("scene_name", &LoadController::scene_name)
        .field("Button", &LoadController::Button)
        .field("SliderLoad", &LoadController::SliderLoad)
        .field("Bramko", &LoadController::Bramko)
        .field("slider", &LoadController::slider)
        .op("LoadScene", &LoadController::LoadScene);
}

}  // namespace bramko
