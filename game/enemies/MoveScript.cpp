/*
 * Scales speed by direction once a frame and gives the result to the object's own body at each
 * physics step, replacing whatever velocity it had.
 */
#include "game/enemies/MoveScript.h"

#include "game/enemies/EnemySupport.h"

namespace bramko {

// With the defaults, (10, 10) and (-1, 0) give (-10, 0).
void MoveScript::onFrame() { movement = {speed.x * direction.x, speed.y * direction.y}; }

void MoveScript::onPhysicsStep() {
    takeOwn(rb, gameObject());
    if (rb) rb->setVelocity(movement);
}

void MoveScript::registerType(engine::Registry& r) {
    r.add<MoveScript>("MoveScript", "game")
        .field("speed", &MoveScript::speed)
        .field("direction", &MoveScript::direction)
        .field("movement", &MoveScript::movement);
}

}  // namespace bramko
