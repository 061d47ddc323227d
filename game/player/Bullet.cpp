/*
 * Hands each trigger contact to the shared damage helper, with the enemy tag as the one it may
 * hurt, and destroys the bullet's object once it is out of view.
 */
#include "game/player/Bullet.h"

#include "engine/core/World.h"
#include "game/foundation/Damage.h"
#include "game/foundation/Names.h"

namespace bramko {

void Bullet::onFirstFrame() { rb = gameObject().getComponent<engine::physics::Body>(); }

void Bullet::onTriggerBegin(const engine::Contact& c) {
    damageTaggedPartner(*this, c, {tags::Enemy}, damage);
}

void Bullet::onBecameInvisible() { world().destroy(&gameObject()); }

void Bullet::registerType(engine::Registry& r) {
    r.add<Bullet>("Bullet", "game")
        .field("force", &Bullet::force)
        .field("damage", &Bullet::damage)
        .field("speed", &Bullet::speed);
}

}  // namespace bramko
