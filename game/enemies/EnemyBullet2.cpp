/*
 * Chooses a horizontal velocity once, on the first frame, and does not steer afterwards, so a hero
 * who moves can dodge the shot. Contacts are passed to projectileContact with the enemy and tower
 * tags, and leaving view destroys the object.
 */
#include "game/enemies/EnemyBullet2.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void EnemyBullet2::onFirstFrame() {
    if (engine::GameObject* hero = findHeroObject(world())) player = &hero->transform();
    rb = gameObject().getComponent<engine::physics::Body>();
    col = gameObject().getComponent<engine::physics::Collider>();
    // Tested first, so this kind needs no hero; the other kind gets no velocity here if none is
    // found.
    if (deregabl) {
        rb->setVelocity({speed, 0});
    } else if (player) {
        // With speed 8, a hero at x 5 sends a shot from x 2 at +8; equal x values give -8.
        const bool heroRight = player->position().x > transform().position().x;
        rb->setVelocity({heroRight ? speed : -speed, 0});
    }
}

void EnemyBullet2::onTriggerBegin(const engine::Contact& c) {
    projectileContact(*this, c, damage, {tags::Enemy, tags::Tower});
}

void EnemyBullet2::onBecameInvisible() { world().destroy(&gameObject()); }

void EnemyBullet2::registerType(engine::Registry& r) {
    r.add<EnemyBullet2>("EnemyBullet2", "game")
        .field("force", &EnemyBullet2::force)
        .field("damage", &EnemyBullet2::damage)
        .field("speed", &EnemyBullet2::speed)
        .field("Flip", &EnemyBullet2::Flip)
        .field("anim", &EnemyBullet2::anim)
        .field("deregabl", &EnemyBullet2::deregabl);
}

}  // namespace bramko
