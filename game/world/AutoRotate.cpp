/*
 * Adds a small turn each frame, scaled by frame time to keep the rate independent of the frame
 * rate.
 */
#include "game/world/AutoRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bramko {

void AutoRotate::onFrame() {
    if (!rotate) return;
    const float dt = world().time().frameTime;
    engine::Transform& t = transform();
    // Rotation z 45 at speed 2 is 90 degrees a second, or 1.5 in a 1/60 s frame.
    t.setLocalRotation(t.localRotation() * engine::Quat::euler(rotation * (speed * dt)));
}

void AutoRotate::registerType(engine::Registry& r) {
    r.add<AutoRotate>("AutoRotate", "game")
        .field("rotation", &AutoRotate::rotation)
        .field("speed", &AutoRotate::speed)
        .field("rotate", &AutoRotate::rotate);
}

}  // namespace bramko
