/*
 * Feeds the sky pass an angle worked out afresh from total game time, so a pause in turning is not
 * remembered: at 1 degree per second, stopped at 10 s and resumed at 15 s, it jumps from 10 to 15.
 */
#include "game/world/SkyboxRotater.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bramko {

void SkyboxRotater::onFirstFrame() {
    if (!sky) sky = gameObject().getComponent<engine::render::ScreenEffect>();
}

void SkyboxRotater::onFrame() {
    if (!rotate || !sky) return;
    sky->setFloat("_Rotation", float(world().time().time) * RotationPerSecond);
}

void SkyboxRotater::registerType(engine::Registry& r) {
    r.add<SkyboxRotater>("SkyboxRotater", "game")
        .field("RotationPerSecond", &SkyboxRotater::RotationPerSecond)
        .field("rotate", &SkyboxRotater::rotate)
        .field("sky", &SkyboxRotater::sky)
        .op("ToggleSkyboxRotation", &SkyboxRotater::ToggleSkyboxRotation);
}

}  // namespace bramko
