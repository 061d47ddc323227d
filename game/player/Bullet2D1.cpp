/*
 * Launches itself with one impulse, passes contacts to the shared damage helper for enemies only,
 * and destroys its object when it leaves the view.
 */
#include "game/player/Bullet2D1.h"

#include "engine/core/World.h"
#include "game/foundation/Damage.h"
#include "game/foundation/Names.h"

namespace bramko {

void Bullet2D1::onFirstFrame() {
    rb = gameObject().getComponent<engine::physics::Body>();
    // Given once, not every frame; a negative force sends the bullet towards negative x.
    rb->addImpulse({force, 0});
}

void Bullet2D1::onTriggerBegin(const engine::Contact& c) {
    damageTaggedPartner(*this, c, {tags::Enemy}, damage);
}

void Bullet2D1::onBecameInvisible() { world().destroy(&gameObject()); }

void Bullet2D1::registerType(engine::Registry& r) {
    r.add<Bullet2D1>("Bullet2D1", "game")
        .field("damage", &Bullet2D1::damage)
        .field("force", &Bullet2D1::force);
}

}  // namespace bramko
