/*
 * Hands the whole motion to physics: speed.x times direction, by default (-2, 0), goes to the body
 * once, and an object without a body is left alone.
 */
#include "game/world/Scroll.h"

#include "engine/core/World.h"

namespace bramko {

void Scroll::onFirstFrame() {
    rb = gameObject().getComponent<engine::physics::Body>();
    if (rb) rb->setVelocity({speed.x * direction.x, speed.x * direction.y});
}

void Scroll::registerType(engine::Registry& r) {
    r.add<Scroll>("Scroll", "game")
        .field("speed", &Scroll::speed)
        .field("direction", &Scroll::direction)
        .field("rb", &Scroll::rb);
}

}  // namespace bramko
