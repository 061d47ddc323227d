/*
 * Sends a shot level along x, choosing the side once from the hero's position on the first frame.
 * The velocity is not touched again here, so a hero who moves afterwards is not followed.
 */
#include "game/enemies/GunBullet.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"

namespace bramko {

void GunBullet::onFirstFrame() {
    Player = world().findWithTag(tags::Player);
    rb = gameObject().getComponent<engine::physics::Body>();
    col = gameObject().getComponent<engine::physics::Collider>();
    if (!Player) return;
    // A hero level with the gun or to its right is shot at too, toward +x.
    const bool heroLeft = Player->transform().position().x < transform().position().x;
    // Hero at x 3 and shot at x 8 give -speed. The zero y keeps the flight flat however high the
    // hero stands.
    rb->setVelocity({heroLeft ? -speed : speed, 0});
}

void GunBullet::onTriggerBegin(const engine::Contact& c) {
    projectileContact(*this, c, damage, {tags::Enemy});
}

void GunBullet::onBecameInvisible() { world().destroy(&gameObject()); }

void GunBullet::registerType(engine::Registry& r) {
    r.add<GunBullet>("GunBullet", "game")
        .field("force", &GunBullet::force)
        .field("damage", &GunBullet::damage)
        .field("speed", &GunBullet::speed)
        .field("Flip", &GunBullet::Flip)
        .field("anim", &GunBullet::anim);
}

}  // namespace bramko
