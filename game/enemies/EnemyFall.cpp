/*
 * Updates the animator's fall flag every frame from the vertical velocity; resting or rising
 * clears it, and without a body it is left untouched.
 */
#include "game/enemies/EnemyFall.h"

#include "game/enemies/EnemySupport.h"

namespace bramko {

void EnemyFall::onCreate() {
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
}

void EnemyFall::onFrame() {
    if (rb) setFlag(anim.get(), "fall", rb->velocity().y < 0);
}

void EnemyFall::registerType(engine::Registry& r) {
    r.add<EnemyFall>("EnemyFall", "game").field("rb", &EnemyFall::rb).field("anim", &EnemyFall::anim);
}

}  // namespace bramko
