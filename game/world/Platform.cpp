#include "game/world/Platform.h"

#include "engine/core/World.h"

namespace bramko {

namespace {
// The turning points are fixed, not settings. They are measured in the platform's parent's space:
// for a platform at the scene's root that is the world, and a level places a platform anywhere by
// hanging it under an object at the middle of its run.
constexpr float kLeftTurn = -4;  // units
constexpr float kRightTurn = 4;  // units
}  // namespace

void Platform::onFrame() {
    engine::Vec3 p = transform().localPosition();
    if (p.x > kRightTurn) moveRight = false;
    if (p.x < kLeftTurn) moveRight = true;
    float step = moveSpeed * world().time().deltaTime;
    float x = moveRight ? p.x + step : p.x - step;
    transform().setLocalPosition({x, p.y, 0});
}

void Platform::registerType(engine::Registry& r) {
    r.add<Platform>("Platform", "game")
        .field("moveSpeed", &Platform::moveSpeed)
        .field("moveRight", &Platform::moveRight);
}

}  // namespace bramko
