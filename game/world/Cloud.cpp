/*
 * Moves the object along x and turns it only after it has passed a limit, so it overshoots
 * slightly. Between the limits the direction stays as it was. With the defaults, x = 4.02 sends it
 * left until x is below -4.
 */
#include "game/world/Cloud.h"

#include "engine/core/World.h"

namespace bramko {

void Cloud::onFrame() {
    engine::Vec3 p = transform().position();
    if (p.x > right) moveRight = false;
    if (p.x < left) moveRight = true;
    float dx = moveSpeed * world().time().frameTime;
    transform().setPosition({moveRight ? p.x + dx : p.x - dx, p.y, 0});
}

void Cloud::registerType(engine::Registry& r) {
    r.add<Cloud>("Cloud", "game")
        .field("moveSpeed", &Cloud::moveSpeed)
        .field("moveRight", &Cloud::moveRight)
        .field("left", &Cloud::left)
        .field("right", &Cloud::right);
}

}  // namespace bramko
